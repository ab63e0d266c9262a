// Export of rota weeks: file names across year ends, web pages with their links and index, the
// text files, calendar files per person, and files written whole or not at all.
#include "rota/rotaexport.h"

#include "app/progresssink.h"
#include "rota/cellcommands.h"
#include "rota/exportnames.h"
#include "rota/icalendar.h"
#include "rota/rotaannotations.h"
#include "rotafixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Velstrom::Testing::RotaFixture;

namespace {

// Works through the user's command, which writes the history and the cell together. Position 1 is
// Monday of the shown week.
void allocate(RotaFixture& t, const char* person, const char* duty, int position)
{
    QVERIFY(CellCommands(t.week()).allocateManually(
        CellSelection::day(t.key(QLatin1String(person)), position), CellCommands::PickKind::Duty,
        t.key(QLatin1String(duty))));
}

// A file that cannot be opened reads as an empty text, so a check for some content in it fails
// without a separate test for existence.
QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Hidden entries are included, so that a temporary file left behind by an export would show up.
// Sorting by name makes the list comparable with a fixed one.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

// Content lines of a calendar file, unfolded.
QStringList calendarLines(const QString& path)
{
    QString text = readText(path);
    // A long line is folded with a line break and one space. The folds have to go before the
    // split, or the rest of a long line would count as a line of its own.
    text.replace(QLatin1String("\r\n "), QString());
    QStringList lines = text.split(QLatin1String("\r\n"));
    // The file ends with a line break, which gives an empty last piece after the split. Without
    // this, lines.last() would not be END:VCALENDAR.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// One export into a temporary folder of its own, which is deleted with the object. Tests change
// the request between calls of run(), and a second run writes into the same folder over the files
// of the first, which is what the tests of updates and failures rely on.
struct Export
{
    RotaFixture& t;
    QTemporaryDir dir;
    ExportRequest request;

    explicit Export(RotaFixture& fixture, ExportFormat format) : t(fixture)
    {
        request.format = format;
        request.folder = dir.path();
        // The end date is left unset here, and the export then covers the one week of the start
        // date.
        request.from = t.week().firstDay();
        // A fixed zone keeps the times in calendar files independent of the machine the test runs
        // on.
        request.zone = QTimeZone::utc();
    }
    ExportOutcome run()
    {
        RotaExport exporter(t.app(), t.week().departmentName());
        return exporter.run(request);
    }
    QString file(const QString& name) const { return readText(dir.filePath(name)); }
};

} // namespace

// Exports sample weeks into temporary folders and reads the results back as text, as raw bytes or
// as unfolded calendar lines. Names are tested first, through ExportNaming, since the other tests
// find their pages by names such as "Week 9-2027.HTM". The export tests share the Export helper:
// they set up the rota, adjust the request, run, and compare both the reported outcome and what
// lies in the folder. The calendar format is also tested below the level of a whole export, by its
// line folding, its escapes and its time zone block.
class RotaExportTest : public QObject
{
    Q_OBJECT

private slots:
    void fileNames_data();
    void fileNames();
    void fullNameOutsideFileNames();
    void rangeExportLinksEveryWeekFromTheIndex();
    void hiddenColumnsOnlyInTextFiles();
    void textsAreEscapedWhereverTheyAreWritten();
    void calendarFilePerPerson();
    void foldedLines_data();
    void foldedLines();
    void calendarTextEscapes_data();
    void calendarTextEscapes();
    void timeZoneChangesAreDescribed();
    void missingFolderWritesNothing();
    void failedWriteLeavesNoPartialFile();
    void toBeforeFromWritesNothing();
};

// Each row gives a day and the names expected for its week, the week before and the week after.
// The rows around New Year matter most, because the neighbour's number cannot be found there by
// adding or taking away one.
void RotaExportTest::fileNames_data()
{
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("fileTemplate");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("prior");
    QTest::addColumn<QString>("next");

    const QString plain = QStringLiteral("Week [WEEKNO]-[YEAR].HTM");
    const QString ward = QStringLiteral("Ward 7");
    // 1 January 2009 is a Thursday in the week that began on Monday 29 December 2008. The number
    // is 1, but [YEAR] takes the year of the week's first day, so the name says 2008. The next
    // week starts on 5 January and says 2009.
    QTest::newRow("week 1 starting in December")
        << ward << plain << QDate(2009, 1, 1) << QStringLiteral("Week 1-2008.HTM")
        << QStringLiteral("Week 52-2008.HTM") << QStringLiteral("Week 2-2009.HTM");
    // 30 December 2009 lies in the week from 28 December, which is number 53. The next one starts
    // on 4 January 2010 and is week 1, so code that assumes 52 weeks in a year goes wrong here.
    QTest::newRow("week 53 goes on to week 1")
        << ward << plain << QDate(2009, 12, 30) << QStringLiteral("Week 53-2009.HTM")
        << QStringLiteral("Week 52-2009.HTM") << QStringLiteral("Week 1-2010.HTM");
    QTest::newRow("week 1 goes back to week 53")
        << ward << plain << QDate(2010, 1, 6) << QStringLiteral("Week 1-2010.HTM")
        << QStringLiteral("Week 53-2009.HTM") << QStringLiteral("Week 2-2010.HTM");
    QTest::newRow("week 52 goes on to week 1")
        << ward << plain << QDate(2027, 12, 29) << QStringLiteral("Week 52-2027.HTM")
        << QStringLiteral("Week 51-2027.HTM") << QStringLiteral("Week 1-2028.HTM");
    // A slash in a department name would act as a folder separator, so the name is reduced to
    // letters and digits, blanks included: "Ward 5/East" becomes "Ward5East". The blanks of the
    // template itself stay.
    QTest::newRow("department by its letters and digits")
        << QStringLiteral("Ward 5/East") << QStringLiteral("[DEPARTMENT] Week [WEEKNO].htm")
        << QDate(2027, 3, 3) << QStringLiteral("Ward5East Week 9.htm")
        << QStringLiteral("Ward5East Week 8.htm") << QStringLiteral("Ward5East Week 10.htm");
    // The dates use dashes for the same reason: with slashes, "01/03/2027" would point into
    // folders that do not exist.
    QTest::newRow("a numeric date stays in the folder")
        << ward << QStringLiteral("Rota [STARTDATE] to [ENDDATE].csv") << QDate(2027, 3, 3)
        << QStringLiteral("Rota 01-03-2027 to 07-03-2027.csv")
        << QStringLiteral("Rota 22-02-2027 to 28-02-2027.csv")
        << QStringLiteral("Rota 08-03-2027 to 14-03-2027.csv");
}

void RotaExportTest::fileNames()
{
    QFETCH(QString, department);
    QFETCH(QString, fileTemplate);
    QFETCH(QDate, day);
    QFETCH(QString, file);
    QFETCH(QString, prior);
    QFETCH(QString, next);
    RotaFixture t;
    // Fixes day before month, so the row with dates expects 01-03-2027 for 1 March whatever the
    // machine's own settings are.
    t.app().state.dateOrder = QLatin1Char('D');
    const ExportNaming naming(t.app(), department, fileTemplate);
    const Calendar::WeekIdentity week = naming.weekOf(day);
    QCOMPARE(naming.fileName(week), file);
    QCOMPARE(naming.priorFileName(week), prior);
    QCOMPARE(naming.nextFileName(week), next);
}

void RotaExportTest::fullNameOutsideFileNames()
{
    RotaFixture t;
    t.setOption(QStringLiteral("EXP13"), QStringLiteral("[DEPARTMENT] index.htm"));
    const ExportNaming naming(t.app(), QStringLiteral("Ward 5/East"),
                              QStringLiteral("[DEPARTMENT].htm"));
    const Calendar::WeekIdentity week = naming.weekOf(QDate(2027, 3, 3));
    // The index name keeps the blanks of the department and turns the slash into a dash, unlike
    // the week pages, which reduce the name to "Ward5East".
    QCOMPARE(naming.indexFileName(week), QStringLiteral("Ward 5-East index.htm"));
    // Outside file names the department appears as it was entered, slash included, since nothing
    // here is used as a path.
    QCOMPARE(naming.expand(QStringLiteral("[DEPARTMENT] Week [WEEKNO], [CURRENTYEAR]"), week),
             QStringLiteral("Ward 5/East Week 9, 2027"));
    QCOMPARE(naming.personFileName(QStringLiteral("Priya"), QStringLiteral("Ms"),
                                   QStringLiteral("Sharma"), week,
                                   naming.weekOf(QDate(2027, 3, 10))),
             QStringLiteral("Ward5East.htm"));
    const ExportNaming people(t.app(), QStringLiteral("Ward 5/East"),
                              QStringLiteral("[TITLE] [LASTNAME] [ENDDAY]-[DEPARTMENT].ics"));
    // The name takes its end from the second week: 10 March lies in the week that ends on Sunday
    // the 14th, so [ENDDAY] gives 14. The department is reduced to letters and digits here as
    // well.
    QCOMPARE(people.personFileName(QStringLiteral("Priya"), QStringLiteral("Ms"),
                                   QStringLiteral("Sharma"), week,
                                   naming.weekOf(QDate(2027, 3, 10))),
             QStringLiteral("Ms Sharma 14-Ward5East.ics"));
}

void RotaExportTest::rangeExportLinksEveryWeekFromTheIndex()
{
    RotaFixture t; // today is Wednesday 3 March 2027, week 9
    for (const QDate day : {QDate(2027, 3, 1), QDate(2027, 3, 8), QDate(2027, 3, 15)}) {
        // addStaff fills the week that is shown, so the week has to be changed first. Weeks 9, 10
        // and 11 get people; week 8 stays empty on purpose.
        t.week().showWeek(day);
        t.addStaff();
    }
    t.week().showWeek(QDate(2027, 3, 1));
    Export e(t, ExportFormat::Html);
    // Pages of weeks before last week, and pages that were never written, are not listed.
    for (const char* stray : {"Week 7-2027.HTM", "Week 12-2027.HTM.bak"}) {
        // The name with .bak begins just like a page of week 12, so a match on the beginning of
        // the name would wrongly list it.
        QFile file(e.dir.filePath(QLatin1String(stray)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Both ends fall in the middle of a week: 24 February is in week 8 and 19 March in week 11.
    // The export covers whole weeks, which makes four pages and the index.
    e.request.from = QDate(2027, 2, 24);
    e.request.to = QDate(2027, 3, 19);
    e.request.shownWeek = QDate(2027, 3, 1);
    const ExportOutcome outcome = e.run();
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    QStringList names;
    for (const QString& path : outcome.written)
        names.append(QFileInfo(path).fileName());
    // The order is that of the weeks and not of the names, where "Week 10" would sort before "Week
    // 8". The index is written last, once the pages it links to are there.
    QCOMPARE(names, QStringList({u"Week 8-2027.HTM"_s, u"Week 9-2027.HTM"_s, u"Week 10-2027.HTM"_s,
                                 u"Week 11-2027.HTM"_s, u"index.htm"_s}));

    const QString index = e.file(QStringLiteral("index.htm"));
    QStringList links;
    for (const QString& line : index.split(QLatin1String("\r\n"))) {
        if (line.startsWith(QLatin1String("<A HREF=")))
            links.append(line);
    }
    // Blanks in a file name become %20 in the link, while the text of the link is the week title
    // and keeps its own.
    QCOMPARE(links, QStringList({u"<A HREF=\"Week%208-2027.HTM\">Week 8, 2027</A><BR>"_s,
                                 u"<A HREF=\"Week%209-2027.HTM\">Week 9, 2027</A><BR>"_s,
                                 u"<A HREF=\"Week%2010-2027.HTM\">Week 10, 2027</A><BR>"_s,
                                 u"<A HREF=\"Week%2011-2027.HTM\">Week 11, 2027</A><BR>"_s}));
    QVERIFY(index.contains(QLatin1String("<title>Ward 7</title>")));
    QVERIFY(index.contains(QLatin1String("Generated by Velstrom - 03 March2027")));

    const QString page = e.file(QStringLiteral("Week 9-2027.HTM"));
    // The charset has to stand near the top, before any name is read, and lines end with CR and
    // LF. A changed head breaks this comparison on purpose.
    QVERIFY(page.startsWith(QLatin1String("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" "
                                          "content=\"text/html; charset=utf-8\">\r\n")));
    QVERIFY(page.contains(QLatin1String("<A HREF=\"./Week%208-2027.HTM\">")));
    QVERIFY(page.contains(QLatin1String("<A HREF=\"./Week%2010-2027.HTM\">")));
    QVERIFY(page.contains(QLatin1String("<A HREF=\"./index.htm\">")));
    QVERIFY(page.contains(QLatin1String("<IMG SRC=./images/nextweek.jpg ALT=\"Next Week\"")));
    QVERIFY(page.contains(QLatin1String("Priya Sharma")));
    QVERIFY(page.contains(QLatin1String("> Week 9, 2027</font></p>")));
    // A week without people still gets its page, so that the links from its neighbours lead
    // somewhere.
    QVERIFY(!e.file(QStringLiteral("Week 8-2027.HTM")).contains(QLatin1String("Priya Sharma")));

    // Without the navigation bar, the notes box or the footer, and without the index.
    t.setOption(QStringLiteral("EXP8"), QStringLiteral("F"));
    t.setOption(QStringLiteral("EXP10"), QStringLiteral("F"));
    // The notes belong to the week shown at the time, which is week 9 since the call of showWeek
    // above.
    QVERIFY(RotaAnnotations(t.week()).setWeeklyNotes(QStringLiteral("Fire drill Tuesday")));
    QVERIFY(e.run().ok);
    QVERIFY(e.file(QStringLiteral("Week 9-2027.HTM"))
                .contains(QLatin1String("Fire drill Tuesday<BR>")));
    // The notes were still on the page with EXP8 and EXP10 off, so it is this option that takes
    // them away.
    t.setOption(QStringLiteral("EXP12"), QStringLiteral("F"));
    e.request.writeIndex = false;
    // The earlier runs left an index in the folder. It has to go first, or the last check would
    // find the old one.
    QFile::remove(e.dir.filePath(QStringLiteral("index.htm")));
    QVERIFY(e.run().ok);
    const QString bare = e.file(QStringLiteral("Week 9-2027.HTM"));
    QVERIFY(!bare.contains(QLatin1String("priorweek.jpg")));
    QVERIFY(!bare.contains(QLatin1String("Generated by")));
    QVERIFY(!bare.contains(QLatin1String("Fire drill")));
    QVERIFY(!QFile::exists(e.dir.filePath(QStringLiteral("index.htm"))));
}

void RotaExportTest::hiddenColumnsOnlyInTextFiles()
{
    RotaFixture t;
    t.addStaff();
    t.setCells(QStringLiteral("p_priya"),
               {{QStringLiteral("BriefNote"), QStringLiteral("Mentor")}});
    Export html(t, ExportFormat::Html);
    QVERIFY(html.run().ok);
    QString page = html.file(QStringLiteral("Week 9-2027.HTM"));
    QVERIFY(page.contains(QLatin1String("<b>Name</b>")));
    QVERIFY(!page.contains(QLatin1String("Comment")));
    QVERIFY(!page.contains(QLatin1String("Mentor")));

    // An optional column appears on a web page when the request names it. Title and content come
    // and go together, which is why both are checked in either state.
    html.request.grid.shownOptionalColumns = {RotaColumn::kComment};
    QVERIFY(html.run().ok);
    page = html.file(QStringLiteral("Week 9-2027.HTM"));
    QVERIFY(page.contains(QLatin1String("<b>Comment</b>")));
    QVERIFY(page.contains(QLatin1String(">Mentor</font>")));

    // The request is left as it is here, with no optional columns named, and the text formats
    // write them all the same.
    for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Text}) {
        Export text(t, format);
        const ExportOutcome outcome = text.run();
        QVERIFY(outcome.ok);
        // value(0) gives an empty path when nothing was written, so the checks below fail in the
        // ordinary way instead of reading past the end of the list.
        const QString body = readText(outcome.written.value(0));
        const QStringList lines = body.split(QLatin1String("\r\n"));
        QVERIFY(lines.first().contains(QLatin1String("Comment")));
        QVERIFY(lines.first().contains(QLatin1String("Other Hours")));
        QVERIFY(body.contains(QLatin1String("Mentor")));
        QCOMPARE(lines.size(), 1 + 19 + 1); // titles, the nineteen people, the end of the last line
    }
}

void RotaExportTest::textsAreEscapedWhereverTheyAreWritten()
{
    RotaFixture t;
    t.addStaff();
    // The two texts hold the characters that matter to one format or another: angle brackets,
    // ampersand and quotes for web pages, comma and quotes for CSV, tab and line break for the
    // tabbed file.
    t.setCells(QStringLiteral("p_priya"),
               {{QStringLiteral("PeopleName"), QStringLiteral("<b>Ann & \"Bo\"</b>")},
                {QStringLiteral("BriefNote"), QStringLiteral("a,\"b\"\tc\nd")}});
    // Each character alone in a text as well: a page may pass a text without any on unchanged.
    t.setCells(QStringLiteral("p_david"), {{QStringLiteral("BriefNote"), QStringLiteral("R&R")}});
    t.setCells(QStringLiteral("p_lucy"), {{QStringLiteral("BriefNote"), QStringLiteral("5 > 4")}});
    QVERIFY(RotaAnnotations(t.week()).setWeeklyNotes(QStringLiteral("<script>x</script>")));
    // These options are templates the user can edit: ROT6 gives the page title, ROT7 the week
    // heading and the text of its link in the index, and EXP9 the footer. What they contain has to
    // be escaped just like a person's name.
    t.setOption(QStringLiteral("ROT6"), QStringLiteral("[DEPARTMENT] <&> \"x\""));
    t.setOption(QStringLiteral("ROT7"), QStringLiteral("Week [WEEKNO] <i>"));
    t.setOption(QStringLiteral("EXP9"), QStringLiteral("<u>foot & \"q\"</u>"));

    Export html(t, ExportFormat::Html);
    html.request.grid.shownOptionalColumns = {RotaColumn::kComment};
    QVERIFY(html.run().ok);
    const QString page = html.file(QStringLiteral("Week 9-2027.HTM"));
    const QString index = html.file(QStringLiteral("index.htm"));
    for (const QString& text : {page, index}) {
        // "<b>Ann" is searched for and not "<b>", because the page uses that tag itself, around
        // its column titles for instance.
        for (const char* raw : {"<b>Ann", "<script>", "<&>", "<i>", "<u>"})
            QVERIFY2(!text.contains(QLatin1String(raw)), raw);
        QVERIFY(text.contains(QLatin1String("<title>Ward 7 &lt;&amp;&gt; &quot;x&quot;</title>")));
        QVERIFY(text.contains(QLatin1String("&lt;u&gt;foot &amp; &quot;q&quot;&lt;/u&gt;")));
    }
    QVERIFY(page.contains(QLatin1String("&lt;b&gt;Ann &amp; &quot;Bo&quot;&lt;/b&gt;")));
    QVERIFY(page.contains(QLatin1String("a,&quot;b&quot;")));
    QVERIFY(page.contains(QLatin1String(">R&amp;R<")));
    QVERIFY(page.contains(QLatin1String(">5 &gt; 4<")));
    QVERIFY(page.contains(QLatin1String("&lt;script&gt;x&lt;/script&gt;<BR>")));
    QVERIFY(page.contains(QLatin1String(" Week 9 &lt;i&gt;</font></p>")));
    QVERIFY(index.contains(QLatin1String(">Week 9 &lt;i&gt;</A><BR>")));

    Export csv(t, ExportFormat::Csv);
    QVERIFY(csv.run().ok);
    const QString comma = csv.file(QStringLiteral("Week 9-2027.CSV"));
    QFile raw(csv.dir.filePath(QStringLiteral("Week 9-2027.CSV")));
    // Read as bytes, because the byte order mark at the start is to be checked as it stands in the
    // file. Programs use it to recognise the file as UTF-8.
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(raw.readAll().startsWith("\xEF\xBB\xBF\"Name\",\"Shift\","));
    // CSV puts each quote twice inside a quoted field and leaves angle brackets alone; they mean
    // nothing there.
    QVERIFY(comma.contains(QLatin1String("\"<b>Ann & \"\"Bo\"\"</b>\"")));
    // Comma, tab and line break may stay inside the quotes. A reader of this file therefore cannot
    // count rows by counting line breaks.
    QVERIFY(comma.contains(QLatin1String("\"a,\"\"b\"\"\tc\nd\"")));

    Export txt(t, ExportFormat::Text);
    QVERIFY(txt.run().ok);
    const QString tabs = txt.file(QStringLiteral("Week 9-2027.TXT"));
    QVERIFY(tabs.contains(QLatin1String("\t<b>Ann & \"Bo\"</b>")) ||
            tabs.contains(QLatin1String("<b>Ann & \"Bo\"</b>\t")));
    // The tabbed file has no quoting, so a tab or a line break within a text becomes a blank;
    // "b"\tc\nd turns into "b" c d. Left in, they would start a new column or a new row.
    QVERIFY(tabs.contains(QLatin1String("\ta,\"b\" c d\t")));
    // A row with kCount columns has one tab fewer than that. One more or one less means that a
    // text broke out of its column.
    for (const QString& line : tabs.split(QLatin1String("\r\n"), Qt::SkipEmptyParts))
        QCOMPARE(line.count(QLatin1Char('\t')), RotaColumn::kCount - 1);
}

void RotaExportTest::calendarFilePerPerson()
{
    RotaFixture t;
    t.addStaff();
    allocate(t, "p_priya", "d_night", 1); // 19:30 to 08:00 the next morning
    allocate(t, "p_priya", "d_split", 2); // Morning and Twilight
    QVERIFY(RotaAnnotations(t.week()).applyStandardDay(
        CellSelection::day(t.key(QStringLiteral("p_priya")), 3),
        t.key(QStringLiteral("sd_holiday")).toLongLong()));
    allocate(t, "p_priya", "d_early", 4);
    allocate(t, "p_priya", "d_off", 5); // no clock times: no event

    Export e(t, ExportFormat::Calendar);
    ExportOutcome outcome = e.run();
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    // Nineteen people were added, and a person without a duty gets a file too.
    QCOMPARE(outcome.written.size(), 19);
    const QString path = e.dir.filePath(QStringLiteral("Priya Sharma.ics"));
    QVERIFY(outcome.written.contains(path));
    const QStringList lines = calendarLines(path);
    QCOMPARE(lines.first(), QStringLiteral("BEGIN:VCALENDAR"));
    QCOMPARE(lines.last(), QStringLiteral("END:VCALENDAR"));
    QVERIFY(lines.contains(QStringLiteral("TZID:UTC")));

    // Start and end keep the whole line, because the part before the colon is checked as well:
    // TZID for times, VALUE=DATE for whole days. The other two hold the value alone.
    struct Event
    {
        QString uid, start, end, summary;
    };
    // Collects the events in file order. Lines outside an event are skipped, since the time zone
    // block may have DTSTART lines too, and found.last() needs an event to have been added.
    auto events = [](const QStringList& all) {
        QList<Event> found;
        bool inEvent = false;
        for (const QString& line : all) {
            if (line == QLatin1String("BEGIN:VEVENT"))
                found.append(Event());
            if (line == QLatin1String("BEGIN:VEVENT") || line == QLatin1String("END:VEVENT"))
                inEvent = line.startsWith(QLatin1String("BEGIN"));
            else if (!inEvent)
                continue;
            else if (line.startsWith(QLatin1String("UID:")))
                found.last().uid = line.mid(4);
            else if (line.startsWith(QLatin1String("DTSTART")))
                found.last().start = line;
            else if (line.startsWith(QLatin1String("DTEND")))
                found.last().end = line;
            else if (line.startsWith(QLatin1String("SUMMARY:")))
                found.last().summary = line.mid(8);
        }
        return found;
    };
    const QList<Event> first = events(lines);
    // Night, the two parts of the split duty, the holiday and Early make five. The duty without
    // clock times adds none.
    QCOMPARE(first.size(), 5);
    QCOMPARE(first.at(0).summary, QStringLiteral("Night"));
    QCOMPARE(first.at(0).start, QStringLiteral("DTSTART;TZID=UTC:20270301T193000"));
    // An end that is earlier on the clock than the start belongs to the next day, so 08:00 falls
    // on 2 March.
    QCOMPARE(first.at(0).end, QStringLiteral("DTEND;TZID=UTC:20270302T080000"));
    QCOMPARE(first.at(1).summary, QStringLiteral("Morning"));
    QCOMPARE(first.at(1).end, QStringLiteral("DTEND;TZID=UTC:20270302T123000"));
    QCOMPARE(first.at(2).summary, QStringLiteral("Twilight"));
    QCOMPARE(first.at(2).start, QStringLiteral("DTSTART;TZID=UTC:20270302T170000"));
    QCOMPARE(first.at(3).summary, QStringLiteral("Holiday"));
    // A standard day is written as a whole day, without times. The end date is exclusive in this
    // format, so the holiday of 3 March ends on the 4th.
    QCOMPARE(first.at(3).start, QStringLiteral("DTSTART;VALUE=DATE:20270303"));
    QCOMPARE(first.at(3).end, QStringLiteral("DTEND;VALUE=DATE:20270304"));
    QCOMPARE(first.at(4).summary, QStringLiteral("Early"));
    QSet<QString> uids;
    for (const Event& event : first)
        uids.insert(event.uid);
    // A set drops duplicates, so five entries mean that no two events share a UID, not even the
    // two parts of the split duty on one day.
    QCOMPARE(uids.size(), 5);

    // A changed day keeps its event's UID, so a calendar updates it instead of adding another.
    QVERIFY(CellCommands(t.week()).unallocateDuties(
        CellSelection::day(t.key(QStringLiteral("p_priya")), 4)));
    allocate(t, "p_priya", "d_late", 4);
    QVERIFY(e.run().ok);
    const QList<Event> again = events(calendarLines(path));
    QCOMPARE(again.size(), 5);
    // Comparing by position works because the second file lists the events in the same order, by
    // day and then by start.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(again.at(i).uid, first.at(i).uid);
    QCOMPARE(again.at(4).summary, QStringLiteral("Late"));
}

// The limit of 75 counts octets of UTF-8 and not characters, and it leaves out the line break
// itself.
void RotaExportTest::foldedLines_data()
{
    QTest::addColumn<QString>("line");

    QTest::newRow("short") << QStringLiteral("SUMMARY:Early");
    // The eight octets of "SUMMARY:" and 67 letters make exactly 75, the longest line that needs
    // no fold.
    QTest::newRow("exactly 75 octets")
        << QStringLiteral("SUMMARY:") + QString(67, QLatin1Char('x'));
    QTest::newRow("long ascii") << QStringLiteral("DESCRIPTION:") + QString(200, QLatin1Char('a'));
    // After the eight octets of the name, 67 remain in the first line. That is an odd number, so a
    // cut at 75 would split one of the two-octet characters.
    QTest::newRow("two-octet characters") << QStringLiteral("SUMMARY:") + QString(90, QChar(0xE9));
    // Ten octets stand before the first euro sign, leaving 65. Twenty-one signs take 63 of them,
    // and a cut at 75 would land inside the next one.
    QTest::newRow("three-octet characters across a fold")
        << QStringLiteral("SUMMARY:ab") + QString(60, QChar(0x20AC));
}

void RotaExportTest::foldedLines()
{
    QFETCH(QString, line);
    const QByteArray folded = foldedLine(line);
    QVERIFY(folded.endsWith("\r\n"));
    // The final line break is taken off first, so the split gives no empty piece at the end. The
    // other pieces keep their CR, which is removed below before the octets are counted.
    const QList<QByteArray> physical = folded.chopped(2).split('\n');
    for (qsizetype i = 0; i < physical.size(); ++i) {
        QByteArray part = physical.at(i);
        if (part.endsWith('\r'))
            part.chop(1);
        QVERIFY(part.size() <= 75);
        // The space that marks a continued line counts towards its 75 octets, so such a line has
        // room for 74 octets of content.
        if (i > 0)
            QVERIFY(part.startsWith(' '));
        // Every physical line is whole characters.
        QCOMPARE(QString::fromUtf8(part).toUtf8(), part);
    }
    // Taking the folds out again has to give back the very same line, which also shows that no
    // character was lost or added at a fold.
    QByteArray unfolded = folded.chopped(2);
    unfolded.replace("\r\n ", "");
    QCOMPARE(QString::fromUtf8(unfolded), line);
}

// Comma, semicolon and backslash get a backslash in front. A line break becomes the two characters
// \n, and a CR with its LF counts as one break, not two. The colon needs nothing.
void RotaExportTest::calendarTextEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");

    QTest::newRow("plain") << QStringLiteral("Early") << QStringLiteral("Early");
    QTest::newRow("separators") << QStringLiteral("a,b;c\\d") << QStringLiteral("a\\,b\\;c\\\\d");
    QTest::newRow("line breaks") << QStringLiteral("one\r\ntwo\nthree")
                                 << QStringLiteral("one\\ntwo\\nthree");
    QTest::newRow("colon stays") << QStringLiteral("07:00") << QStringLiteral("07:00");
}

void RotaExportTest::calendarTextEscapes()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(calendarText(text), escaped);
}

