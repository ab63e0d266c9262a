// Printing from the rota window: the options dialog's weeks, the printer (or "No printers
// defined." without one), PDF files read back, the window kept on its week and its navigation
// refused while the pages are made.
#include "rota/popupcalendar.h"
#include "rota/rotaoptionsdialog.h"
#include "rota/rotaprinting.h"
#include "rota/rotawindow.h"
#include "rota/weeklynotespanel.h"

#include "app/actionnotice.h"
#include "app/commandtable.h"
#include "app/printservice.h"
#include "app/progressdialog.h"
#include "config/pickerdialog.h"
#include "data/calendarnames.h"
#include "pdftext.h"
#include "rota/rotaweek.h"
#include "rotafixture.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace Velstrom;
using Velstrom::Testing::RotaFixture;

namespace {

// The window as the frame makes it, with the print service; no printer unless a test makes one.
struct Window
{
    // The service is built from the fixture's prompter, so rota has to be declared before it; the
    // tests then read the service's messages from the fixture.
    Window() : service(rota.app().prompter)
    {
        settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("state.ini")),
                                               QSettings::IniFormat);
        picker = std::make_unique<PickerDialog>(rota.app().database, rota.app().terms, *settings);
        // Reads the flag when the question is put, so a test may set hasPrinter after the window
        // is made; no real printer is looked for.
        service.printerCheck = [this] { return hasPrinter; };
        // Replaces the file dialog: the proposed name is kept for the test and pdfPath is the
        // answer, read at the time of the call and so allowed to be filled in later.
        service.askFileName = [this](QWidget*, const QString& suggested) {
            suggestedName = suggested;
            return pdfPath;
        };
        RotaWindowServices services;
        services.commands = &commands;
        services.progress = &progress;
        services.notice = &notice;
        services.picker = picker.get();
        services.printing = &service;
        window =
            std::make_unique<RotaWindow>(rota.app(), *settings, QStringLiteral("Ward 7"), services);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        RotaWindow* routed = window.get();
        commands.setRoute([routed] { return QList<CommandHandler*>{routed}; });
        QObject::connect(routed, &ChildWindow::commandStateChanged, &commands,
                         &CommandTable::updateState);
        window->restoreState();
        window->goToDate(rota.week().firstDay());
        pdfPath = dir.filePath(QStringLiteral("rota.pdf"));
    }

    // The options dialog answered: the current week, or the weeks between two dates.
    void answerWeeks(const QDate& from = {}, const QDate& to = {})
    {
        // The dates are copied, since the answer is used after this function has returned. With
        // neither date valid the dialog is accepted as it opened, on the current week.
        window->printing()->askWeeks = [from, to](RotaOptionsDialog& dialog) {
            if (from.isValid() || to.isValid()) {
                dialog.weeksButton()->setChecked(true);
                dialog.setFrom(from);
                dialog.setTo(to);
            }
            return true;
        };
    }
    void addStaffTo(const QDate& week)
    {
        RotaWeek other(rota.app(), QStringLiteral("Ward 7"));
        other.showWeek(week);
        QVERIFY(other.addStaff());
    }
    // Reads the file afresh, one string a page, so after a second export it gives the new pages.
    QStringList pdf() const { return Testing::pdfPages(pdfPath); }

    RotaFixture rota;
    QTemporaryDir dir;
    CommandTable commands;
    std::unique_ptr<QSettings> settings;
    ProgressDialog progress;
    RecordingActionNotice notice;
    std::unique_ptr<PickerDialog> picker;
    PrintService service;
    std::unique_ptr<RotaWindow> window;
    bool hasPrinter = false;
    QString pdfPath;
    // Empty until a file name is asked for, which shows whether a run got that far.
    QString suggestedName;
};

} // namespace

class RotaPrintingTest : public QObject
{
    Q_OBJECT

private slots:
    void printingNeedsLinesOnTheWeek();
    void withoutAPrinterOnlyPdf();
    void aRangeIntoOnePdfLeavesTheWindowOnItsWeek();
    void theShownWeekAsTheWindowHasIt();
    void toBeforeFromPrintsNothing();
    void quickPrintOnThePrinter();
    void theOptionsDialogKeepsItsDates();
};

