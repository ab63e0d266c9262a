// Exporting from the rota window: the frame's "&Export Rota..." command, the options dialog's
// output type with its folder and file name, the shown week written as the window has it, and a
// range of weeks with the progress dialog.
#include "rota/exportoutputgroup.h"
#include "rota/rotaexporting.h"
#include "rota/rotaoptionsdialog.h"
#include "rota/rotaweekmodel.h"
#include "rota/rotawindow.h"

#include "app/actionnotice.h"
#include "app/commandtable.h"
#include "app/progresssink.h"
#include "config/pickerdialog.h"
#include "data/calendarnames.h"
#include "rota/rotaweek.h"
#include "rotafixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Velstrom::Testing::RotaFixture;

namespace {

// The rota window with the services it is given, and its dialog answered by the test. A command
// goes from the table through its route to the window; what it did is read from the notice, the
// progress, the last outcome and the files under out.
struct Window
{
    Window()
    {
        settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("state.ini")),
                                               QSettings::IniFormat);
        picker = std::make_unique<PickerDialog>(rota.app().database, rota.app().terms, *settings);
        RotaWindowServices services;
        services.commands = &commands;
        services.progress = &progress;
        services.notice = &notice;
        services.picker = picker.get();
        window =
            std::make_unique<RotaWindow>(rota.app(), *settings, QStringLiteral("Ward 7"), services);
        // The unique_ptr owns the window; with the attribute on, closing it would lead to a second
        // delete.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        RotaWindow* routed = window.get();
        commands.setRoute([routed] { return QList<CommandHandler*>{routed}; });
        // Connected before the state is restored and the date set, so that changes signalled by
        // those calls already reach the actions.
        QObject::connect(routed, &ChildWindow::commandStateChanged, &commands,
                         &CommandTable::updateState);
        window->restoreState();
        window->goToDate(rota.week().firstDay());
    }

    // The options dialog answered: a type, the folder typed, the current week or a range.
    void answer(ExportFormat format, const QDate& from = {}, const QDate& to = {})
    {
        const QString folder = out.path();
        // Everything is captured by value, because the answer is called after this function has
        // returned. It stays in place for later exports until another is set; true accepts the
        // dialog, false cancels it.
        window->exporting()->askWeeks = [=](RotaOptionsDialog& dialog, ExportOutputGroup& output) {
            output.setFormat(format);
            // The folder is typed after the type is chosen: a click on a type refills the boxes
            // from the options, which would overwrite it.
            output.pathBox()->setText(folder);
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
        // A second week object on the same data adds the staff, so the window stays on the week it
        // shows.
        RotaWeek other(rota.app(), QStringLiteral("Ward 7"));
        other.showWeek(week);
        QVERIFY(other.addStaff());
    }
    QString file(const QString& name) const
    {
        // A file that cannot be opened reads as an empty string, so a contains() check on a
        // missing export fails.
        QFile f(out.filePath(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Members are destroyed from the bottom up: the window goes first, while the picker, notice,
    // progress and commands it was given pointers to still exist, and the fixture goes last.
    RotaFixture rota;
    QTemporaryDir dir;
    // Kept apart from dir, which holds the settings file, so that a test can require this folder
    // to be empty.
    QTemporaryDir out;
    CommandTable commands;
    std::unique_ptr<QSettings> settings;
    HeadlessProgress progress;
    RecordingActionNotice notice;
    std::unique_ptr<PickerDialog> picker;
    std::unique_ptr<RotaWindow> window;
};

} // namespace

class RotaExportingTest : public QObject
{
    Q_OBJECT

private slots:
    void outputTypeRefillsTheBoxes();
    void theShownWeekAsTheWindowHasIt();
    void aRangeWithProgressLeavesTheWindowOnItsWeek();
    void problemsAreSaid();
};

// The group is tested without a window. Only the CSV folder and name are set beforehand, so the
// names expected for the other types are the defaults.
void RotaExportingTest::outputTypeRefillsTheBoxes()
{
    RotaFixture t;
    t.setOption(QStringLiteral("EXP1"), QStringLiteral("./Payroll"));
    t.setOption(QStringLiteral("EXP3"), QStringLiteral("Pay [WEEKNO].csv"));
    const CalendarNames names(&t.app().options);
    RotaOptionsDialog dialog(names, 1, QDate(2027, 3, 3));
    auto* output = new ExportOutputGroup(t.app(), &dialog);
    dialog.addGroup(output);

    QCOMPARE(output->format(), ExportFormat::Html);
    QCOMPARE(output->pathBox()->text(), QStringLiteral(".\\Export"));
    QCOMPARE(output->fileNameBox()->text(), QStringLiteral("Week [WEEKNO]-[YEAR].HTM"));
    output->formatButton(ExportFormat::Csv)->click();
    QCOMPARE(output->pathBox()->text(), QStringLiteral("./Payroll"));
    QCOMPARE(output->fileNameBox()->text(), QStringLiteral("Pay [WEEKNO].csv"));
    output->formatButton(ExportFormat::Calendar)->click();
    QCOMPARE(output->fileNameBox()->text(), QStringLiteral("[FIRSTNAME] [LASTNAME].ics"));
    output->formatButton(ExportFormat::Text)->click();
    QCOMPARE(output->fileNameBox()->text(), QStringLiteral("Week [WEEKNO]-[YEAR].TXT"));
    // What is typed serves one export; the options stay.
    output->fileNameBox()->setText(QStringLiteral("typed.txt"));
    output->formatButton(ExportFormat::Csv)->click();
    QCOMPARE(output->fileNameBox()->text(), QStringLiteral("Pay [WEEKNO].csv"));
    // The fallback given here is empty, so the name has to come from the options.
    QCOMPARE(t.app().options.getOption(QStringLiteral("EXP6"), QString()),
             QStringLiteral("Week [WEEKNO]-[YEAR].TXT"));
}

void RotaExportingTest::theShownWeekAsTheWindowHasIt()
{
    Window t;
    RotaWindow& w = *t.window;
    QAction* exportRota = t.commands.action(Command::ExportRota);
    QVERIFY(exportRota->isEnabled()); // a range may hold weeks with staff
    w.addStaff();
    t.rota.setCells(QStringLiteral("p_priya"),
                    {{QStringLiteral("BriefNote"), QStringLiteral("Mentor")},
                     {QStringLiteral("ShiftName"), QStringLiteral("Mentoring")}});
    // setCells writes past the window, which has to load the week again before it can show or
    // export the new texts.
    w.showWeek();
    w.setColumnShown(RotaColumn::kComment, true);
    w.model()->orderBy(RotaColumn::kAssignment);
    t.answer(ExportFormat::Html);

    exportRota->trigger();

    QCOMPARE(t.notice.texts().last(), QStringLiteral("Exporting..."));
    QVERIFY(!t.notice.isShown());
    QCOMPARE(w.exporting()->lastOutcome().written.size(), 2);
    const QString page = t.file(QStringLiteral("Week 9-2027.HTM"));
    QVERIFY(page.contains(QLatin1String("<b>Comment</b>")));
    // The closing tag makes the match exact: the shift name Mentoring also begins with Mentor, but
    // no tag follows at that point.
    QVERIFY(page.contains(QLatin1String(">Mentor</font>")));
    // The lines in the window's order: by assignment, Priya (the only one with one) last.
    QStringList shownOrder;
    for (int line = 0; line < w.model()->rowCount(); ++line)
        shownOrder.append(w.model()->index(line, RotaColumn::kName).data().toString());
    QCOMPARE(shownOrder.last(), QStringLiteral("Priya Sharma"));
    qsizetype at = 0;
    for (const QString& name : std::as_const(shownOrder)) {
        // The search starts where the previous name was found, so a name that stands only earlier
        // on the page gives -1 and fails. This proves the order and not just the presence.
        at = page.indexOf(QLatin1Char('>') + name + QLatin1Char('<'), at);
        QVERIFY2(at > 0, qPrintable(name));
    }
    QVERIFY(QFile::exists(t.out.filePath(QStringLiteral("index.htm"))));

    // The same week as comma-separated text: every column, whatever the window hides.
    w.setColumnShown(RotaColumn::kComment, false);
    t.answer(ExportFormat::Csv);
    exportRota->trigger();
    QVERIFY(t.file(QStringLiteral("Week 9-2027.CSV")).contains(QLatin1String("\"Mentor\"")));
}

void RotaExportingTest::aRangeWithProgressLeavesTheWindowOnItsWeek()
{
    Window t;
    RotaWindow& w = *t.window;
    w.addStaff();
    t.addStaffTo(QDate(2027, 3, 8));
    t.addStaffTo(QDate(2027, 3, 15));
    // Wednesday of week 10 to Tuesday of week 11: both ends fall inside a week, and the weeks
    // holding them are both written. Week 9 has staff too but lies outside the range, so two files
    // are expected, not three.
    t.answer(ExportFormat::Text, QDate(2027, 3, 10), QDate(2027, 3, 16));

    t.commands.run(Command::ExportRota);

    const ExportOutcome& outcome = w.exporting()->lastOutcome();
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    QCOMPARE(outcome.written.size(), 2);
    QVERIFY(QFile::exists(t.out.filePath(QStringLiteral("Week 10-2027.TXT"))));
    QVERIFY(QFile::exists(t.out.filePath(QStringLiteral("Week 11-2027.TXT"))));
    QCOMPARE(t.progress.maximum(), 2);
    QCOMPARE(t.progress.position(), 2);
    QVERIFY(!t.progress.isShown());
    QCOMPARE(w.week().firstDay(), QDate(2027, 3, 1));
}

void RotaExportingTest::problemsAreSaid()
{
    Window t;
    RotaWindow& w = *t.window;
    w.addStaff();
    t.rota.prompter().clear();
    t.answer(ExportFormat::Csv, QDate(2027, 3, 10), QDate(2027, 3, 1));
    t.commands.run(Command::ExportRota);
    QCOMPARE(t.rota.prompter().texts(), QStringList({u"To date must be after From date."_s}));
    QVERIFY(!t.notice.texts().contains(QStringLiteral("Exporting...")));

    t.rota.prompter().clear();
    const QString missing = t.out.filePath(QStringLiteral("gone"));
    // Only the folder is changed. The type is HTML again, although the refused export before this
    // chose CSV, which is why the message names a .HTM file.
    w.exporting()->askWeeks = [missing](RotaOptionsDialog&, ExportOutputGroup& output) {
        output.pathBox()->setText(missing);
        return true;
    };
    t.commands.run(Command::ExportRota);
    QCOMPARE(t.rota.prompter().texts(),
             QStringList(
                 {QStringLiteral("Error opening output file: %1/Week 9-2027.HTM").arg(missing)}));
    // This also shows that the missing folder was not created on the way, as it would be an entry
    // here.
    QVERIFY(QDir(t.out.path()).isEmpty());

    // Cancel writes nothing.
    w.exporting()->askWeeks = [](RotaOptionsDialog&, ExportOutputGroup&) { return false; };
    t.commands.run(Command::ExportRota);
    QVERIFY(QDir(t.out.path()).isEmpty());
}

QTEST_MAIN(RotaExportingTest)
#include "tst_rotaexporting.moc"
