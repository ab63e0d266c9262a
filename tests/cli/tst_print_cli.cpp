// Printing from the command line into PDF files, read back with poppler's pdftotext: every week
// of a range from a new page, weeks nobody is on left out, the print options applied, and no
// file left behind by a print that fails.
#include "sampleward.h"

#include "pdftext.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Velstrom;

namespace {

using Result = Testing::CliResult;

// The sample ward with staff on weeks 9 and 11 of 2027 and nobody on week 10.
struct Ward : Testing::SampleWard
{
    // Fills two weeks and leaves the one between them empty. 1 March 2027 is the Monday of week 9
    // and 15 March the Monday of week 11, so week 10, from 8 to 14 March, has nobody on it. Tests
    // for left-out weeks rely on that gap. The staff are added to each week before the allocation
    // runs on it.
    Ward()
    {
        for (const QString& week : {QStringLiteral("2027-03-01"), QStringLiteral("2027-03-15")}) {
            rotaInProcess(week, {QStringLiteral("add-staff")});
            rotaInProcess(week, {QStringLiteral("auto-allocate")});
        }
    }

    // Goes through the sample ward's own run() and not through a new process as program() does.
    // Setting up a ward takes several commands, and only the prints under test need the real
    // program.
    Result inProcess(const QStringList& words)
    {
        return run(words + QStringList{QStringLiteral("--database"), data});
    }
    // QCOMPARE returns from the function it stands in when the values differ, so this helper has
    // to be void. A mismatch leaves only the helper: the test is marked as failed, but its caller
    // carries on with the next statement.
    void rotaInProcess(const QString& week, const QStringList& words)
    {
        QCOMPARE(inProcess(QStringList{QStringLiteral("rota")} + words +
                           QStringList{QStringLiteral("--department"), QStringLiteral("Ward 7"),
                                       QStringLiteral("--week"), week})
                     .code,
                 0);
    }
    // Options are written to the ward's database, where the separately started program reads them
    // on its next print. An option therefore has to be set before the print that should show it,
    // and it stays set for later prints in the same test.
    void setOption(const QString& id, const QString& value)
    {
        QCOMPARE(inProcess({QStringLiteral("option"), QStringLiteral("set"), id, value}).code, 0);
    }

    // The program itself, as a script runs it.
    Result program(const QStringList& words)
    {
        QProcess process;
        // VELSTROM_CLI holds the path of the program. initTestCase() skips the tests when it is
        // empty, so it has a value whenever a test gets here.
        process.start(qEnvironmentVariable("VELSTROM_CLI"),
                      words + QStringList{QStringLiteral("--database"), data});
        Result result;
        // Two minutes are allowed for a print. A program that does not start or does not end in
        // that time gives back the Result as it was constructed, with no output or error text
        // copied in. The QProcess destructor then kills a program that is still running.
        if (!process.waitForFinished(120000))
            return result;
        result.code = process.exitCode();
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }
    // The department is fixed to the one that Ward() staffs; the caller adds the week, the view
    // and the PDF path. Callers get the exit code back and check it themselves, because some tests
    // expect a failure.
    Result printRota(const QStringList& words)
    {
        return program(QStringList{QStringLiteral("rota"), QStringLiteral("print"),
                                   QStringLiteral("--department"), QStringLiteral("Ward 7")} +
                       words);
    }
    Result printPlanner(const QStringList& words)
    {
        return program(QStringList{QStringLiteral("planner"), QStringLiteral("print"),
                                   QStringLiteral("--department"), QStringLiteral("Ward 7")} +
                       words);
    }
    // The name may hold a folder, as in "missing/out.pdf". filePath() only joins the text and
    // creates nothing, so such a folder stays missing and the print has to fail on it.
    QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }
};

} // namespace

