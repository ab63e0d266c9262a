/*
 * Names the fields that can be edited and checks typed texts before they reach a record. A caller
 * picks one of the field lists and hands it to apply with the typed values; apply finds each field
 * in the list, asks refusal for a reason against it, and sets the text when there is none. refusal
 * looks first at the kind of the field, through refusalOfKind, and then at the width of the
 * table's column. The lists are built on first use and shared from then on, so they are handed out
 * as const.
 */
#include "editfields.h"

#include "formats.h"
#include "terms.h"

#include <QRegularExpression>

#include <cmath>

namespace Velstrom {

namespace {

EditField text(const char* field, const char* caption)
{
    return {QLatin1String(field), QLatin1String(caption), FieldKind::Text};
}
EditField flag(const char* field, const char* caption)
{
    return {QLatin1String(field), QLatin1String(caption), FieldKind::Flag};
}
EditField ofKind(const char* field, const char* caption, FieldKind kind)
{
    return {QLatin1String(field), QLatin1String(caption), kind};
}

const EditField* find(const QList<EditField>& fields, const QString& name)
{
    // Names match without regard to case. The result points into the given list, so it is good
    // only as long as that list lives.
    for (const EditField& field : fields)
        if (field.field.compare(name, Qt::CaseInsensitive) == 0)
            return &field;
    return nullptr;
}

// Texts made only of digits and separators are meant as times; anything else ("Off", "*") is
// a text the rota shows as it is.
bool looksLikeTime(const QString& text)
{
    // The dot counts as a separator here although isTimeOfDay knows only the colon, so a text like
    // "7.30" is judged as a time and not as a rota text.
    static const QRegularExpression digitsAndSeparators(QStringLiteral("^[0-9:.]+$"));
    return digitsAndSeparators.match(text).hasMatch();
}

bool isTimeOfDay(const QString& text)
{
    // Hours have one or two digits, minutes and seconds exactly two, and seconds may be left out:
    // "7:30" matches, "7:3" does not. The pattern sets no ranges, so "25:70" matches as well and
    // is turned down by the numbers below.
    static const QRegularExpression time(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const auto match = time.match(text);
    if (!match.hasMatch())
        return false;
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(2).toInt();
    const int seconds = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
    if (minutes > 59 || seconds > 59)
        return false;
    // 24:00 is accepted as the end of a day, while 24:01 is not.
    return hours < 24 || (hours == 24 && minutes == 0 && seconds == 0);
}

} // namespace

const QList<EditField>& EditFields::department()
{
    // Both address lines share one caption, so a field has to be looked up by its name and not by
    // its caption.
    static const QList<EditField> fields = {
        text("DEPARTMENT", "Department Name"),
        text("LOCATION", "Location"),
        text("ADDRESS1", "Address"),
        text("ADDRESS2", "Address"),
        text("Notes", "Notes"),
        text("MANAGER", "Manager"),
        text("PHONE", "Phone"),
        text("PHONE2", "Phone 2"),
        text("PHONE3", "Fax"),
    };
    return fields;
}

const QList<EditField>& EditFields::person()
{
    static const QList<EditField> fields = {
        text("FirstName", "First Name"),
        text("LastName", "Last Name"),
        text("JobTitle", "Job Title"),
        text("StaffNumber", "Employee No."),
        text("Title", "Title"),
        text("Extention", "Extension"),
        flag("DoNotRota", "Do not include this person in Rota."),
        text("Address1", "Home Address"),
        text("Address2", "Home Address"),
        text("Phone", "Home Phone"),
        text("Phone2", "Phone 2"),
        text("Notes", "Notes"),
    };
    return fields;
}

const QList<EditField>& EditFields::duty()
{
    // The four parts are of kind Key, which refusalOfKind accepts unread. What they refer to is
    // tested in DutyRecords::saveDuty, and only for a split duty.
    static const QList<EditField> fields = {
        text("ShiftName", "Duty Name"),
        text("ShiftABBR", "Abbreviation"),
        flag("WorkingDay", "Working Duty"),
        text("Notes", "Duty Description"),
        flag("NoNameOnRota", "Do not display in 'Duty Cover' rota."),
        ofKind("StartTime", "Start", FieldKind::Time),
        ofKind("StopTime", "Finish", FieldKind::Time),
        ofKind("Color", "Color", FieldKind::Colour),
        flag("Bold", "Bold"),
        flag("SplitDuty", "Split Duty"),
        ofKind("Duty1", "Duty 1", FieldKind::Key),
        ofKind("Duty2", "Duty 2", FieldKind::Key),
        ofKind("Duty3", "Duty 3", FieldKind::Key),
        ofKind("Duty4", "Duty 4", FieldKind::Key),
        ofKind("NormalHours", "Normal", FieldKind::Hours),
        ofKind("OvertimeHours", "Overtime", FieldKind::Hours),
        ofKind("OtherHours", "Other", FieldKind::Hours),
    };
    return fields;
}

const QList<EditField>& EditFields::standardDay()
{
    static const QList<EditField> fields = {
        text("StandardDay", "Standard Day Name"),
        ofKind("Color", "Color", FieldKind::Colour),
        ofKind("Abbr_AM", "Start", FieldKind::Text),
        ofKind("Abbr_PM", "Finish", FieldKind::Text),
        flag("NoDayOnLegend", "Do not display on Year Planner Legend"),
    };
    return fields;
}

const QList<EditField>& EditFields::assignment()
{
    // The lambda runs once, on the first call, so the day fields are appended a single time
    // however often the list is asked for.
    static const QList<EditField> fields = [] {
        QList<EditField> list = {
            text("ShiftName", "Shift Name"),
            text("ShiftABBR", "Abbreviation"),
            text("Notes", "Shift Description"),
            flag("DefaultShift", "Use this shift as default"),
            flag("ShiftDisabled", "Disable Auto Allocate for this shift"),
            flag("NoNameOnRota", "Do not display Shift name on Rota"),
            ofKind("TotalHours", "Total Hours", FieldKind::Number),
            ofKind("Priority", "Shift Auto Allocate Priority (0 - 999)", FieldKind::Whole),
        };
        // Each day adds a flag and a key, 14 entries after the 8 fixed ones. The built names must
        // match columns of the table, or refusal reports them as no field of it.
        for (int p = 1; p <= 7; ++p) {
            list.append({QStringLiteral("WD_") + dayFieldPrefix(p), QStringLiteral("Working"),
                         FieldKind::Flag});
            list.append(
                {dayField(p, QStringLiteral("Shift")), QStringLiteral("Duty"), FieldKind::Key});
        }
        return list;
    }();
    return fields;
}

const QList<EditField>& EditFields::rotaRow()
{
    static const QList<EditField> fields = [] {
        QList<EditField> list = {
            text("PeopleName", "Name"),
            flag("NameBold", "Bold"),
            ofKind("NameColor", "Color", FieldKind::Colour),
            text("ShiftName", "Shift"),
            flag("ShiftBold", "Bold"),
            ofKind("ShiftColor", "Color", FieldKind::Colour),
            text("BriefNote", "Comment"),
            flag("BriefNoteBold", "Bold"),
            ofKind("BriefNoteColor", "Color", FieldKind::Colour),
            text("Notes", "Notes"),
            ofKind("TotalActualHours", "Normal", FieldKind::Number),
            ofKind("TotalOvertime", "Overtime", FieldKind::Number),
            ofKind("TotalOtherHours", "Other", FieldKind::Number),
        };
        // Each day adds 8 entries, 56 after the 13 fixed ones. Start and finish are plain Text
        // here, not Time as in the duty list, so no time format is enforced. A day's hours stop at
        // 24 through Hours, while the three totals above are Number and have no upper limit.
        for (int p = 1; p <= 7; ++p) {
            list +=
                {{dayField(p, QStringLiteral("Available")), QStringLiteral("Available"),
                  FieldKind::Flag},
                 {dayField(p, QStringLiteral("AM")), QStringLiteral("Start"), FieldKind::Text},
                 {dayField(p, QStringLiteral("PM")), QStringLiteral("Finish"), FieldKind::Text},
                 {dayField(p, QStringLiteral("Color")), QStringLiteral("Color"), FieldKind::Colour},
                 {dayField(p, QStringLiteral("Bold")), QStringLiteral("Bold"), FieldKind::Flag},
                 {dayField(p, QStringLiteral("ActualHours")), QStringLiteral("Normal"),
                  FieldKind::Hours},
                 {dayField(p, QStringLiteral("Overtime")), QStringLiteral("Overtime"),
                  FieldKind::Hours},
                 {dayField(p, QStringLiteral("OtherHours")), QStringLiteral("Other"),
                  FieldKind::Hours}};
        }
        return list;
    }();
    return fields;
}

QString EditFields::refusal(const TableDef& table, const EditField& field, const QString& text,
                            const Terms& terms)
{
    // The lists hold captions in the standard words; the terms are put in here, so that the
    // messages speak of the field in those terms.
    const QString caption = terms.applyTo(field.caption);
    const int index = table.fieldIndex(field.field);
    // A field the table lacks is answered here, before the negative index could reach table.field.
    if (index < 0)
        return tr("%1 is not a field of %2.").arg(field.field, table.fileName);
    const FieldDef& def = table.field(index);
    // The kind is judged before the width, so a text that breaks both rules gets the message about
    // its kind.
    const QString kindRefusal = refusalOfKind(field.kind, caption, text);
    if (!kindRefusal.isEmpty())
        return kindRefusal;
    // Only text columns with a width above 0 are limited. With a width of 10, a text of 10 passes
    // and one of 11 is refused. QString::size counts UTF-16 units, so a character outside the
    // basic plane, such as an emoji, counts as two.
    if (def.type == FieldType::Text && def.width > 0 && text.size() > def.width)
        return tr("%1 can hold at most %2 characters; \"%3\" has %4.")
            .arg(caption)
            .arg(def.width)
            .arg(text)
            .arg(text.size());
    return {};
}

QString EditFields::refusalOfKind(FieldKind kind, const QString& caption, const QString& text)
{
    // An empty text passes for every kind except Flag and Colour, so apply can clear the other
    // fields but not those two.
    switch (kind) {
    case FieldKind::Text:
    case FieldKind::Key:
        return {};
    case FieldKind::Flag:
        // Only the exact capital letters pass; "t" or "1" is refused.
        return text == QLatin1String("T") || text == QLatin1String("F")
                   ? QString()
                   : tr("%1 is either ticked (T) or not (F), not \"%2\".").arg(caption, text);
    case FieldKind::Time:
        // Only a text that looks like a time and is none gets refused: "Off" and "07:30" pass,
        // "7.30" and "25:00" do not.
        if (text.isEmpty() || !looksLikeTime(text) || isTimeOfDay(text))
            return {};
        return tr("%1 \"%2\" is not a time of day. Type hours and minutes, such as 07:30.")
            .arg(caption, text);
    case FieldKind::Hours: {
        if (text.isEmpty())
            return {};
        const auto hours = Formats::parseNumber(text);
        // Both ends count, so 0 and 24 pass. A parsed "nan" fails the comparisons and is refused
        // with the rest.
        if (hours && *hours >= 0.0 && *hours <= kMaxHours)
            return {};
        return tr("%1 hours must be a number from 0 to 24, not \"%2\".").arg(caption, text);
    }
    case FieldKind::Number: {
        if (text.isEmpty())
            return {};
        const auto number = Formats::parseNumber(text);
        if (number && *number >= 0.0 && std::isfinite(*number))
            return {};
        return tr("%1 must be a number of 0 or more, not \"%2\".").arg(caption, text);
    }
    case FieldKind::Whole:
        if (text.isEmpty() || Formats::parseInteger(text))
            return {};
        return tr("%1 must be a whole number, not \"%2\".").arg(caption, text);
    case FieldKind::Colour: {
        const auto colour = Formats::parseInteger(text);
        // 0xFFFFFF is 16777215, three full bytes. Pure red is 255 and pure blue is 255 * 65536 =
        // 16711680.
        if (colour && *colour >= 0 && *colour <= 0xFFFFFF)
            return {};
        return tr("%1 must be a colour number from 0 to 16777215 (red + 256 * green + "
                  "65536 * blue), not \"%2\".")
            .arg(caption, text);
    }
    }
    // Each kind returns inside the switch; this line answers only for a value outside the enum. A
    // new kind without its own case would land here and accept any text.
    return {};
}

SaveResult EditFields::apply(Record& record, const QList<EditField>& fields,
                             const TypedValues& values, const Terms& terms)
{
    // The texts go into a copy, so when the third of three values is refused, the first two do not
    // reach the caller's record either.
    Record edited = record;
    for (const TypedValue& value : values) {
        const EditField* field = find(fields, value.field);
        if (!field)
            return SaveResult::refused(tr("%1 is not a field this page edits.").arg(value.field));
        const QString why = refusal(*record.table(), *field, value.text, terms);
        if (!why.isEmpty())
            return SaveResult::refused(why);
        // An empty text clears the field. Both branches use the list's spelling of the name, not
        // the one the caller typed.
        if (value.text.isEmpty())
            edited.clear(field->field);
        else
            edited.setText(field->field, value.text);
    }
    record = edited;
    return SaveResult::ok();
}

} // namespace Velstrom
