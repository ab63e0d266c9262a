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

using namespace Qt::StringLiterals;

using namespace Velstrom;

namespace {

// The code starts at -1, which no test expects, so a result that was never filled in cannot pass
// for an exit status. The tests look for 0, 1 and 2.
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
    // Members are destroyed in reverse order, so the server database object goes before this
    // directory, which removes itself and its contents at the end of the test.
    QTemporaryDir dir;
    // The command line is handed this clock instead of the real one, so nothing it derives from
    // today's date changes between runs.
    FixedClock clock{QDateTime(QDate(2026, 9, 14), QTime(9, 0))};
    QString db;
    Testing::ServerDatabase server;
    // The order matters. The template goes into the program directory before any command runs with
    // that directory, db is set before run() reads it, and the database is created before demo
    // fills it. The results of create and demo are not checked here, so a setup that went wrong
    // shows up as a failing comparison in the test that built the Site.
    Site()
    {
        Testing::makeTemplateDatabase(QDir(dir.path()).filePath(QStringLiteral("SAMPLEDATA")));
        // Off the server the default-constructed member is left as it is and db becomes a path
        // inside the temporary directory.
        if (Testing::onServer())
            server = Testing::ServerDatabase(Testing::freshServerDatabase());
        db = Testing::onServer() ? server.location() : path(QStringLiteral("db"));
        run({u"create"_s, db});
        run({u"demo"_s});
    }
    QString path(const QString& relative) const { return QDir(dir.path()).filePath(relative); }

    // Calls the command line as a function in this process and captures both streams, so no
    // program has to be started. The list is taken by value because the database option is
    // appended to it.
    Result run(QStringList arguments)
    {
        // Only the first word is looked at. "create" names its database as a plain word and gets
        // no option, while "department create" starts with "department" and does get --database.
        // Asking with value(0) also copes with an empty list, where indexing would assert.
        if (!db.isEmpty() && arguments.value(0) != QLatin1String("create"))
            arguments << u"--database"_s << db;
        Result result;
        QTextStream out(&result.out);
        QTextStream err(&result.err);
        result.code = Cli::run(arguments, out, err, ProgramPaths::forDirectory(dir.path()), clock);
        return result;
    }
};

} // namespace

// Every test builds its own Site, so the tests share no database and may run alone or in any
// order.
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

// One department is followed from creation to deletion. The steps depend on each other: the
// Theatre made at the start is the one the later commands apply defaults to and finally delete.
void DepartmentCliTest::departments()
{
    Site site;
    Result r = site.run({u"department"_s, u"create"_s, u"Theatre"_s});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("Created department Theatre\n"));
    // Only the case differs from the existing Theatre, and that is enough to be refused. The
    // message quotes the name as it was typed, not as it is stored.
    r = site.run({u"department"_s, u"create"_s, u"theatre"_s});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(u"Department name \"theatre\" already exists"_s), qPrintable(r.err));
    QCOMPARE(site.run({u"department"_s, u"list"_s}).out, QStringLiteral("Theatre\nWard 7\n"));

    // The defaults cannot be copied onto themselves. The name is typed here without the angle
    // brackets that the messages use.
    r = site.run({u"department"_s, u"apply-defaults"_s, u"Default"_s});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(u"Can not re-apply default settings to default Department"_s));
    // Re-applying one kind asks first; what was not applied is said as such.
    r = site.run(
        {u"department"_s, u"apply-defaults"_s, u"Theatre"_s, u"--standard-days"_s, u"--duties"_s});
    QCOMPARE(r.code, 1);
    QVERIFY(
        r.err.contains(u"needs --yes or --no: Add Default Standard Days to this Department?"_s));
    // Two kinds were asked for and the question went unanswered, so neither was applied and both
    // are listed. The list has its own order: duties come first although --standard-days was given
    // first.
    QCOMPARE(r.out, QStringLiteral("Not applied to Theatre: the <Default> duties, standard days "
                                   "(the question needs --yes)\n"));
    // An explicit no is a valid answer and ends with 0, whereas the unanswered question above
    // ended with 1. A script can therefore tell a declined step from one that still needs a
    // decision.
    r = site.run({u"department"_s, u"apply-defaults"_s, u"Theatre"_s, u"--duties"_s, u"--no"_s});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("Not applied to Theatre: the <Default> duties (answered no)\n"));
    r = site.run(
        {u"department"_s, u"apply-defaults"_s, u"Theatre"_s, u"--standard-days"_s, u"--yes"_s});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("Applied the <Default> standard days to Theatre\n"));

    // Without an answer the delete fails and Theatre stays, which the next two deletes rely on.
    // Answering no also keeps it but counts as success.
    r = site.run({u"department"_s, u"delete"_s, u"Theatre"_s});
    QCOMPARE(r.code, 1);
    r = site.run({u"department"_s, u"delete"_s, u"Theatre"_s, u"--no"_s});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("Nothing deleted\n"));
    r = site.run({u"department"_s, u"delete"_s, u"Theatre"_s, u"--yes"_s});
    QCOMPARE(r.code, 0);
    // The question is written to the error stream even when --yes has answered it, so the record
    // of a script's run shows what was agreed to.
    QVERIFY(r.err.contains(u"Delete Department \"Theatre\" from database?"_s));
    QCOMPARE(site.run({u"department"_s, u"list"_s}).out, QStringLiteral("Ward 7\n"));
    // Deleting is not repeatable without notice: once Theatre is gone the same command fails, even
    // with --yes.
    r = site.run({u"department"_s, u"delete"_s, u"Theatre"_s, u"--yes"_s});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(u"Theatre not found."_s));
}

