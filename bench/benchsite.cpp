/*
 * Builds a rota site of a given shape for the benchmarks to work on, with departments, staff,
 * assignments, holidays and, if asked for, years of history. SiteBuilder goes through the
 * program's own tables and allocator for the basic rows and the newest history year, then writes
 * holidays and older years with bulk SQL. Bulk rows take their keys from a counter held in memory,
 * which must be saved before other code draws new keys. buildSite either builds in place or, with
 * a cache folder set, builds once and copies the database from there.
 */
#include "benchsite.h"

#include "app/appcontext.h"
#include "app/progresssink.h"
#include "app/startup.h"
#include "data/refcounter.h"
#include "data/table.h"
#include "data/textdata.h"
#include "rota/autoallocator.h"
#include "rota/calendar.h"
#include "rota/rotaweek.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

using namespace Qt::StringLiterals;

namespace Velstrom::Bench {

namespace {

// Raised whenever what buildSite makes changes, so that a kept site is never reused stale.
constexpr int kSiteVersion = 1;
// Assignments share these in rotation, so assignment 7 uses duty 7 % 6 = 1.
constexpr int kDuties = 6;

class SiteBuilder
{
public:
    SiteBuilder(const QString& programDirectory, const SiteShape& shape)
        : m_programDirectory(programDirectory), m_shape(shape)
    {
    }

    // The steps depend on each other: the template database must be in place before it is opened,
    // people must exist before holidays are given to them, and holidays are stored before the
    // allocator fills the newest year.
    bool build(QString* error)
    {
        const QString data = QDir(m_programDirectory).filePath(QStringLiteral("DATA"));
        if (!QDir().mkpath(data) ||
            !TextData::buildTemplate(QDir(data).filePath(Database::fileName()), error))
            return false;
        m_app = std::make_unique<AppContext>(ProgramPaths::forDirectory(m_programDirectory),
                                             m_prompter, m_clock);
        if (!startDatabase(*m_app)) {
            *error = QStringLiteral("the new site does not open");
            return false;
        }
        // The history is written without a log; the site keeps logging on, as shipped.
        m_app->options.setOption(QStringLiteral("LOG1"), QStringLiteral("F"));
        bool ok = true;
        for (int d = 0; ok && d < m_shape.departments; ++d) {
            m_departmentIndex = d;
            ok = addDepartment();
        }
        ok = ok && addHolidays();
        if (ok && m_shape.yearsOfHistory > 0) {
            // Only the newest year of history goes through the allocator; older ones are copies of
            // it. With three years of history before year Y, Y-1 is allocated and then copied to
            // Y-2 and Y-3.
            ok = allocateYear(kFirstYearWithoutHistory - 1);
            for (int back = 1; ok && back < m_shape.yearsOfHistory; ++back)
                ok = copyYear(kFirstYearWithoutHistory - 1, kFirstYearWithoutHistory - 1 - back);
        }
        m_app->options.setOption(QStringLiteral("LOG1"), QStringLiteral("T"));
        QFile::remove(QDir(data).filePath(Log::fileName()));
        if (!ok)
            *error = m_app->database.lastError();
        // Runs after the guarded steps are over, because SQLite refuses VACUUM inside a
        // transaction. The database is shut down before the caller copies the file.
        m_app->database.exec(QStringLiteral("VACUUM"));
        shutdownDatabase(*m_app);
        return ok;
    }

private:
    // Writes one row under a key drawn from the database and returns that key, or an empty string
    // on failure. addDepartment doesn't test each result but checks the failure count at the end.
    QString insert(const TableDef& table, const QList<QPair<QString, QString>>& fields)
    {
        Table t(m_app->database, table);
        Record row = t.newRecord();
        row.setRef(newRef(m_app->database));
        for (const auto& [field, value] : fields)
            row.setText(field, value);
        return t.insert(row) ? row.ref() : QString();
    }