// Qt Test runs initTestCase() first and then the private slots as tests, with
// failuresLeaveNoFile() called once for each row that failuresLeaveNoFile_data() adds. Each test
// function builds a Ward of its own, and a row does so too, so options set in one test are not
// carried along in a shared object.
class PrintCliTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aRangeOfWeeksIntoOnePdf();
    void theDutyCover();
    void theOptionsShapeThePage();
    void aYearPlannerOnOneLandscapePage();
    void failuresLeaveNoFile_data();
    void failuresLeaveNoFile();
    void aDamagedWeekIsNotPrintedInPart();
};

void PrintCliTest::initTestCase()
{
    // A skip in initTestCase() skips the tests of the whole class. An unset variable and one set
    // to nothing are treated alike here.
    if (qEnvironmentVariableIsEmpty("VELSTROM_CLI"))
        QSKIP("VELSTROM_CLI names the command-line program when run through CTest");
}

void PrintCliTest::aRangeOfWeeksIntoOnePdf()
{
    Ward ward;
    const QString pdf = ward.file(QStringLiteral("range.pdf"));
    // 3 March is a Wednesday, so the range starts in the middle of week 9 and ends on the Monday
    // of week 11. Both weeks must still be printed whole. The range touches three weeks, of which
    // week 10 is empty.
    const Result result = ward.printRota({QStringLiteral("--week"), QStringLiteral("2027-03-03"),
                                          QStringLiteral("--to"), QStringLiteral("2027-03-15"),
                                          QStringLiteral("--pdf"), pdf});
    QCOMPARE(result.code, 0);
    // An empty week inside a range is no failure: the exit code stays 0 and the week is named on
    // standard output, so that a script can tell why a page is absent.
    QVERIFY2(result.out.contains(QStringLiteral("Week 10, 2027: nobody is on the rota")),
             qPrintable(result.out));

    const QStringList pages = Testing::pdfPages(pdf);
    // The comparison also protects the lines below: it leaves the test on any other count, so
    // at(0) and at(1) are in range.
    QCOMPARE(pages.size(), 2); // a week of eleven people fits a page; week 10 is left out
    QVERIFY(pages.at(0).contains(QStringLiteral("Ward 7 Week 9, 2027")));
    QVERIFY(pages.at(1).contains(QStringLiteral("Ward 7 Week 11, 2027")));
    // The pages are joined so that one check covers the whole document, wherever a heading for
    // week 10 might have ended up.
    QVERIFY(!pages.join(QString()).contains(QStringLiteral("Week 10, 2027")));
    for (const QString& page : pages) {
        QVERIFY(page.contains(QStringLiteral("Name")));
        QVERIFY(page.contains(QStringLiteral("Priya Sharma")));
        QVERIFY(page.contains(QStringLiteral("Margaret Hollis")));
        // The footer of the default template, on every page.
        QVERIFY(page.contains(QStringLiteral("- Printed ")));
    }
    // The page starts at Monday 1 March although --week named Wednesday 3 March, which shows that
    // a date selects the week it falls in.
    QVERIFY(pages.at(0).contains(QStringLiteral("Mon 01 Mar")));
    QVERIFY(pages.at(0).contains(QStringLiteral("09:00 - 17:00")));
    QVERIFY(pages.at(1).contains(QStringLiteral("Mon 15 Mar")));
}

void PrintCliTest::theDutyCover()
{
    Ward ward;
    const QString pdf = ward.file(QStringLiteral("cover.pdf"));
    QCOMPARE(ward.printRota({QStringLiteral("--week"), QStringLiteral("2027-03-01"),
                             QStringLiteral("--view"), QStringLiteral("cover"),
                             QStringLiteral("--pdf"), pdf})
                 .code,
             0);
    // Joined into one text because this test is about what the cover view contains, not about how
    // it is split into pages.
    const QString text = Testing::pdfPages(pdf).join(QString());
    QVERIFY(text.contains(QStringLiteral("Duties")));
    QVERIFY(text.contains(QStringLiteral("Hours")));
    QVERIFY(text.contains(QStringLiteral("Night")));
    // A duty may end on the next day: 19:30 to 08:00 runs over midnight, and its end is printed as
    // it is although it is the smaller time.
    QVERIFY(text.contains(QStringLiteral("19:30 - 08:00")));
    QVERIFY(text.contains(QStringLiteral("Gareth Lloyd")));
}

