// Printing a department's weeks: the notes under the grid, the window's own line order for the
// week it shows, both grids of a week each from a new page, a range that ends before it starts.
#include "pagedprinter.h"
#include "pdffile.h"
#include "pdftext.h"
#include "rotafixture.h"
#include "rotaprintjob.h"

#include "rota/weeklynotes.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Velstrom;
using Velstrom::Testing::RotaFixture;

namespace {

// Prints the sample ward's week to a real PDF and checks the text read back from its pages. weekOf
// builds a request, print() runs the job on it, and this struct carries the job's outcome beside
// the page texts. The two are separate: pages stays empty if the file cannot be opened, finished
// or committed, whatever the job reported. The order of lines on paper is checked by comparing the
// positions at which names are found in a page's text.
struct Printed
{
    RotaPrintOutcome outcome;
    QStringList pages;
};

Printed print(RotaFixture& t, const RotaPrintRequest& request)
{
    // The directory is deleted when this function returns, so the pages must be read into strings
    // before then.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rota.pdf"));
    Printed printed;
    PdfFile file(path);
    if (!file.open())
        return printed;
    PagedPrinter printer(file.writer());
    printed.outcome = RotaPrintJob(t.app(), QStringLiteral("Ward 7")).print(printer, request);
    // The order matters: the printer finishes the document, the file is committed, and only then
    // is the path read. If either step fails, pages stays empty.
    if (printer.finish() && file.commit())
        printed.pages = Testing::pdfPages(path);
    return printed;
}

RotaPrintRequest weekOf(RotaFixture& t, QList<RotaView> views = {RotaView::DutyHours})
{
    RotaPrintRequest request;
    // The to date is left unset; bothGridsOfAWeek shows that one week is printed then.
    request.from = t.week().firstDay();
    for (RotaView view : views)
        request.grids.append(WeekGridOptions{view, {}, {}});
    return request;
}

} // namespace

class RotaPrintJobTest : public QObject
{
    Q_OBJECT

private slots:
    void theNotesFollowTheGrid();
    void theShownWeekKeepsTheWindowsLineOrder();
    void bothGridsOfAWeek();
    void aRangeThatEndsBeforeItStarts();
};

void RotaPrintJobTest::theNotesFollowTheGrid()
{
    RotaFixture t;
    t.addStaff();
    WeeklyNotes notes(t.app(), t.week().departmentRef(), t.week().week(), t.week().year());
    QVERIFY(notes.setText(QStringLiteral("Audit on Tuesday\r\nFire drill at noon\n")));
    const Printed printed = print(t, weekOf(t));
    QVERIFY(printed.outcome.ok);
    QCOMPARE(printed.pages.size(), 1);
    const QString page = printed.pages.first();
    // A note that is not found gives -1, which cannot be the greater position, so this also proves
    // that the note was printed.
    QVERIFY(page.indexOf(QStringLiteral("Audit on Tuesday")) >
            page.indexOf(QStringLiteral("Thomas Reilly")));
    QVERIFY(page.indexOf(QStringLiteral("Fire drill at noon")) >
            page.indexOf(QStringLiteral("Audit on Tuesday")));

    // The notes are left as they were; only the option changes, and the next print must leave them
    // out.
    t.setOption(QStringLiteral("PR25"), QStringLiteral("F"));
    QVERIFY(!print(t, weekOf(t)).pages.first().contains(QStringLiteral("Audit on Tuesday")));
}

void RotaPrintJobTest::theShownWeekKeepsTheWindowsLineOrder()
{
    RotaFixture t;
    t.addStaff();
    WeekGrid shown = readWeekGrid(t.week(), {});
    std::reverse(shown.rows.begin(), shown.rows.end());
    RotaPrintRequest request = weekOf(t);
    // The request keeps only a pointer, so shown has to outlive both prints.
    request.shownGrid = &shown;
    // A day in the middle of the week: the shown grid must be matched by week, not by its first
    // day.
    request.shownWeek = t.week().firstDay().addDays(3);
    const QString page = print(t, request).pages.value(0);
    // Needed before the comparison below, since a missing name gives -1 and would pass as coming
    // first.
    QVERIFY(page.indexOf(QStringLiteral("Thomas Reilly")) >= 0);
    QVERIFY(page.indexOf(QStringLiteral("Thomas Reilly")) <
            page.indexOf(QStringLiteral("Aisha Begum")));

    request.shownWeek = t.week().firstDay().addDays(7); // another week: read afresh
    const QString fresh = print(t, request).pages.value(0);
    QVERIFY(fresh.indexOf(QStringLiteral("Aisha Begum")) <
            fresh.indexOf(QStringLiteral("Thomas Reilly")));
}

void RotaPrintJobTest::bothGridsOfAWeek()
{
    RotaFixture t;
    t.addStaff();
    const Printed printed = print(t, weekOf(t, {RotaView::DutyNames, RotaView::DutyCover}));
    // Weeks are counted, not grids: two grids of one week make two pages but a count of 1.
    QCOMPARE(printed.outcome.weeksPrinted, 1);
    QCOMPARE(printed.pages.size(), 2);
    QVERIFY(printed.pages.at(0).contains(QStringLiteral("Aisha Begum")));
    QVERIFY(!printed.pages.at(0).contains(QStringLiteral("Duties")));
    QVERIFY(printed.pages.at(1).contains(QStringLiteral("Duties")));
}

void RotaPrintJobTest::aRangeThatEndsBeforeItStarts()
{
    RotaFixture t;
    t.addStaff();
    RotaPrintRequest request = weekOf(t);
    // One day before the start is the smallest range that runs backwards; it must be refused with
    // a message and no week printed.
    request.to = request.from.addDays(-1);
    const Printed printed = print(t, request);
    QVERIFY(!printed.outcome.ok);
    QCOMPARE(printed.outcome.error, QStringLiteral("To date must be after From date."));
    QCOMPARE(printed.outcome.weeksPrinted, 0);
}

QTEST_MAIN(RotaPrintJobTest)
#include "tst_rotaprintjob.moc"