// A new department comes with the contents of <Default> or is not made: a copy that fails
// leaves no department and no half of its contents behind.
void DepartmentCliTest::createIsWholeOrNothing()
{
    // The failure is forced in the middle of the copy by making the database refuse one table's
    // rows. Row counts from before and after then show whether anything stayed behind.
    Site site;
    // Opens the database afresh for each count, so it sees what is stored and not the state of an
    // earlier connection. The counts follow the order of Schema::tables(), which lets the loop at
    // the end match count i with table i. A database that does not open gives an empty list.
    auto rowCounts = [&site] {
        Database db;
        QList<int> counts;
        if (db.open(Database::fileIn(site.db)))
            for (const TableDef& table : Schema::tables())
                counts.append(Table(db, table).count(Selection()));
        return counts;
    };
    {
        // The block ends this connection before the command opens the database for itself. The
        // refusal is part of the database and outlives the connection.
        Database db;
        QVERIFY(db.open(Database::fileIn(site.db)));
        // The condition limits the refusal to rows whose DepartmentRef is not 0. A standard day
        // with reference 0 can still be written, one for the new department cannot.
        QVERIFY(Testing::refuseInserts(db, QStringLiteral("StandardDays"),
                                       QStringLiteral("no room for standard days"),
                                       QStringLiteral("NEW.\"DepartmentRef\" <> '0'")));
    }
    // Counted after the refusal is in place, so that setting it up cannot show as a difference.
    const QList<int> before = rowCounts();
    const Result r = site.run({u"department"_s, u"create"_s, u"Theatre"_s});
    QCOMPARE(r.code, 1);
    // The message has to carry both the step that failed and the database's own reason, since
    // either alone would not tell the user what to do.
    QVERIFY2(r.err.contains(u"Error Reading <Default>"_s) &&
                 r.err.contains(u"no room for standard days"_s),
             qPrintable(r.err));
    QVERIFY(!r.out.contains(u"Created"_s));
    QCOMPARE(site.run({u"department"_s, u"list"_s}).out, QStringLiteral("Ward 7\n"));
    const QList<int> after = rowCounts();
    // Only the key counter may have moved on.
    QCOMPARE(after.size(), before.size());
    // Tables without the keyed mark are passed over, because a key handed out during the failed
    // attempt need not be given back.
    for (int i = 0; i < after.size(); ++i)
        if (Schema::tables().at(i).keyed)
            QCOMPARE(after.at(i), before.at(i));
}