void PrintCliTest::theOptionsShapeThePage()
{
    Ward ward;
    // The four options are set before one print, so the checks that follow see their joint effect
    // on a single page.
    ward.setOption(QStringLiteral("PR5"), QStringLiteral("F"));
    ward.setOption(QStringLiteral("PR6"), QStringLiteral("Pinned by the sister of [DEPARTMENT]"));
    ward.setOption(QStringLiteral("PR23"), QStringLiteral("~~"));
    ward.setOption(QStringLiteral("PR26"), QStringLiteral("F"));
    const QString pdf = ward.file(QStringLiteral("options.pdf"));
    QCOMPARE(ward.printRota({QStringLiteral("--week"), QStringLiteral("2027-03-01"),
                             QStringLiteral("--pdf"), pdf})
                 .code,
             0);
    const QStringList pages = Testing::pdfPages(pdf);
    // first() must not be called on an empty list, so a PDF without pages has to stop the test
    // here.
    QVERIFY(!pages.isEmpty());
    // Week 9 is also printed in aRangeOfWeeksIntoOnePdf(), where the heading is there under the
    // default options. Its absence here therefore comes from the options set above.
    QVERIFY(!pages.first().contains(QStringLiteral("Week 9, 2027")));
    // [DEPARTMENT] in the option's text is replaced by the name of the department when the page is
    // printed.
    QVERIFY(pages.first().contains(QStringLiteral("Pinned by the sister of Ward 7")));
    QVERIFY(pages.first().contains(QStringLiteral("~~")));

    QProcess info;
    // The page size cannot be seen in the text of the pages, so pdfinfo is asked for it.
    // waitForFinished() returns false if the tool cannot be started, which fails the test instead
    // of comparing an empty text.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished());
    const QString size = QString::fromUtf8(info.readAllStandardOutput());
    // The size is given in points with the width first, so 595 x 842 is upright A4 and 612 x 792
    // upright US Letter. Either is accepted, since the paper is not fixed by the test.
    QVERIFY2(size.contains(QStringLiteral("595 x 842")) ||
                 size.contains(QStringLiteral("612 x 792")),
             qPrintable(size)); // portrait

    // PR6 still holds its text at this point; setting PR22 to F is what takes the text off the
    // page. The print goes to the same path as before, so a successful print has to replace the
    // file that is there.
    ward.setOption(QStringLiteral("PR22"), QStringLiteral("F"));
    QCOMPARE(ward.printRota({QStringLiteral("--week"), QStringLiteral("2027-03-01"),
                             QStringLiteral("--pdf"), pdf})
                 .code,
             0);
    QVERIFY(!Testing::pdfPages(pdf).first().contains(QStringLiteral("Pinned by the sister")));
}

