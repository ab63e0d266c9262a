/*
 * Builds a database from the current template, then takes it back with plain SQL to the older
 * state that the tests convert. The statements are gathered in one list and run in list order,
 * because the inserts into "Shifts" name columns that the first statements add. A step that fails
 * ends the test program, so a caller that gets the path back has the complete database.
 */
#include "olddatabase.h"

#include "data/database.h"
#include "testdatabase.h"

namespace Velstrom::Testing {

QString makePre201Database(const QString& directory)
{
    const QString file = makeTemplateDatabase(directory);
    Database db;
    if (!db.open(file))
        qFatal("cannot open %s", qPrintable(file));
    QStringList sql;
    // Seven days times three parts give 21 text columns, "MonStart", "MonStop", "MonHours" and so
    // on to "SunHours". They have no default, so a row that leaves one out holds NULL there:
    // "9011" names only the Monday fields, and its "TueStart" is NULL, not an empty text.
    for (const char* day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"})
        for (const char* part : {"Start", "Stop", "Hours"})
            sql.append(QStringLiteral("ALTER TABLE \"Shifts\" ADD COLUMN \"%1%2\" TEXT")
                           .arg(QLatin1String(day), QLatin1String(part)));
    // The number written into "REF" lies above the keys used below, which run from 9001 to 9030.
    // Keep it so when adding rows with higher keys. The rows are tied together by these literal
    // keys: the duty, the history row and the standard day point at department 9001, and the
    // history row at assignment 9010.
    sql += {
        QStringLiteral("UPDATE \"REF\" SET \"Version\" = '', \"REF\" = '10000'"),
        QStringLiteral("INSERT INTO \"Department\" (\"REF\", \"DEPARTMENT\") VALUES ('9001', "
                       "'Ward 9')"),
        QStringLiteral("INSERT INTO \"Duties\" (\"REF\", \"DepartmentRef\", \"ShiftName\", "
                       "\"StartTime\", \"StopTime\") VALUES ('9002', '9001', '09:00 Start', "
                       "'09:00', '13:00')"),
        QStringLiteral("INSERT INTO \"Shifts\" (\"REF\", \"DepartmentRef\", \"ShiftName\", "
                       "\"MonStart\", \"MonStop\", \"MonHours\", \"WD_Mon\", \"TueStart\", "
                       "\"TueStop\", \"TueHours\", \"WD_Tue\", \"WedStart\", \"WedStop\", "
                       "\"WedHours\", \"WD_Wed\", \"NoNameOnRota\") VALUES ('9010', '9001', "
                       "'Early', '09:00', '17:00', '8', 'T', 'Late', '*', 'x', 'T', 'Night', "
                       "'+on call', '10.5', 'F', '')"),
        QStringLiteral("INSERT INTO \"Shifts\" (\"REF\", \"DepartmentRef\", \"ShiftName\", "
                       "\"MonStart\", \"MonStop\", \"MonHours\", \"WD_Mon\") VALUES ('9011', "
                       "'9001', 'Day', '09:00', '17:00', '8', 'T')"),
        QStringLiteral("INSERT INTO \"Shifts\" (\"REF\", \"DepartmentRef\", \"ShiftName\", "
                       "\"MonStart\", \"MonStop\", \"MonHours\", \"WD_Mon\") VALUES ('9012', "
                       "'777', 'Lost', '07:00', '15:00', '8', 'T')"),
        QStringLiteral("INSERT INTO \"ShiftHistory\" (\"REF\", \"DepartmentRef\", \"YEAR\", "
                       "\"WEEKREF\", \"SHIFTREF\", \"Day\") VALUES ('9020', '9001', '2009', 10, "
                       "'9010', NULL)"),
        QStringLiteral("INSERT INTO \"StandardDays\" (\"REF\", \"DepartmentRef\", \"Index\", "
                       "\"StandardDay\", \"NoDayOnLegend\") VALUES ('9030', '9001', 1, "
                       "'Holiday', '')"),
        QStringLiteral("UPDATE \"Velstrom\" SET \"Value\" = 'Rota [WEEKNO]-[YEAR].HTM' WHERE "
                       "\"ID\" = 'EXP4'"),
        QStringLiteral("UPDATE \"Velstrom\" SET \"Value\" = 'From [startyear] to [YEAR]' WHERE "
                       "\"ID\" = 'PR6'"),
    };
    // The statement goes into the message along with the database's error, since the list is long
    // and the error alone may not tell which one failed.
    for (const QString& statement : std::as_const(sql))
        if (!db.exec(statement))
            qFatal("%s: %s", qPrintable(statement), qPrintable(db.lastError()));
    return file;
}

} // namespace Velstrom::Testing