// Unlike the export command, printing depends on the shown week: its commands are off while nobody
// is on it and come on once staff are added, with no other step by the test.
void RotaPrintingTest::printingNeedsLinesOnTheWeek()
{
    Window t;
    const QList<Command> printing{Command::Print, Command::QuickPrint, Command::PrintPreview,
                                  Command::ExportPdf};
    for (Command command : printing)
        QVERIFY(!t.commands.action(command)->isEnabled());
    t.commands.action(Command::AddStaff)->trigger();
    for (Command command : printing)
        QVERIFY(t.commands.action(command)->isEnabled());
    t.window->setView(RotaView::DutyCover);
    for (Command command : printing)
        QVERIFY(t.commands.action(command)->isEnabled());
}

void RotaPrintingTest::withoutAPrinterOnlyPdf()
{
    Window t;
    t.window->addStaff();
    t.answerWeeks();
    t.rota.prompter().clear();
    t.commands.action(Command::Print)->trigger();
    QCOMPARE(t.rota.prompter().texts(), QStringList{QStringLiteral("No printers defined.")});
    t.commands.action(Command::QuickPrint)->trigger();
    // One message more, from Quick Print; the PDF export below leaves the count at two because it
    // needs no printer.
    QCOMPARE(t.rota.prompter().texts().size(), 2);

    t.commands.action(Command::ExportPdf)->trigger();
    QCOMPARE(t.rota.prompter().texts().size(), 2);
    QVERIFY(t.suggestedName.endsWith(QStringLiteral("Ward 7 Week 9-2027.pdf")));
    const QStringList pages = t.pdf();
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages.first().contains(QStringLiteral("Ward 7 Week 9, 2027")));
    QVERIFY(pages.first().contains(QStringLiteral("Priya Sharma")));
    QVERIFY(t.notice.texts().contains(QStringLiteral("Printing...")));
    QVERIFY(!t.notice.isShown());
}

// Weeks 9 and 11 have staff and week 10 has none, so 3 to 16 March touches three weeks but gives
// two pages.
void RotaPrintingTest::aRangeIntoOnePdfLeavesTheWindowOnItsWeek()
{
    Window t;
    t.window->addStaff();
    t.addStaffTo(QDate(2027, 3, 15));
    t.window->goToDate(QDate(2027, 3, 8)); // week 10: nobody on it
    QVERIFY(!t.commands.action(Command::ExportPdf)->isEnabled());
    t.window->goToDate(QDate(2027, 3, 2));
    t.answerWeeks(QDate(2027, 3, 3), QDate(2027, 3, 16));
    // A click on Next Week while the pages are made is refused.
    QTimer::singleShot(0, t.window.get(), [&t] { t.window->nextWeek(); });
    t.rota.prompter().clear();
    t.commands.action(Command::ExportPdf)->trigger();

    QVERIFY(t.suggestedName.endsWith(QStringLiteral("Ward 7 Weeks 9-2027 to 11-2027.pdf")));
    const QStringList pages = t.pdf();
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages.at(0).contains(QStringLiteral("Week 9, 2027")));
    QVERIFY(pages.at(1).contains(QStringLiteral("Week 11, 2027")));
    QCOMPARE(t.rota.prompter().texts(),
             QStringList{QStringLiteral("Wait until printing has finished before changing Rota.")});
    QCOMPARE(t.window->week().week(), 9);
    // The printing state has to be lifted at the end; if it stayed, the step to week 10 below
    // would be refused as well.
    QVERIFY(!t.window->week().isPrinting());
    t.window->nextWeek();
    QCOMPARE(t.window->week().week(), 10);
}

void RotaPrintingTest::theShownWeekAsTheWindowHasIt()
{
    Window t;
    t.window->addStaff();
    t.window->setColumnShown(RotaColumn::kNormalHours, true);
    t.answerWeeks();
    // Notes typed a moment ago print, stored on the way.
    t.window->notesMemo()->setFocus();
    t.window->notesMemo()->setPlainText(QStringLiteral("Fire drill on Thursday"));
    // Nothing in the test saves the note between typing and printing, so the export itself has to
    // store it before the pages are made.
    t.commands.action(Command::ExportPdf)->trigger();
    QVERIFY(t.pdf().value(0).contains(QStringLiteral("Normal Hours")));
    QVERIFY(t.pdf().value(0).contains(QStringLiteral("Fire drill on Thursday")));

    t.window->setView(RotaView::DutyCover);
    t.commands.action(Command::ExportPdf)->trigger();
    // The second export wrote over the same file. value(0) gives an empty string when there is no
    // page, so the check below fails instead of reading past the end of the list.
    const QString cover = t.pdf().value(0);
    QVERIFY(cover.contains(QStringLiteral("Duties")));
    QVERIFY(!cover.contains(QStringLiteral("Normal Hours")));
}