void PrintCliTest::aYearPlannerOnOneLandscapePage()
{
    Ward ward;
    ward.setOption(QStringLiteral("PR21"), QStringLiteral("Planned for [DEPARTMENT], [STARTDATE]"));
    const QString pdf = ward.file(QStringLiteral("planner.pdf"));
    const Result result = ward.printPlanner(
        {QStringLiteral("--person"), QStringLiteral("Priya Sharma"), QStringLiteral("--year"),
         QStringLiteral("2026"), QStringLiteral("--pdf"), pdf});
    // The exit code is checked with QVERIFY2 so that a failure shows what the program wrote to its
    // error output.
    QVERIFY2(result.code == 0, qPrintable(result.err));
    const QStringList pages = Testing::pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    // The reference is valid because the comparison above has made sure that there is exactly one
    // page, and pages outlives it.
    const QString& page = pages.first();
    QVERIFY2(page.contains(QStringLiteral("Ward 7 Year Planner for Priya Sharma 2026")),
             qPrintable(page));
    for (const QString& month :
         {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("December")})
        QVERIFY(page.contains(month));
    // The legend of the sample ward's standard days, and the footer of the template.
    QVERIFY(page.contains(QStringLiteral("Holiday")));
    // Both placeholders are filled in: the department's name, and for --year 2026 the first day of
    // that year.
    QVERIFY(page.contains(QStringLiteral("Planned for Ward 7, 01/01/2026")));

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished());
    const QString size = QString::fromUtf8(info.readAllStandardOutput());
    // The same two paper sizes as in theOptionsShapeThePage(), with the larger number first
    // because the page lies on its side.
    QVERIFY2(size.contains(QStringLiteral("842 x 595")) ||
                 size.contains(QStringLiteral("792 x 612")),
             qPrintable(size)); // landscape

    // Without a title and a legend, the department's own planner.
    ward.setOption(QStringLiteral("PR18"), QStringLiteral("F"));
    ward.setOption(QStringLiteral("PR13"), QStringLiteral("F"));
    // No --person is given, which prints the planner of the department. The earlier PDF is written
    // over, so the checks below read the new one.
    QCOMPARE(ward.printPlanner({QStringLiteral("--year"), QStringLiteral("2026"),
                                QStringLiteral("--pdf"), pdf})
                 .code,
             0);
    const QString bare = Testing::pdfPages(pdf).join(QString());
    QVERIFY(!bare.contains(QStringLiteral("Year Planner for")));
    QVERIFY(!bare.contains(QStringLiteral("Holiday")));
    // Shows that the planner itself was printed. Without it, an empty page would pass the two
    // checks above.
    QVERIFY(bare.contains(QStringLiteral("January")));
}

// Each row names the command, its words, the file to print to, the exit code and a part of the
// error text. Code 2 is expected where the words themselves are wrong, such as an unknown view,
// and code 1 where the words are fine but the data or the folder does not allow the print.
void PrintCliTest::failuresLeaveNoFile_data()
{
    // The names and types of the columns have to match the QFETCH lines in failuresLeaveNoFile().
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    const QString rota = QStringLiteral("rota");
    const QString planner = QStringLiteral("planner");
    // Both dates lie in week 10, so the refusal must come from comparing the days and not the
    // weeks: 9 March is before 10 March even though one week would cover both.
    QTest::newRow("to before week")
        << rota
        << QStringList{QStringLiteral("--week"), QStringLiteral("2027-03-10"),
                       QStringLiteral("--to"), QStringLiteral("2027-03-09")}
        << QStringLiteral("out.pdf") << 2 << QStringLiteral("To date must be after From date.");
    // Week 9 has staff, so the folder is the only thing that can stop this print.
    QTest::newRow("folder that does not exist")
        << rota << QStringList{QStringLiteral("--week"), QStringLiteral("2027-03-01")}
        << QStringLiteral("missing/out.pdf") << 1 << QStringLiteral("does not exist");
    // The Monday of the empty week. In a longer range such a week is only left out, but when no
    // other week remains there is nothing to put into a file and the print fails.
    QTest::newRow("nobody on the weeks")
        << rota << QStringList{QStringLiteral("--week"), QStringLiteral("2027-03-08")}
        << QStringLiteral("out.pdf") << 1 << QStringLiteral("Nothing to print");
    QTest::newRow("unknown view") << rota
                                  << QStringList{QStringLiteral("--week"),
                                                 QStringLiteral("2027-03-01"),
                                                 QStringLiteral("--view"), QStringLiteral("wall")}
                                  << QStringLiteral("out.pdf") << 2
                                  << QStringLiteral("--view is hours, names or cover");
    QTest::newRow("planner: folder that does not exist")
        << planner << QStringList{QStringLiteral("--year"), QStringLiteral("2026")}
        << QStringLiteral("missing/out.pdf") << 1 << QStringLiteral("does not exist");
    QTest::newRow("planner: nobody of that name")
        << planner
        << QStringList{QStringLiteral("--year"), QStringLiteral("2026"), QStringLiteral("--person"),
                       QStringLiteral("Nobody Here")}
        << QStringLiteral("out.pdf") << 1 << QStringLiteral("Nobody in Ward 7 is named");
    // The test adds --pdf itself, so the year is all that is lacking here.
    QTest::newRow("planner: no year") << planner << QStringList() << QStringLiteral("out.pdf") << 2
                                      << QStringLiteral("planner print needs --year YYYY");
    // A year of two digits is refused and not taken for 2026.
    QTest::newRow("planner: a year out of range")
        << planner << QStringList{QStringLiteral("--year"), QStringLiteral("26")}
        << QStringLiteral("out.pdf") << 2 << QStringLiteral("--year is a year from 1000 to 3000");
}