    bool addDepartment()
    {
        Database& db = m_app->database;
        TransactionGuard guard(db);
        // Rows go in from parent to child, since each later one stores the key of an earlier one:
        // department, standard day and duties, people, then shifts and their members.
        m_department =
            insert(Schema::department(), {{u"DEPARTMENT"_s, siteDepartment(m_departmentIndex)}});
        m_holiday = insert(Schema::standardDays(), {{u"DepartmentRef"_s, m_department},
                                                    {u"Index"_s, u"1"_s},
                                                    {u"StandardDay"_s, u"Holiday"_s},
                                                    {u"Abbr_AM"_s, u"HOL"_s},
                                                    {u"Abbr_PM"_s, u"HOL"_s},
                                                    {u"Color"_s, u"65280"_s}});
        QStringList duties;
        for (int i = 0; i < kDuties; ++i)
            duties.append(insert(
                Schema::duties(),
                {{u"DepartmentRef"_s, m_department},
                 {u"ShiftName"_s, QStringLiteral("Duty %1").arg(i)},
                 {u"StartTime"_s, QStringLiteral("%1:00").arg(6 + 2 * i, 2, 10, QLatin1Char('0'))},
                 {u"StopTime"_s, QStringLiteral("%1:00").arg(14 + 2 * i, 2, 10, QLatin1Char('0'))},
                 {u"NormalHours"_s, u"7.5"_s},
                 {u"Color"_s, QString::number(0x303030 * (i + 1))}}));
        // m_people collects the staff of all departments in one list, so this offset marks where
        // the current one begins: with 40 staff each, the second department starts at 40.
        const qsizetype firstPerson = m_people.size();
        // The loop header also appends the department's holiday, which keeps m_holidayOfPerson in
        // step with m_people. addHolidays looks both up by the same index.
        for (int i = 0; i < m_shape.staff; ++i, m_holidayOfPerson.append(m_holiday))
            m_people.append(
                insert(Schema::people(),
                       {{u"DepartmentRef"_s, m_department},
                        {u"FirstName"_s, QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'))},
                        {u"LastName"_s, QStringLiteral("Staff")}}));
        // Five teams that always work, then assignments taken in turns by priority; every fourth
        // one is a weekend assignment.
        for (int a = 0; a < m_shape.assignments; ++a) {
            QList<QPair<QString, QString>> fields = {
                {u"DepartmentRef"_s, m_department},
                {u"ShiftName"_s, QStringLiteral("Shift %1").arg(a, 2, 10, QLatin1Char('0'))},
                {u"AllocateMethod"_s, a < 5 ? u"1"_s : u"0"_s},
                {u"PatternMemberUnavailable"_s, u"9"_s}};
            if (a >= 5)
                fields.append({u"Priority"_s, QString::number(a)});
            const bool weekend = a % 4 == 3;
            for (int p = 1; p <= 7; ++p) {
                // Skips the days that don't belong: a weekend assignment drops days 1 to 5, the
                // others drop 6 and 7. With 10 assignments, numbers 3 and 7 are the weekend ones.
                if ((p <= 5) == weekend)
                    continue;
                fields.append({QStringLiteral("WD_") + dayFieldPrefix(p), u"T"_s});
                fields.append({dayField(p, QStringLiteral("Shift")), duties.at(a % kDuties)});
            }
            const QString shift = insert(Schema::shifts(), fields);
            // Members are taken five places further on for each assignment and wrap around. With
            // 40 staff and 6 members, assignment 0 gets people 0 to 5 and assignment 1 gets 5 to
            // 10, so neighbours share one person; assignment 7 gets 35 to 39 and then 0.
            for (int m = 0; m < m_shape.membersEach; ++m)
                insert(Schema::members(),
                       {{u"DepartmentRef"_s, m_department},
                        {u"ShiftRef"_s, shift},
                        {u"PeopleRef"_s, m_people.at(firstPerson + (a * 5 + m) % m_shape.staff)}});
        }
        return db.failureCount() == 0 && guard.commit();
    }

    // Each person's holidays, spread over every year of the history and the year after it.
    bool addHolidays()
    {
        Database& db = m_app->database;
        TransactionGuard guard(db);
        QSqlQuery insertDay(db.connection());
        insertDay.prepare(QStringLiteral(
            "INSERT INTO YearChart (REF, PeopleRef, Year, Month, Day, AM, PM, StandardDay, Color, "
            "Protected, Available, Cascade, NOTES) VALUES (?, ?, ?, ?, ?, 'T', 'T', ?, 65280, "
            "'F', 'F', 'F', '')"));
        // At least one earlier year is covered even when there is no history, so a shape with none
        // still gets holidays in two years.
        const int firstYear = kFirstYearWithoutHistory - qMax(1, m_shape.yearsOfHistory);
        for (int year = firstYear; year <= kFirstYearWithoutHistory; ++year) {
            const int days = QDate(year, 1, 1).daysInYear();
            for (int i = 0; i < m_people.size(); ++i) {
                for (int h = 0; h < m_shape.holidaysPerYear; ++h) {
                    // The remainder keeps the day inside the year, and one person's holidays lie
                    // 14 days apart. For 2025, person 1 and holiday 2 give 37 + 28 + 2025 = 2090,
                    // which leaves 265 after dividing by 365, so 23 September.
                    const QDate day = QDate(year, 1, 1).addDays((i * 37 + h * 14 + year) % days);
                    insertDay.bindValue(0, nextKey());
                    insertDay.bindValue(1, m_people.at(i));
                    insertDay.bindValue(2, QString::number(year));
                    insertDay.bindValue(3, day.month());
                    insertDay.bindValue(4, day.day());
                    insertDay.bindValue(5, m_holidayOfPerson.at(i).toLongLong());
                    if (!insertDay.exec()) {
                        db.setLastError(insertDay.lastError().text());
                        return false;
                    }
                }
            }
        }
        // The counter is saved in the same transaction as the rows, so the two can't get out of
        // step.
        return saveKeys() && guard.commit();
    }

    // Every week of the year through the allocator, staff added first, as a manager does it.
    bool allocateYear(int year)
    {
        RotaWeek week(*m_app, siteDepartment());
        HeadlessProgress progress(ProgressSink::Answer::Continue);
        // The number of weeks differs between years, so it is asked for and not taken as 52.
        const int weeks = Calendar::weeksInYear(year, 1);
        week.showWeek(Calendar::firstDayOfWeekNumber(1, year, 1));
        for (int w = 1; w <= weeks; ++w) {
            // The first week is already on show from showWeek, so moving on starts with the
            // second.
            if (w > 1)
                week.nextWeek();
            week.addStaff();
            AutoAllocator(week, progress).run();
        }
        // Nothing is returned by the steps above that is looked at here, so success is judged by
        // the database's count of failures.
        return m_app->database.failureCount() == 0;
    }

    // The rota and history rows of one year written again under an earlier year, with new keys.
    bool copyYear(int from, int to)
    {
        Database& db = m_app->database;
        TransactionGuard guard(db);
        auto copyRows = [&](const TableDef& table, const QString& yearField,
                            const QString& weekField, bool withStartDate) {
            QSqlQuery read(db.connection());
            // The rows can be read while others are inserted into the same table, because new rows
            // carry the target year and don't match the year being read.
            read.setForwardOnly(true);
            read.prepare(table.selectAll + QStringLiteral(" WHERE \"%1\" = ? AND \"DepartmentRef\" "
                                                          "= ? ORDER BY rowid")
                                               .arg(yearField));
            read.addBindValue(QString::number(from));
            read.addBindValue(m_department);
            if (!read.exec())
                return false;
            QSqlQuery write(db.connection());
            write.prepare(table.insertAll);
            const int yearColumn = table.fieldIndex(yearField);
            const int weekColumn = table.fieldIndex(weekField);
            const int startColumn = table.fieldIndex(QStringLiteral("WeekStartDate"));
            while (read.next()) {
                const int week = read.value(weekColumn).toInt();
                const QDate start = Calendar::firstDayOfWeekNumber(week, to, 1);
                // A week that has no valid first day in the target year is left out, as can happen
                // to week 53 in a year of 52 weeks.
                if (!start.isValid())
                    continue;
                // Copies by position, which relies on the select and insert statements listing
                // columns in the order of table.fields. The key in column 0, the year and, where
                // asked, the start date are then bound again over the copied values.
                for (int i = 0; i < table.fields.size(); ++i)
                    write.bindValue(i, read.value(i));
                write.bindValue(0, nextKey());
                write.bindValue(yearColumn, QString::number(to));
                if (withStartDate)
                    write.bindValue(startColumn, start.toString(Qt::ISODate));
                if (!write.exec()) {
                    db.setLastError(write.lastError().text());
                    return false;
                }
            }
            return true;
        };
        // The chain stops at the first failure, so the keys are saved and the transaction
        // committed only after both tables have been copied.
        return copyRows(Schema::rotas(), QStringLiteral("Year"), QStringLiteral("WeekRef"), true) &&
               copyRows(Schema::shiftHistory(), QStringLiteral("YEAR"), QStringLiteral("WEEKREF"),
                        false) &&
               saveKeys() && guard.commit();
    }

    // Keys for rows written in bulk: taken from the counter here and written back once.
    QString nextKey()
    {
        // Zero means the counter has not been read yet. If it holds 57, the keys handed out are
        // 58, 59 and so on, while the stored counter stays at 57 until saveKeys. An empty table
        // starts the keys at 1.
        if (m_nextKey == 0) {
            QSqlQuery read(m_app->database.connection());
            read.exec(QStringLiteral("SELECT REF FROM REF ORDER BY rowid LIMIT 1"));
            m_nextKey = read.next() ? read.value(0).toLongLong() + 1 : 1;
        }
        return QString::number(m_nextKey++);
    }

    bool saveKeys()
    {
        if (m_nextKey == 0)
            return true;
        QSqlQuery write(m_app->database.connection());
        write.prepare(
            QStringLiteral("UPDATE REF SET REF = ? WHERE rowid = (SELECT min(rowid) FROM REF)"));
        // Stores the last key handed out, not the next one: after 58 and 59 were used, m_nextKey
        // is 60 and 59 is written.
        write.addBindValue(QString::number(m_nextKey - 1));
        const bool ok = write.exec();
        // Makes the next bulk step read the counter again, as other rows may have drawn keys from
        // the database in between.
        m_nextKey = 0;
        return ok;
    }

    QString m_programDirectory;
    SiteShape m_shape;
    RecordingPrompter m_prompter{Prompter::Answer::Yes};
    // A fixed date, so that the site built doesn't depend on the day it is made.
    FixedClock m_clock{QDateTime(QDate(kFirstYearWithoutHistory, 1, 7), QTime(9, 0))};
    // Declared after the prompter and the clock it is given, so it is destroyed before them.
    std::unique_ptr<AppContext> m_app;
    int m_departmentIndex = 0;
    QString m_department;
    QString m_holiday;
    QStringList m_people;
    QStringList m_holidayOfPerson; // the standard day of each person's department
    qint64 m_nextKey = 0;
};

// Two shapes that build different sites must get different names, or one would be given the
// other's database. With 10 holidays, the shape 40 staff, 10 assignments, 6 members, no history
// and 4 departments gives site-v1-40s-10a-6m-0y-10h-4d.
QString cacheName(const SiteShape& shape)
{
    return QStringLiteral("site-v%1-%2s-%3a-%4m-%5y-%6h%7")
        .arg(kSiteVersion)
        .arg(shape.staff)
        .arg(shape.assignments)
        .arg(shape.membersEach)
        .arg(shape.yearsOfHistory)
        .arg(shape.holidaysPerYear)
        .arg(shape.departments > 1 ? QStringLiteral("-%1d").arg(shape.departments) : QString());
}

bool copyDatabase(const QString& fromProgramDirectory, const QString& toProgramDirectory)
{
    const QString from = QDir(fromProgramDirectory).filePath(QStringLiteral("DATA/Rotas.db"));
    const QString toData = QDir(toProgramDirectory).filePath(QStringLiteral("DATA"));
    const QString to = QDir(toData).filePath(Database::fileName());
    // QFile::copy doesn't overwrite, so a database already there has to go first.
    QFile::remove(to);
    return QDir().mkpath(toData) && QFile::copy(from, to);
}

} // namespace

// Index 0 is plain "Big" and index 1 is "Big 2", so the number shown is one above the index.
QString siteDepartment(int index)
{
    return index == 0 ? QStringLiteral("Big") : QStringLiteral("Big %1").arg(index + 1);
}

bool buildSite(const QString& programDirectory, const SiteShape& shape, QString* error)
{
    const QString cache = qEnvironmentVariable("VELSTROM_BENCH_CACHE");
    if (cache.isEmpty())
        return SiteBuilder(programDirectory, shape).build(error);
    const QString kept = QDir(cache).filePath(cacheName(shape));
    // Builds only when the kept database file is absent, and clears leftovers in that folder
    // first. The caller works on a copy, so its changes don't reach the kept site.
    if (!QFileInfo::exists(QDir(kept).filePath(QStringLiteral("DATA/Rotas.db")))) {
        QDir(kept).removeRecursively();
        if (!SiteBuilder(kept, shape).build(error))
            return false;
    }
    return copyDatabase(kept, programDirectory);
}

QString scratchFolder()
{
    // Shared memory keeps disk speed out of the timings where it is present and writable;
    // otherwise the usual temporary folder is used.
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    if (shm.isDir() && shm.isWritable())
        return shm.absoluteFilePath();
    return QDir::tempPath();
}

} // namespace Velstrom::Bench
