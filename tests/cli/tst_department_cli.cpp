// The department, transfer and delete commands as a script uses them: what they print, their exit
// codes, and the questions they answer only with --yes or --no.
#include "commands.h"

#include "app/clock.h"
#include "app/programpaths.h"
#include "data/table.h"
#include "smalldisk.h"
#include "testdatabase.h"
#include "testengine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Velstrom;

namespace {

struct Result
{
    int code = -1;
    QString out;
    QString err;
};

// A program directory with a template beside the program and a database holding the sample ward,
// on the test server when the suite runs on PostgreSQL.
struct Site
{
    QTemporaryDir dir;
    FixedClock clock{QDateTime(QDate(2026, 9, 14), QTime(9, 0))};
    QString db;
    Site()
    {
        Testing::makeTemplateDatabase(QDir(dir.path()).filePath(QStringLiteral("SAMPLEDATA")));
        db = Testing::onServer() ? Testing::freshServerDatabase() : path(QStringLiteral("db"));
        run({"create", db});
        run({"demo"});
    }
    QString path(const QString& relative) const { return QDir(dir.path()).filePath(relative); }

    Result run(QStringList arguments)
    {
        if (!db.isEmpty() && arguments.value(0) != QLatin1String("create"))
            arguments << "--database" << db;
        Result result;
        QTextStream out(&result.out);
        QTextStream err(&result.err);
        result.code = Cli::run(arguments, out, err, ProgramPaths::forDirectory(dir.path()), clock);
        return result;
    }
};

} // namespace

class DepartmentCliTest : public QObject
{
    Q_OBJECT

private slots:
    void departments();
    void createIsWholeOrNothing();
    void transferBetweenDepartments();
    void exportOntoAFullDiskKeepsTheOldFile();
    void deleting();
    void badInput_data();
    void badInput();
};

void DepartmentCliTest::departments()
{
    Site site;
    Result r = site.run({"department", "create", "Theatre"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("Created department Theatre\n"));
    r = site.run({"department", "create", "theatre"});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains("Department name \"theatre\" already exists"), qPrintable(r.err));
    QCOMPARE(site.run({"department", "list"}).out, QStringLiteral("Theatre\nWard 7\n"));

    r = site.run({"department", "apply-defaults", "Default"});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains("Can not re-apply default settings to default Department"));
    // Re-applying one kind asks first; what was not applied is said as such.
    r = site.run({"department", "apply-defaults", "Theatre", "--standard-days", "--duties"});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains("needs --yes or --no: Add Default Standard Days to this Department?"));
    QCOMPARE(r.out, QStringLiteral("Not applied to Theatre: the <Default> duties, standard days "
                                   "(the question needs --yes)\n"));
    r = site.run({"department", "apply-defaults", "Theatre", "--duties", "--no"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("Not applied to Theatre: the <Default> duties (answered no)\n"));
    r = site.run({"department", "apply-defaults", "Theatre", "--standard-days", "--yes"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("Applied the <Default> standard days to Theatre\n"));

    r = site.run({"department", "delete", "Theatre"});
    QCOMPARE(r.code, 1);
    r = site.run({"department", "delete", "Theatre", "--no"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("Nothing deleted\n"));
    r = site.run({"department", "delete", "Theatre", "--yes"});
    QCOMPARE(r.code, 0);
    QVERIFY(r.err.contains("Delete Department \"Theatre\" from database?"));
    QCOMPARE(site.run({"department", "list"}).out, QStringLiteral("Ward 7\n"));
    r = site.run({"department", "delete", "Theatre", "--yes"});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains("Theatre not found."));
}

// A new department comes with the contents of <Default> or is not made: a copy that fails
// leaves no department and no half of its contents behind.
void DepartmentCliTest::createIsWholeOrNothing()
{
    Site site;
    auto rowCounts = [&site] {
        Database db;
        QList<int> counts;
        if (db.open(Database::fileIn(site.db)))
            for (const TableDef& table : Schema::tables())
                counts.append(Table(db, table).count(Selection()));
        return counts;
    };
    {
        Database db;
        QVERIFY(db.open(Database::fileIn(site.db)));
        QVERIFY(Testing::refuseInserts(db, QStringLiteral("StandardDays"),
                                       QStringLiteral("no room for standard days"),
                                       QStringLiteral("NEW.\"DepartmentRef\" <> '0'")));
    }
    const QList<int> before = rowCounts();
    const Result r = site.run({"department", "create", "Theatre"});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains("Error Reading <Default>") &&
                 r.err.contains("no room for standard days"),
             qPrintable(r.err));
    QVERIFY(!r.out.contains("Created"));
    QCOMPARE(site.run({"department", "list"}).out, QStringLiteral("Ward 7\n"));
    const QList<int> after = rowCounts();
    // Only the key counter may have moved on.
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i)
        if (Schema::tables().at(i).keyed)
            QCOMPARE(after.at(i), before.at(i));
}

