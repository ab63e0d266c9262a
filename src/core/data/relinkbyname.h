#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace Velstrom {

class Database;
class Record;
struct TableDef;

// The names a row's links to other rows of its department stand for, by link field: a split
// duty's components (Duty1 ... Duty4), an assignment's day duties (MonShift ... SunShift) and
// what its allocation rule compares with (AutoAllocatePrevShift).
using LinkNames = QHash<QString, QString>;

// Re-links rows copied into a department (from <Default>, from a transfer file, from another
// department or as a duplicate) to the rows of that department by name. Every copy of duties or
// assignments goes through here, so that a copy never keeps a key of the department it came
// from: a link whose name the department has goes to its row of that name (a row this operation
// copied comes before an older namesake), any other link is emptied.
//
// A copy is linked when it is made (relink), then remembered (copied); once every copy is in,
// finish() links again what named a row copied after it, such as an assignment whose pattern
// follows one of a lower priority, or a split duty made of duties that sort after it.
class RelinkByName
{
public:
    RelinkByName(Database& db, const QString& departmentRef);

    // The fields of a table that link to other rows; empty for a table without such links.
    static QStringList linkFields(const TableDef& table);
    // What the row's links name, read in the database the row is in. A link to a row that is
    // gone gives no name.
    static LinkNames namesOf(Database& db, const Record& row);

    // Sets every link field of the copy from the names (fields without a name are emptied).
    void relink(Record& copy, const LinkNames& names) const;
    // The copy has been written: later links prefer it, and finish() looks at it again.
    void copied(const Record& copy, const LinkNames& names);
    // Writes the remembered copies whose links come out different now that every copy is in.
    // False on a storage failure (the database's last error says which).
    bool finish();

    // A copy of a single row, as the copy commands make it: linked, written, and linked again.
    static bool insertCopy(Database& db, Record& copy, const LinkNames& names);

private:
    enum class Kind
    {
        Duty,
        Component, // a duty that may be part of a split duty: never the row itself or a split duty
        Assignment
    };
    static Kind kindOf(const Record& row, const QString& field);
    QString resolve(Kind kind, const QString& name, const QString& ownRef) const;

    struct Copy
    {
        QString ref;
        const TableDef* table;
        LinkNames names;
    };

    Database& m_db;
    QString m_departmentRef;
    // Rows this operation copied, by kind and lower-case name; the first copy of a name wins.
    QHash<QString, QString> m_copiedDuties;
    QHash<QString, QString> m_copiedComponents;
    QHash<QString, QString> m_copiedAssignments;
    QList<Copy> m_copies;
};

} // namespace Velstrom