void PrintCliTest::failuresLeaveNoFile()
{
    QFETCH(QString, command);
    QFETCH(QStringList, words);
    QFETCH(QString, target);
    QFETCH(int, code);
    QFETCH(QString, message);
    Ward ward;
    const QString pdf = ward.file(target);
    // Takes any command other than "rota" to the planner, so a row for a third command would need
    // a branch of its own here.
    const auto print = [&](const QStringList& arguments) {
        return command == QLatin1String("rota") ? ward.printRota(arguments)
                                                : ward.printPlanner(arguments);
    };
    // The path is added here and not in the rows, because the ward's folder is only known once the
    // Ward exists.
    const Result result = print(words + QStringList{QStringLiteral("--pdf"), pdf});
    QCOMPARE(result.code, code);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY(!QFile::exists(pdf));
    // Looks for more than the target: a partly written file under another name would also show up.
    // The check depends on the ward keeping no visible files of its own directly in this folder.
    QCOMPARE(QDir(ward.dir.path()).entryList(QDir::Files), QStringList());

    // A file that was there before stays as it was.
    if (code == 1 && QFileInfo(pdf).absoluteDir().exists()) {
        // Two rows get this far, the week with nobody on it and the planner for an unknown person.
        // The rows with a missing folder have no place for an older file, and those with code 2
        // are left out by the condition.
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the last good print");
        // Closing writes the buffered bytes to disk, so the program finds the complete old file
        // when it is started on the next line.
        old.close();
        QCOMPARE(print(words + QStringList{QStringLiteral("--pdf"), pdf}).code, code);
        // The file is opened again by its name, so a print that had deleted it, emptied it or put
        // another in its place would be noticed.
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("the last good print"));
    }
}

// Pages of the week's rows that cannot be read: the week is not printed with the rows that could
// be read as if they were all of them, and no file is left.
void PrintCliTest::aDamagedWeekIsNotPrintedInPart()
{
    if (Testing::onServer())
        QSKIP("damaged pages are a file's; a server keeps its own pages sound");
    Ward ward;
    // The Ward constructor has already filled the weeks, so there are rows to damage. If the
    // damage cannot be done, the test stops here, since a print from sound rows would prove
    // nothing.
    QVERIFY(ward.damageRotaRows());
    const QString pdf = ward.file(QStringLiteral("week.pdf"));
    const Result result = ward.printRota(
        {QStringLiteral("--week"), QStringLiteral("2027-03-15"), QStringLiteral("--pdf"), pdf});
    QCOMPARE(result.code, 1);
    QVERIFY2(result.err.contains(QStringLiteral("malformed")), qPrintable(result.err));
    QVERIFY(!QFile::exists(pdf));
}

// The main function made here uses QCoreApplication, so the test needs no display; the printing
// takes place in the started program. The .moc file is included because the class with Q_OBJECT is
// declared in this source file and not in a header.
QTEST_GUILESS_MAIN(PrintCliTest)
#include "tst_print_cli.moc"