void DepartmentCliTest::transferBetweenDepartments()
{
    Site site;
    QCOMPARE(site.run({"department", "create", "Annex"}).code, 0);
    QCOMPARE(site.run({"delete", "all-duties", "--department", "Annex", "--yes"}).code, 0);
    QCOMPARE(site.run({"delete", "all-shifts", "--department", "Annex", "--yes"}).code, 0);
    for (const QString kind : {"staff", "duties", "shifts"}) {
        const QString file = site.path(kind + ".vls");
        Result r = site.run({"transfer", "export", kind, "--department", "Ward 7", file});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.startsWith("Exported "));
        r = site.run({"transfer", "import", kind, "--department", "Annex", file});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith("Imported ") && r.out.endsWith(" rows into Annex\n"),
                 qPrintable(r.out));
    }
    const QString shifts = site.path("shifts.vls");
    QCOMPARE(site.run({"transfer", "export", "shifts", "--department", "Annex", shifts}).code, 1);
    QCOMPARE(
        site.run({"transfer", "export", "shifts", "--department", "Annex", shifts, "--yes"}).code,
        0);
    QFile file(shifts);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("MemberFirstName1=") && text.contains("-DUTYNAMES]") &&
            text.contains("-PREVSHIFT]"));

    QFile damaged(site.path("damaged.vls"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("[Records]\nRecord1=a\n[a]\nFirstName=Ann\nShoeSize=9\n");
    damaged.close();
    const Result r =
        site.run({"transfer", "import", "staff", "--department", "Annex", damaged.fileName()});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains("Error Importing Personnel") && r.err.contains("no field ShoeSize"),
             qPrintable(r.err));
}

// A full disk fails the export with its cause, and the file it was to replace is left whole.
void DepartmentCliTest::exportOntoAFullDiskKeepsTheOldFile()
{
    Site site;
    Testing::SmallDisk disk(256);
    const QString file = disk.filePath(QStringLiteral("staff.vls"));
    QCOMPARE(site.run({"transfer", "export", "staff", "--department", "Ward 7", file}).code, 0);
    QFile before(file);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();
    QVERIFY(old.size() > 1000);

    disk.fill();
    const Result r =
        site.run({"transfer", "export", "staff", "--department", "Ward 7", file, "--yes"});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains("Error Exporting") && r.err.contains("No space left on device"),
             qPrintable(r.err));
    QVERIFY(!r.out.contains("Exported"));
    QFile after(file);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), old);
    QCOMPARE(QDir(disk.path()).entryList({QStringLiteral("staff*")}, QDir::Files),
             QStringList{QStringLiteral("staff.vls")});
}

void DepartmentCliTest::deleting()
{
    Site site;
    // The name rule the rota commands use: case and repeated blanks do not count.
    QCOMPARE(
        site.run({"delete", "person", "priya  SHARMA", "--department", "Ward 7", "--yes"}).code, 0);
    Result r = site.run({"delete", "person", "Priya Sharma", "--department", "Ward 7", "--yes"});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains("not found"));
    r = site.run({"delete", "duty", "long day", "--department", "Ward 7", "--yes"});
    QCOMPARE(r.code, 0);
    QVERIFY(r.err.contains("Delete Long Day from database?"));
    QCOMPARE(
        site.run({"delete", "standard-day", "HOLIDAY", "--department", "Ward 7", "--yes"}).code, 0);
    r = site.run({"delete", "rota", "--department", "Ward 7"});
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.startsWith("Nothing to delete"));
    r = site.run({"delete", "all-staff", "--department", "Ward 9", "--yes"});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains("There is no department named \"Ward 9\""));
}

void DepartmentCliTest::badInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("department alone") << QStringList{"department"};
    QTest::newRow("unknown action") << QStringList{"department", "rename", "A"};
    QTest::newRow("create without name") << QStringList{"department", "create"};
    QTest::newRow("kind flag on create") << QStringList{"department", "create", "A", "--duties"};
    QTest::newRow("transfer without department")
        << QStringList{"transfer", "export", "staff", "x.vls"};
    QTest::newRow("unknown kind") << QStringList{"transfer",     "export", "people",
                                                 "--department", "Ward 7", "x.vls"};
    QTest::newRow("person without name")
        << QStringList{"delete", "person", "--department", "Ward 7"};
    QTest::newRow("rota with a name")
        << QStringList{"delete", "rota", "x", "--department", "Ward 7"};
}

void DepartmentCliTest::badInput()
{
    QFETCH(QStringList, arguments);
    Site site;
    const Result r = site.run(arguments);
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.startsWith("error: "), qPrintable(r.err));
}

QTEST_GUILESS_MAIN(DepartmentCliTest)
#include "tst_department_cli.moc"
