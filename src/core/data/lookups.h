#pragma once

#include "data/record.h"
#include "data/schema.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace Velstrom {

class Database;
class OptionsStore;

struct DutyAttributes
{
    QString name;
    QString startTime;
    QString stopTime;
    QString bold;
    QString available;
    int color = 0;
};

struct DutyHours
{
    QString normal;
    QString overtime;
    QString other;
};

// The small keyed lookups the rest of the program calls: names of people, duties, assignments,
// departments and standard days, and the name-uniqueness tests of the configuration pages. Each
// is one keyed search that sees what other views and other processes have written.
class Lookups
{
public:
    Lookups(Database& db, OptionsStore& options);

    // People
    QString personDisplayName(const QString& personRef);
    QString personFullName(const QString& personRef);
    std::pair<QString, QString> personNames(const QString& personRef);
    QString personRefByName(const QString& departmentRef, const QString& firstName,
                            const QString& lastName);
    bool personNameIsFree(const QString& departmentRef, const QString& firstName,
                          const QString& lastName, const QString& ownRef);
    bool movePersonToDepartment(const QString& personRef, const QString& departmentRef);
    // The person-name template is read from the options on first use and kept until cleared.
    void clearNameTemplate() { m_nameTemplate.reset(); }

    // Duties
    QString dutyName(const QString& dutyRef);
    bool isSplitDuty(const QString& dutyRef);
    std::optional<QStringList> splitDutyParts(const QString& dutyRef); // Duty1..Duty4
    std::optional<DutyAttributes> dutyAttributes(const QString& dutyRef);
    std::optional<DutyHours> dutyHours(const QString& dutyRef);
    bool dutyInDepartment(const QString& dutyRef, const QString& departmentRef);
    bool dutyNameIsFree(const QString& departmentRef, const QString& name, const QString& ownRef);

    // Assignments
    QString assignmentName(const QString& assignmentRef);
    QString assignmentAbbreviation(const QString& assignmentRef);
    bool showAssignmentNameOnRota(const QString& assignmentRef);
    QString defaultAssignment(const QString& departmentRef);

    // Departments
    QString departmentRefByName(const QString& name);
    bool departmentExists(const QString& name);
    bool departmentNameIsFree(const QString& name, const QString& ownRef);

    // Standard days, by their key as a number
    QString standardDayName(qint64 number);
    QString standardDayAbbrAM(qint64 number);
    QString standardDayAbbrPM(qint64 number);
    int standardDayColor(qint64 number);
    bool setStandardDayPosition(const QString& standardDayRef, int position);

    // While a command holds the write lock nobody else can change a duty, an assignment or a
    // standard day, so their rows may be kept for the command's length instead of read again at
    // every lookup.
    void holdRows(bool hold);
    // An assignment's row, kept while rows are held.
    std::optional<Record> assignmentRow(const QString& ref) { return held(Schema::shifts(), ref); }

private:
    std::optional<Record> dutyRow(const QString& ref) { return held(Schema::duties(), ref); }
    std::optional<Record> held(const TableDef& table, const QString& ref);

    Database* m_db;
    bool m_holding = false;
    QHash<QString, std::optional<Record>> m_heldRows; // by table name + "/" + REF
    OptionsStore* m_options;
    std::optional<QString> m_nameTemplate;
};

} // namespace Velstrom