// The dates are checked after the options dialog and before the file name is asked for, so a
// reversed range ends with one message and no file.
void RotaPrintingTest::toBeforeFromPrintsNothing()
{
    Window t;
    t.window->addStaff();
    t.answerWeeks(QDate(2027, 3, 10), QDate(2027, 3, 1));
    t.rota.prompter().clear();
    t.commands.action(Command::ExportPdf)->trigger();
    QCOMPARE(t.rota.prompter().texts(),
             QStringList{QStringLiteral("To date must be after From date.")});
    QVERIFY(t.suggestedName.isEmpty()); // no file was asked for
    QVERIFY(!QFile::exists(t.pdfPath));
}

void RotaPrintingTest::quickPrintOnThePrinter()
{
    Window t;
    t.window->addStaff();
    t.hasPrinter = true;
    int dialogs = 0;
    // Takes the place of the printer dialog and turns the printer to a PDF file, so the printer
    // path runs without paper and its pages can be read back. The counter shows that Quick Print
    // asks once.
    t.service.printerDialog = [&t, &dialogs](QWidget*, QPrinter& printer) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(t.pdfPath);
        return true;
    };
    t.commands.action(Command::QuickPrint)->trigger();
    QCOMPARE(dialogs, 1);
    const QStringList pages = t.pdf();
    QCOMPARE(pages.size(), 1);
    QVERIFY(pages.first().contains(QStringLiteral("Margaret Hollis")));

    // Cancelling the printer dialog prints nothing.
    QFile::remove(t.pdfPath);
    t.service.printerDialog = [](QWidget*, QPrinter&) { return false; };
    t.commands.action(Command::QuickPrint)->trigger();
    QVERIFY(!QFile::exists(t.pdfPath));
}

// The first dialog lives in its own block and is cancelled and destroyed before the second is
// made, so the dates found in the second were kept outside the dialog and despite the cancel.
void RotaPrintingTest::theOptionsDialogKeepsItsDates()
{
    const CalendarNames names;
    {
        RotaOptionsDialog dialog(names, 1, QDate(2027, 3, 3));
        QVERIFY(dialog.currentWeekButton()->isChecked());
        QVERIFY(dialog.fromBox()->text().isEmpty());
        // The calendar button chooses Weeks and opens on today.
        QTimer::singleShot(0, &dialog, [&dialog] {
            QCOMPARE(dialog.calendar()->calendar()->selectedDate(), QDate(2027, 3, 3));
            dialog.calendar()->calendar()->setSelectedDate(QDate(2027, 4, 5));
            dialog.calendar()->accept();
        });
        dialog.toCalendarButton()->click();
        QVERIFY(dialog.weeksButton()->isChecked());
        QCOMPARE(dialog.to(), QDate(2027, 4, 5));
        QCOMPARE(dialog.toBox()->text(), QStringLiteral("5 Apr 2027"));
        dialog.setFrom(QDate(2027, 3, 1));
        dialog.reject();
    }
    RotaOptionsDialog again(names, 1, QDate(2027, 3, 3));
    QCOMPARE(again.from(), QDate(2027, 3, 1));
    QCOMPARE(again.to(), QDate(2027, 4, 5));
    // fromOr gives the dialog's own date when there is one, here 1 March, and its argument only
    // when there is none, 4 January below.
    QCOMPARE(again.fromOr(QDate(2027, 1, 4)), QDate(2027, 3, 1));
    again.setFrom(QDate());
    QCOMPARE(again.fromOr(QDate(2027, 1, 4)), QDate(2027, 1, 4));
}

QTEST_MAIN(RotaPrintingTest)
#include "tst_rotaprinting.moc"
