// Printing the year planner from its window in the frame: the commands on with a planner in
// front, Export as PDF of the shown owner and year, "No Printers Defined." without a printer
// while PDF still works, and the printer dialog's copies: one job the printer copies, or a job
// per copy when collated.
#include "planner/yearplannerwindow.h"
#include "rota/rotawindow.h"

#include "app/commandtable.h"
#include "app/framewindow.h"
#include "app/printservice.h"
#include "pagedprinter.h"
#include "pdftext.h"
#include "framefixture.h"
#include "rotafixture.h"

#include <QAction>
#include <QFile>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Velstrom;
using Velstrom::Testing::RotaFixture;

namespace {

// A frame whose print service gets its answers from the test. Both callbacks read the members when
// they are called, so a test may change them after construction. They hold a pointer to this
// object, so it must stay in place while the service can still call them.
struct Frame : Testing::FrameFixture
{
    Frame()
    {
        PrintService& service = *frame->printService();
        service.printerCheck = [this] { return hasPrinter; };
        service.askFileName = [this](QWidget*, const QString& suggested) {
            suggestedName = suggested;
            return pdfPath;
        };
        pdfPath = dir.filePath(QStringLiteral("planner.pdf"));
    }

    // No test here sets this to true, so the PDF cases also show that export needs no printer.
    bool hasPrinter = false;
    QString pdfPath;
    QString suggestedName;
};

} // namespace

class PlannerPrintingTest : public QObject
{
    Q_OBJECT

private slots:
    void thePlannerIntoAPdf();
    void withoutAPrinterOnlyPdf();
    void copiesAndCollation_data();
    void copiesAndCollation();
};

void PlannerPrintingTest::thePlannerIntoAPdf()
{
    Frame t;
    YearPlannerWindow* planner = t.openPlanner(t.rota.key(QStringLiteral("p_priya")), 2026);
    QVERIFY(planner);
    // Print is enabled although hasPrinter is false: a missing printer shows as a message when the
    // command runs, not as a disabled command.
    for (Command command : {Command::Print, Command::PrintPreview, Command::ExportPdf})
        QVERIFY(t.frame->commands().action(command)->isEnabled());
    t.trigger(Command::ExportPdf);
    // Only the end is compared, so a folder in front of the suggested name does not matter.
    QVERIFY2(t.suggestedName.endsWith(QStringLiteral("Year Planner for Priya Sharma 2026.pdf")),
             qPrintable(t.suggestedName));
    const QStringList pages = Testing::pdfPages(t.pdfPath);
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages.first().contains(QStringLiteral("Ward 7 Year Planner for Priya Sharma 2026")));
    QVERIFY(pages.first().contains(QStringLiteral("Printed - 03 March 2027 - by Velstrom")));

    // Another year in the window prints that year.
    planner->setYear(2027);
    // The same path is returned again, so the second export replaces the file read above.
    t.trigger(Command::ExportPdf);
    QVERIFY(Testing::pdfPages(t.pdfPath).first().contains(QStringLiteral("Priya Sharma 2027")));
}

void PlannerPrintingTest::withoutAPrinterOnlyPdf()
{
    Frame t;
    QVERIFY(t.openPlanner(QString(), 2026));
    // Emptied so that the comparison of the whole list below sees Print's message and nothing
    // earlier.
    t.rota.prompter().clear();
    t.trigger(Command::Print);
    QCOMPARE(t.rota.prompter().texts(), QStringList{QStringLiteral("No Printers Defined.")});
    t.trigger(Command::ExportPdf);
    QCOMPARE(Testing::pdfPages(t.pdfPath).size(), 1);
}

void PlannerPrintingTest::copiesAndCollation_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<int>("jobs");
    // In each row jobs times copiesPerJob gives copies: 1 x 3 and 3 x 1 for three, 1 x 1 for one.
    QTest::addColumn<int>("copiesPerJob");
    QTest::newRow("three, not collated: one job, the printer copies") << 3 << false << 1 << 3;
    QTest::newRow("three, collated: three jobs of one") << 3 << true << 3 << 1;
    QTest::newRow("one") << 1 << true << 1 << 1;
}

void PlannerPrintingTest::copiesAndCollation()
{
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(int, jobs);
    QFETCH(int, copiesPerJob);
    RotaFixture rota;
    QTemporaryDir dir;
    PrintService service(rota.app().prompter);
    service.printerCheck = [] { return true; };
    service.printerDialog = [&](QWidget*, QPrinter& printer) {
        // Output goes to a PDF file, so setting the copies and collation as a user would needs no
        // real printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("copies.pdf")));
        printer.setCopyCount(copies);
        printer.setCollateCopies(collate);
        return true;
    };
    QList<int> copiesOfJobs;
    QVERIFY(service.printCopies(nullptr, QStringLiteral("Planner"), [&](PagedPrinter& pages) {
        // The count is read inside the job because it can differ afterwards: three collated copies
        // give 1 in each job, yet the printer is back at 3 when the print is done. The cast is
        // unchecked, so the device must be a QPrinter.
        copiesOfJobs.append(static_cast<QPrinter&>(pages.device()).copyCount());
        pages.printPage(QPageLayout::Landscape, QMarginsF(1, 1, 1, 1),
                        [](QPainter&, const PageArea&) {});
        return QString();
    }));
    // The list holds one entry per job, each equal to copiesPerJob: {3} when not collated, {1, 1,
    // 1} when collated.
    QCOMPARE(copiesOfJobs, QList<int>(jobs, copiesPerJob));
    // The dialog's choice stays for the next print.
    QCOMPARE(service.printer().copyCount(), copies);
    QCOMPARE(service.printer().collateCopies(), collate);
}

QTEST_MAIN(PlannerPrintingTest)
#include "tst_plannerprinting.moc"
