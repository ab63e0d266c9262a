// velstrom-cli rota row: the texts, colours, boldness, availability and hours of one person's
// week, with the limits of the row's property page. The change is one save: a refused value
// exits 1 and nothing is written.
#include "rotarowcommand.h"

#include "app/appcontext.h"
#include "data/editfields.h"
#include "data/namelinks.h"
#include "data/schema.h"
#include "data/table.h"
#include "rota/hoursworked.h"
#include "rota/rotarowedit.h"
#include "rota/rotaweek.h"

#include <QRegularExpression>

namespace Velstrom::Cli {

namespace {

// An option and the field it sets; a yes|no option sets a flag.
struct RowOption
{
    const char* option;
    const char* field;
    bool yesNo = false;
};

// Values are collected in the order of this table, not the order typed on the command line. The
// --name option here sets PeopleName; the row itself is found by --person.
const QList<RowOption> kRowFields = {{"name", "PeopleName"},
                                     {"name-bold", "NameBold", true},
                                     {"name-color", "NameColor"},
                                     {"shift-text", "ShiftName"},
                                     {"shift-bold", "ShiftBold", true},
                                     {"shift-color", "ShiftColor"},
                                     {"comment", "BriefNote"},
                                     {"comment-bold", "BriefNoteBold", true},
                                     {"comment-color", "BriefNoteColor"},
                                     {"notes", "Notes"},
                                     {"total-normal", "TotalActualHours"},
                                     {"total-overtime", "TotalOvertime"},
                                     {"total-other", "TotalOtherHours"}};

// Options that take "N=VALUE,N=VALUE": a value per position of the week.
const QList<RowOption> kDayFields = {{"start", "AM"},
                                     {"finish", "PM"},
                                     {"day-color", "Color"},
                                     {"day-bold", "Bold", true},
                                     {"available", "Available", true},
                                     {"normal", "ActualHours"},
                                     {"overtime", "Overtime"},
                                     {"other", "OtherHours"}};

// Gives the stored flag, "T" or "F", for exactly yes or no in lower case. Any other word also
// gives "F", so the result counts only when ok is true. Each call overwrites ok, so callers must
// test it before the next call.
QString yesNoFlag(Invocation& call, const QString& option, const QString& word, bool& ok)
{
    ok = word == QLatin1String("yes") || word == QLatin1String("no");
    if (!ok)
        usageError(call.err, QStringLiteral("--%1 takes yes or no").arg(option));
    return word == QLatin1String("yes") ? QStringLiteral("T") : QStringLiteral("F");
}

// "N=VALUE,..." with N from 1 to 7; the value may be empty (it clears the day's field).
std::optional<QList<std::pair<int, QString>>> perDay(Invocation& call, const QString& option)
{
    // Only the first equals sign separates, so the value may contain more of them. Days 0 and 8 do
    // not match.
    static const QRegularExpression item(QStringLiteral("^\\s*([1-7])\\s*=(.*)$"));
    QList<std::pair<int, QString>> values;
    // The comma always separates, so a value cannot contain one. "1=9,3=" gives day 1 the value
    // "9" and day 3 an empty one, while "1=a,b" is refused because "b" has no day. An empty list
    // or a trailing comma is refused too, as it leaves an empty part.
    for (const QString& part : call.line.value(option).split(QLatin1Char(','))) {
        const auto match = item.match(part);
        if (!match.hasMatch()) {
            usageError(call.err,
                       QStringLiteral("--%1 is a list of DAY=VALUE, days 1 to 7").arg(option));
            return std::nullopt;
        }
        // A day given twice is kept twice, in the order typed.
        values.append({match.captured(1).toInt(), match.captured(2).trimmed()});
    }
    return values;
}

} // namespace

// Built from the two tables, so an option added there is accepted here as well; standard-day is
// named apart because it sets no single field.
QSet<QString> rotaRowOptions()
{
    QSet<QString> options = {QStringLiteral("standard-day")};
    for (const RowOption& option : kRowFields + kDayFields)
        options.insert(QLatin1String(option.option));
    return options;
}

QSet<QString> rotaRowFlags()
{
    return {QStringLiteral("totals")};
}

// Works in two stages. First the field, day and standard-day options are parsed into typed and
// standardDays, and a mistake there returns kUsage before anyone is looked up. Then the person's
// row is found and opened, standard days are applied to it, totals are worked out if asked for,
// and a single save takes the row together with the typed values.
int rotaRowCommand(Invocation& call, RotaWeek& week)
{
    AppContext& app = week.app();
    TypedValues typed;
    bool ok = true;
    for (const RowOption& option : kRowFields) {
        const QString name = QLatin1String(option.option);
        if (!call.line.has(name))
            continue;
        const QString value = call.line.value(name);
        typed.append(
            {QLatin1String(option.field), option.yesNo ? yesNoFlag(call, name, value, ok) : value});
        if (!ok)
            return kUsage;
    }
    for (const RowOption& option : kDayFields) {
        const QString name = QLatin1String(option.option);
        if (!call.line.has(name))
            continue;
        const auto values = perDay(call, name);
        if (!values)
            return kUsage;
        // Each pair becomes one value under the field name for that day: --start 2=9 is stored
        // under dayField(2, "AM").
        for (const auto& [position, value] : *values) {
            typed.append({dayField(position, QLatin1String(option.field)),
                          option.yesNo ? yesNoFlag(call, name, value, ok) : value});
            if (!ok)
                return kUsage;
        }
    }
    std::optional<QList<std::pair<int, QString>>> standardDays;
    if (call.line.has(QStringLiteral("standard-day"))) {
        standardDays = perDay(call, QStringLiteral("standard-day"));
        if (!standardDays)
            return kUsage;
    }

    // Runs of spaces collapse to one, so "FIRST   LAST" is looked up as "FIRST LAST".
    const QString name = call.line.value(QStringLiteral("person")).simplified();
    if (name.isEmpty())
        return usageError(call.err, QStringLiteral("rota row needs --person \"FIRST LAST\""));
    const QStringList refs = NameLinks::peopleNamed(app.database, week.departmentRef(), name);
    std::optional<Record> row;
    // The row is fetched only when the name is unique in the department. No match, and one match
    // without a row this week, both end in the "not on the rota" message; several matches get
    // their own.
    if (refs.size() == 1)
        row = week.row(refs.first());
    if (!row)
        return failure(
            call.err,
            refs.size() > 1
                ? QStringLiteral("More than one person in %1 is named %2")
                      .arg(week.departmentName(), name)
                : QStringLiteral("%1 is not on the rota of week %2").arg(name).arg(week.week()));
    RotaRowEdit edit(week);
    // From here on row is the record opened by edit, which is the one applyStandardDay and save
    // must be given.
    row = edit.open(row->ref(), false);
    if (!row)
        return failure(call.err, QStringLiteral("%1 Record not found.").arg(app.terms.rota));

    // A standard day chosen from a day's menu comes first, as on the page; typed texts then
    // go over it.
    if (standardDays) {
        // Read once, for the week's own department, and searched for each day asked for.
        const QList<Record> known =
            Table(app.database, Schema::standardDays())
                .select(Selection().onOrder(QStringLiteral("DeptIndex"), {week.departmentRef()}));
        for (const auto& [position, dayName] : *standardDays) {
            // Stays -1 when no name matches. The search ignores case and does not stop at a match,
            // so of two names differing only in case the later one is used.
            qint64 ref = -1;
            for (const Record& day : known)
                if (day.text(QStringLiteral("StandardDay")).compare(dayName, Qt::CaseInsensitive) ==
                    0)
                    ref = day.ref().toLongLong();
            // An unknown name ends the command before save is reached, even if earlier days in the
            // list were already applied to row.
            if (ref < 0)
                return failure(call.err, QStringLiteral("%1 has no standard day named %2")
                                             .arg(week.departmentName(), dayName));
            edit.applyStandardDay(*row, position, ref);
        }
    }
    // --totals: the three totals become the sums of the days, as the page's Total button makes
    // them after the days typed here.
    if (call.line.flag(QStringLiteral("totals"))) {
        // The sums are made on a copy, so that the typed hours do not go into row ahead of the
        // save.
        Record summed = *row;
        TypedValues hours;
        // Picks out only the day hours, 7 days by 3 kinds, because nothing else typed counts
        // towards the sums. With --normal 2=6 the value for dayField(2, "ActualHours") is taken,
        // and a typed colour or comment is passed over.
        for (const TypedValue& value : std::as_const(typed))
            for (int p = 1; p <= 7; ++p)
                for (const char* suffix : {"ActualHours", "Overtime", "OtherHours"})
                    if (value.field == dayField(p, QLatin1String(suffix)))
                        hours.append(value);
        // The typed hours go through the field rules before being summed, so a refused value stops
        // here with its message instead of reaching a total.
        if (const SaveResult checked =
                EditFields::apply(summed, EditFields::rotaRow(), hours, app.terms);
            !checked)
            return failure(call.err, checked.message);
        totalHours(summed);
        // The sums join typed at its end, after any --total-normal, --total-overtime or
        // --total-other given as well, and are saved with the rest.
        for (const char* total : {"TotalActualHours", "TotalOvertime", "TotalOtherHours"})
            typed.append({QLatin1String(total), summed.text(QLatin1String(total))});
    }
    // The row already holds the standard days; the typed values are passed separately so that they
    // go over them.
    const SaveResult result = edit.save(*row, typed);
    if (!result)
        return failure(call.err, result.message);
    // Prints the name used to find the person, even when --name has just changed the one shown in
    // the row.
    call.out << "Saved the row of " << name << " in week " << week.week() << ", " << week.year()
             << Qt::endl;
    return kDone;
}

} // namespace Velstrom::Cli