void DepartmentCliTest::transferBetweenDepartments()
{
    // Ward 7 is copied into a second department through files, one kind at a time, and the copy is
    // then exported again to see that its contents survived the trip.
    Site site;
    QCOMPARE(site.run({u"department"_s, u"create"_s, u"Annex"_s}).code, 0);
    // A new department already has the contents of <Default>. Its duties and shifts are removed
    // first, so that what Annex holds of these afterwards came from the imported files.
    QCOMPARE(
        site.run({u"delete"_s, u"all-duties"_s, u"--department"_s, u"Annex"_s, u"--yes"_s}).code,
        0);
    QCOMPARE(
        site.run({u"delete"_s, u"all-shifts"_s, u"--department"_s, u"Annex"_s, u"--yes"_s}).code,
        0);
    // Shifts come last because their file refers to members and duties by name, as the check of
    // its text below shows, and Annex should have both by then.
    for (const QString kind : {u"staff"_s, u"duties"_s, u"shifts"_s}) {
        const QString file = site.path(kind + u".vls"_s);
        Result r =
            site.run({u"transfer"_s, u"export"_s, kind, u"--department"_s, u"Ward 7"_s, file});
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.startsWith(u"Exported "_s));
        r = site.run({u"transfer"_s, u"import"_s, kind, u"--department"_s, u"Annex"_s, file});
        QCOMPARE(r.code, 0);
        // The two ends of the line are fixed and the row count between them is left open, so a
        // change to the sample ward does not break the test.
        QVERIFY2(r.out.startsWith(u"Imported "_s) && r.out.endsWith(u" rows into Annex\n"_s),
                 qPrintable(r.out));
    }
    const QString shifts = site.path(u"shifts.vls"_s);
    // The file exists already from the loop above. Replacing it is a question, so the export fails
    // without --yes and goes through with it.
    QCOMPARE(
        site.run({u"transfer"_s, u"export"_s, u"shifts"_s, u"--department"_s, u"Annex"_s, shifts})
            .code,
        1);
    QCOMPARE(site.run({u"transfer"_s, u"export"_s, u"shifts"_s, u"--department"_s, u"Annex"_s,
                       shifts, u"--yes"_s})
                 .code,
             0);
    // This text was written from Annex, not from Ward 7. Finding member names, duty names and the
    // previous shift in it shows that the import stored those links and did not merely accept the
    // rows.
    QFile file(shifts);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("MemberFirstName1=") && text.contains("-DUTYNAMES]") &&
            text.contains("-PREVSHIFT]"));

    // A minimal file in the transfer format: Record1=a points to the section [a], which holds one
    // person. ShoeSize is no field of that table, and the import must refuse the file and name the
    // field, not drop the value.
    QFile damaged(site.path(u"damaged.vls"_s));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("[Records]\nRecord1=a\n[a]\nFirstName=Ann\nShoeSize=9\n");
    damaged.close();
    const Result r = site.run({u"transfer"_s, u"import"_s, u"staff"_s, u"--department"_s,
                               u"Annex"_s, damaged.fileName()});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(u"Error Importing Personnel"_s) &&
                 r.err.contains(u"no field ShoeSize"_s),
             qPrintable(r.err));
}

// A full disk fails the export with its cause, and the file it was to replace is left whole.
void DepartmentCliTest::exportOntoAFullDiskKeepsTheOldFile()
{
    // The first export needs room and the second must find none, so the disk is filled between the
    // two.
    Site site;
    Testing::SmallDisk disk(256);
    const QString file = disk.filePath(QStringLiteral("staff.vls"));
    QCOMPARE(
        site.run({u"transfer"_s, u"export"_s, u"staff"_s, u"--department"_s, u"Ward 7"_s, file})
            .code,
        0);
    QFile before(file);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();
    // Makes sure there is a real file to lose, because comparing an almost empty one would prove
    // little.
    QVERIFY(old.size() > 1000);

    disk.fill();
    // With --yes the question about replacing the file is settled, so the only thing left to stop
    // this export is the full disk.
    const Result r = site.run(
        {u"transfer"_s, u"export"_s, u"staff"_s, u"--department"_s, u"Ward 7"_s, file, u"--yes"_s});
    QCOMPARE(r.code, 1);
    // The second text is the system's own wording for a full disk and shows that the cause is
    // passed on.
    QVERIFY2(r.err.contains(u"Error Exporting"_s) && r.err.contains(u"No space left on device"_s),
             qPrintable(r.err));
    QVERIFY(!r.out.contains(u"Exported"_s));
    QFile after(file);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), old);
    // A partly written copy under a related name, such as staff.vls with an extra ending, would
    // match the pattern and appear as a second entry.
    QCOMPARE(QDir(disk.path()).entryList({QStringLiteral("staff*")}, QDir::Files),
             QStringList{QStringLiteral("staff.vls")});
}