void RotaExportTest::timeZoneChangesAreDescribed()
{
    const QTimeZone london("Europe/London");
    if (!london.isValid())
        QSKIP("the time zone database is not installed");
    // Built directly, without a fixture: the events need no rota. One night starts on 27 March and
    // the other duty follows on the 29th, so the change of clocks on the 28th falls between them.
    CalendarFile file;
    file.events.append({QStringLiteral("a"), QStringLiteral("Night"), QString(), QDate(2027, 3, 27),
                        QTime(19, 30), QTime(8, 0)});
    file.events.append({QStringLiteral("b"), QStringLiteral("Early"), QString(), QDate(2027, 3, 29),
                        QTime(7, 0), QTime(15, 0)});
    // The second argument is the moment of writing, which becomes DTSTAMP. Passing it in keeps the
    // output the same on each run.
    const QString text = QString::fromUtf8(
        file.toBytes(london, QDateTime(QDate(2027, 3, 3), QTime(9, 0), QTimeZone::utc())));
    // The winter time in force on the first day, and the change to summer time on 28 March.
    QVERIFY(text.contains(QLatin1String("BEGIN:VTIMEZONE\r\nTZID:Europe/London\r\n")));
    // The file starts in winter time, so the change of 25 October 2026 is needed to describe the
    // first event. Its clock time, 02:00, is given in the offset that was in force before the
    // change.
    QVERIFY(text.contains(QLatin1String("BEGIN:STANDARD\r\nDTSTART:20261025T020000\r\n"
                                        "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0000\r\n")));
    QVERIFY(text.contains(QLatin1String("BEGIN:DAYLIGHT\r\nDTSTART:20270328T010000\r\n"
                                        "TZOFFSETFROM:+0000\r\nTZOFFSETTO:+0100\r\n")));
    // The night keeps its clock times across the change. With the hour that is skipped it lasts
    // eleven and a half hours, and not the twelve and a half the times suggest.
    QVERIFY(text.contains(QLatin1String("DTSTART;TZID=Europe/London:20270327T193000\r\n"
                                        "DTEND;TZID=Europe/London:20270328T080000\r\n")));
    QVERIFY(text.contains(QLatin1String("DTSTAMP:20270303T090000Z")));
}

