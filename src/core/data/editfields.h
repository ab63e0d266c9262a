#pragma once

#include "record.h"
#include "saveresult.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

namespace Velstrom {

struct Terms;

// What a typed text may be for a field of a property page or of the command line.
enum class FieldKind
{
    Text,   // any text up to the field's width
    Flag,   // "T" or "F"
    Time,   // a rota text such as "Off", or a time of day written as hours and minutes
    Hours,  // a number of hours in one day, 0 to 24
    Number, // any number of 0 or more (hours of a week)
    Whole,  // a whole number
    Colour, // a colour number in the stored layout, red in the low byte
    Key     // the key of another row, or empty
};

struct EditField
{
    QString field;   // the table's field
    QString caption; // the page's caption, in the standard words
    FieldKind kind = FieldKind::Text;
};

struct TypedValue
{
    QString field;
    QString text;
};
using TypedValues = QList<TypedValue>;

// The fields the department, staff, duty and standard-day pages edit, and the checks a typed
// text passes before it goes into a record. The pages and the command line both put their
// texts through here, so a text the page could not hold is refused on the command line too.
class EditFields
{
    Q_DECLARE_TR_FUNCTIONS(EditFields)

public:
    static const QList<EditField>& department();
    static const QList<EditField>& person();
    static const QList<EditField>& duty();
    static const QList<EditField>& standardDay();
    static const QList<EditField>& assignment();
    static const QList<EditField>& rotaRow();

    // Sets each text in turn; the first one its field cannot hold stops it with its message.
    // Fields the list does not name are refused too: a caller never writes around the checks.
    static SaveResult apply(Record& record, const QList<EditField>& fields,
                            const TypedValues& values, const Terms& terms);
    // Why the text does not fit the field; empty when it does.
    static QString refusal(const TableDef& table, const EditField& field, const QString& text,
                           const Terms& terms);

    static constexpr double kMaxHours = 24.0;

private:
    static QString refusalOfKind(FieldKind kind, const QString& caption, const QString& text);
};

} // namespace Velstrom