void DepartmentCliTest::deleting()
{
    Site site;
    // The name rule the rota commands use: case and repeated blanks do not count.
    QCOMPARE(site.run({u"delete"_s, u"person"_s, u"priya  SHARMA"_s, u"--department"_s, u"Ward 7"_s,
                       u"--yes"_s})
                 .code,
             0);
    // The exact name now finds nobody, which proves that the loosely typed name above removed this
    // very person.
    Result r = site.run(
        {u"delete"_s, u"person"_s, u"Priya Sharma"_s, u"--department"_s, u"Ward 7"_s, u"--yes"_s});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(u"not found"_s));
    r = site.run(
        {u"delete"_s, u"duty"_s, u"long day"_s, u"--department"_s, u"Ward 7"_s, u"--yes"_s});
    QCOMPARE(r.code, 0);
    // The duty was typed in lower case, but the question shows the stored spelling, so the user
    // sees which entry was matched.
    QVERIFY(r.err.contains(u"Delete Long Day from database?"_s));
    QCOMPARE(site.run({u"delete"_s, u"standard-day"_s, u"HOLIDAY"_s, u"--department"_s, u"Ward 7"_s,
                       u"--yes"_s})
                 .code,
             0);
    // No --yes is needed here: the sample ward has no rota to delete, so there is nothing to ask
    // about and the command succeeds.
    r = site.run({u"delete"_s, u"rota"_s, u"--department"_s, u"Ward 7"_s});
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.startsWith(u"Nothing to delete"_s));
    // --yes answers the question but does not excuse a wrong department, which fails before any
    // staff are touched.
    r = site.run({u"delete"_s, u"all-staff"_s, u"--department"_s, u"Ward 9"_s, u"--yes"_s});
    QCOMPARE(r.code, 1);
    QVERIFY(r.err.contains(u"There is no department named \"Ward 9\""_s));
}

// Each row is a command line that is wrong in its form, so one expected exit code serves them all
// and no column is needed for it.
void DepartmentCliTest::badInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("department alone") << QStringList{u"department"_s};
    QTest::newRow("unknown action") << QStringList{u"department"_s, u"rename"_s, u"A"_s};
    QTest::newRow("create without name") << QStringList{u"department"_s, u"create"_s};
    // The flag itself exists, but it belongs to apply-defaults. A flag that the action does not
    // use is an error and is not ignored.
    QTest::newRow("kind flag on create")
        << QStringList{u"department"_s, u"create"_s, u"A"_s, u"--duties"_s};
    QTest::newRow("transfer without department")
        << QStringList{u"transfer"_s, u"export"_s, u"staff"_s, u"x.vls"_s};
    QTest::newRow("unknown kind") << QStringList{u"transfer"_s,     u"export"_s, u"people"_s,
                                                 u"--department"_s, u"Ward 7"_s, u"x.vls"_s};
    QTest::newRow("person without name")
        << QStringList{u"delete"_s, u"person"_s, u"--department"_s, u"Ward 7"_s};
    // The opposite of the row before: a person must be named, while a rota is chosen by department
    // and takes no name.
    QTest::newRow("rota with a name")
        << QStringList{u"delete"_s, u"rota"_s, u"x"_s, u"--department"_s, u"Ward 7"_s};
}

// Exit code 2 means the command line could not be understood, while 1 is for a well-formed command
// that failed. Site::run() adds the database option to each row, so a missing database cannot be
// the reason for the error.
void DepartmentCliTest::badInput()
{
    QFETCH(QStringList, arguments);
    Site site;
    const Result r = site.run(arguments);
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.startsWith(u"error: "_s), qPrintable(r.err));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(DepartmentCliTest)
#include "tst_department_cli.moc"