void RotaExportTest::missingFolderWritesNothing()
{
    RotaFixture t;
    t.addStaff();
    for (const ExportFormat format :
         {ExportFormat::Html, ExportFormat::Csv, ExportFormat::Calendar}) {
        Export e(t, format);
        // The path lies inside the temporary folder but is not created, so the folder around it
        // can be checked for stray files too.
        const QString missing = e.dir.filePath(QStringLiteral("nowhere"));
        e.request.folder = missing;
        const ExportOutcome outcome = e.run();
        QVERIFY(!outcome.ok);
        QVERIFY2(outcome.error.startsWith(QStringLiteral("Error opening output file: ") + missing),
                 qPrintable(outcome.error));
        QVERIFY(outcome.written.isEmpty());
        // The export must not create the folder it was given; a mistyped path would otherwise go
        // unnoticed.
        QVERIFY(!QFileInfo::exists(missing));
        QVERIFY(entries(e.dir.path()).isEmpty());
    }
}

void RotaExportTest::failedWriteLeavesNoPartialFile()
{
    RotaFixture t;
    t.addStaff();
    Export e(t, ExportFormat::Html);
    // This first run leaves a page for week 9 and an index, which is why index.htm appears in the
    // final listing although the second run fails.
    QVERIFY(e.run().ok);
    const QByteArray before = e.file(QStringLiteral("Week 9-2027.HTM")).toUtf8();
    // The next week's page cannot be written: a folder holds its name.
    QVERIFY(QDir(e.dir.path()).mkdir(QStringLiteral("Week 10-2027.HTM")));
    // The changed name makes the new page of week 9 differ from the old one, so the checks below
    // can tell that it was really written again.
    t.setCells(QStringLiteral("p_priya"),
               {{QStringLiteral("PeopleName"), QStringLiteral("Changed")}});
    // 8 March is the Monday of week 10, so the second run writes week 9 first and then meets the
    // folder that holds the next name.
    e.request.to = QDate(2027, 3, 8);
    const ExportOutcome outcome = e.run();
    QVERIFY(!outcome.ok);
    QVERIFY2(outcome.error.contains(e.dir.filePath(QStringLiteral("Week 10-2027.HTM"))),
             qPrintable(outcome.error));
    QCOMPARE(outcome.written.size(), 1); // week 9, whole
    QVERIFY(e.file(QStringLiteral("Week 9-2027.HTM")).contains(QLatin1String("Changed")));
    QVERIFY(e.file(QStringLiteral("Week 9-2027.HTM")).toUtf8() != before);
    // The listing includes hidden entries, so it also shows that the failed page left no temporary
    // file. "Week 10" sorts before "Week 9" by its characters.
    QCOMPARE(entries(e.dir.path()),
             QStringList({u"Week 10-2027.HTM"_s, u"Week 9-2027.HTM"_s, u"index.htm"_s}));
}

void RotaExportTest::toBeforeFromWritesNothing()
{
    RotaFixture t;
    t.addStaff();
    Export e(t, ExportFormat::Csv);
    // 20 February lies before the first day of the shown week, 1 March. The request is refused as
    // a whole, before any file is opened.
    e.request.to = QDate(2027, 2, 20);
    const ExportOutcome outcome = e.run();
    QVERIFY(!outcome.ok);
    QCOMPARE(outcome.error, QStringLiteral("To date must be after From date."));
    QVERIFY(entries(e.dir.path()).isEmpty());
}

QTEST_GUILESS_MAIN(RotaExportTest)
#include "tst_rotaexport.moc"
