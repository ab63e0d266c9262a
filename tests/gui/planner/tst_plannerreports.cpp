// The property window's pages opened from a year planner on the sample ward: who is away on the
// selected days, a person's standard days with their total and the date fields' rules, the
// national holidays written at once and shown on the chart after, and the selected days edited
// one at a time.
#include "planner/yearchart.h"
#include "planner/yearplannerwindow.h"

#include "app/commandtable.h"
#include "app/framewindow.h"
#include "config/availabilitypage.h"
#include "config/colorbutton.h"
#include "config/nationalholidayspage.h"
#include "config/plannerdayspage.h"
#include "config/propertywindow.h"
#include "config/reportdateedit.h"
#include "config/standarddaychooser.h"
#include "config/standarddaysummarypage.h"
#include "rota/rotawindow.h"
#include "framefixture.h"
#include "rotafixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace Velstrom;
using Velstrom::Testing::RotaFixture;

namespace {

// The colour a chart cell shows once the National Holiday standard day reaches it; the same cell
// is 0 before.
constexpr int kNationalColour = 16711680;

// Runs the answer once the property window is up, then closes it as Cancel does.
void whenPropertiesShow(const std::function<void(PropertyWindow*)>& answer)
{
    // This has to be set up before the command runs: the command blocks while its modal window is
    // open, and the timer fires from that window's event loop.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        // With no modal window, or one of another type, the cast gives null and the next tick
        // tries again.
        auto* window = qobject_cast<PropertyWindow*>(QApplication::activeModalWidget());
        if (!window)
            return;
        // Stopped before the answer runs, because the answer may process events and a second tick
        // would then answer twice. Deletion is deferred because this code is still running inside
        // the timer's own signal.
        timer->stop();
        timer->deleteLater();
        answer(window);
        // An answer may have closed the window itself with ok(). Otherwise it is rejected here,
        // also after a failed check, which leaves only the answer; without this the command would
        // not return.
        if (window->isVisible())
            window->reject();
    });
    timer->start();
}

// Gives each top-level row as "first|second". A row with an empty first column therefore starts
// with the bar, as in "|Thomas Reilly - Holiday".
QStringList rows(QTreeWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.append(list->topLevelItem(i)->text(0) + QLatin1Char('|') +
                     list->topLevelItem(i)->text(1));
    return texts;
}

// Fills the three fields as typing would. The month counts from 1 and the box from 0, so February
// is index 1. QLineEdit::setText does not emit editingFinished, so it is emitted by hand, and
// last, when all three parts are in place.
void setDate(ReportDateEdit* date, const QString& day, int month, const QString& year)
{
    date->dayField()->setText(day);
    date->monthField()->setCurrentIndex(month - 1);
    date->yearField()->setText(year);
    emit date->yearField()->editingFinished();
}

struct Frame : Testing::FrameFixture
{
    // A null owner opens the department's own planner. This function hides the one in the base, so
    // the call has to name FrameFixture.
    YearPlannerWindow* openPlanner(const char* owner, int year = 2027)
    {
        return FrameFixture::openPlanner(owner ? key(owner) : QString(), year);
    }
    void click(YearPlannerWindow* planner, int month, int day, Qt::KeyboardModifiers modifiers = {})
    {
        YearChart* chart = planner->chart();
        QTest::mouseClick(chart, Qt::LeftButton, modifiers, chart->dayRect(month, day).center());
    }
    QString key(const char* name) const { return rota.key(QLatin1String(name)); }
    // "dept" is no sample key but stands for the department's reference; other names are looked up
    // as keys. The result is empty when the day has no row, so a test may dereference it only
    // where a row must exist.
    std::optional<Record> day(const char* owner, const QDate& date)
    {
        const QString ref = QLatin1String(owner) == QLatin1String("dept")
                                ? rota.week().departmentRef()
                                : key(owner);
        return rota.week().planner().dayRow(ref, date);
    }
    QStringList texts() { return rota.prompter().texts(); }
};

} // namespace

class PlannerReportsTest : public QObject
{
    Q_OBJECT

private slots:
    void availabilityOfTheSelectedDays();
    void standardDaySummaryWithItsDateFields();
    void nationalHolidaysWrittenAtOnce();
    void selectedDaysEditedOneAtATime();
};

void PlannerReportsTest::availabilityOfTheSelectedDays()
{
    Frame t;
    YearPlannerWindow* planner = t.openPlanner("p_thomas");
    QVERIFY(planner);
    // Without a selection only the reports that need none are on.
    QVERIFY(!t.enabled(Command::AvailabilitySummary));
    QVERIFY(!t.enabled(Command::Properties));
    QVERIFY(t.enabled(Command::StandardDaySummary));
    QVERIFY(t.enabled(Command::NationalHolidays));

    planner->planner().applyStandardDay({{3, 5}}, t.key("sd_holiday").toLongLong());
    // Aisha gets her colour on the day of Thomas's holiday, so she would be listed under Mar 05 if
    // a colour counted as absence. selectOwner then returns the window to Thomas.
    planner->planner().setOwner(t.key("p_aisha"));
    planner->planner().applyColour({{3, 5}}, 255); // a colour alone is no absence
    planner->selectOwner(t.key("p_thomas"));
    // December is clicked before March, so the report below shows date order rather than click
    // order.
    t.click(planner, 12, 31);
    t.click(planner, 3, 5, Qt::ControlModifier);
    QVERIFY(t.enabled(Command::AvailabilitySummary));

    // The answer runs inside commands().run(), which returns only after the window has closed, so
    // its references to these locals stay valid. The flag catches a command that opens no window,
    // since the checks in the answer would then never run.
    bool shown = false;
    whenPropertiesShow([&](PropertyWindow* window) {
        shown = true;
        QCOMPARE(window->heading(), QStringLiteral("Ward 7 - 2027    Availability Summary Report"));
        QCOMPARE(window->pages()->count(), 1);
        QCOMPARE(window->pages()->tabText(0), QStringLiteral("Availability"));
        QVERIFY(!window->newButton()->isVisible());
        auto* page = qobject_cast<AvailabilityPage*>(window->currentPage());
        QVERIFY(page);
        // Each selected day has a row with its weekday, followed by rows for the people away. Dec
        // 31 keeps its row although nobody is away.
        QCOMPARE(rows(page->report()), (QStringList{QStringLiteral("Mar 05|Friday"),
                                                    QStringLiteral("|Thomas Reilly - Holiday"),
                                                    QStringLiteral("Dec 31|Friday")}));
        QCOMPARE(page->report()->currentItem(), page->report()->topLevelItem(0));
        QCOMPARE(window->focusWidget(), page->report());
    });
    t.frame->commands().run(Command::AvailabilitySummary);
    QVERIFY(shown);
}

void PlannerReportsTest::standardDaySummaryWithItsDateFields()
{
    Frame t;
    YearPlannerWindow* planner = t.openPlanner("p_thomas", 2004);
    QVERIFY(planner);
    const qint64 holiday = t.key("sd_holiday").toLongLong();
    // The dates are placed around the end of February in a leap year: the 27th falls before a
    // range ending on the 29th, 1 March just after it, and 2 April well outside.
    planner->planner().applyStandardDay({{2, 27}, {3, 1}, {4, 2}}, holiday);
    // Only the afternoon is taken off. The day keeps its standard day, and the report shows it as
    // Holiday(AM), worth half a day.
    PlannerDayEdit morning;
    morning.pm = false;
    planner->planner().editDays({{3, 1}}, morning);

    bool shown = false;
    whenPropertiesShow([&](PropertyWindow* window) {
        shown = true;
        QCOMPARE(window->heading(), QStringLiteral("Ward 7 - Standard Day Summary Report"));
        auto* page = qobject_cast<StandardDaySummaryPage*>(window->currentPage());
        QVERIFY(page);
        QCOMPARE(page->person()->currentText(), QStringLiteral("Thomas Reilly"));
        QCOMPARE(page->person()->itemText(0), QStringLiteral("Aisha Begum")); // no department
        QCOMPARE(window->focusWidget(), page->runButton());
        // The range starts as the whole of the planner's year, 2004 here.
        QCOMPARE(page->startDate()->date(), QDate(2004, 1, 1));
        QCOMPARE(page->endDate()->date(), QDate(2004, 12, 31));

        QTest::mouseClick(page->runButton(), Qt::LeftButton);
        QCOMPARE(t.texts().last(), QStringLiteral("Select Standard Day to report on."));
        page->standardDay()->menu()->actions().at(0)->trigger(); // Holiday
        QCOMPARE(page->standardDay()->field()->text(), QStringLiteral("Holiday"));

        // 31 February 2004 is the 29th; a day that is not a number is no date.
        setDate(page->endDate(), QStringLiteral("31"), 2, QStringLiteral("2004"));
        QCOMPARE(page->endDate()->dayField()->text(), QStringLiteral("29"));
        setDate(page->startDate(), QStringLiteral("x"), 1, QStringLiteral("2004"));
        QCOMPARE(t.texts().last(), QStringLiteral("Invalid Date"));
        // With an invalid start date the run lists nothing, although a standard day is now chosen.
        QTest::mouseClick(page->runButton(), Qt::LeftButton);
        QCOMPARE(page->report()->topLevelItemCount(), 0);
        // An empty day, unlike "x", is accepted and becomes the 1st, which makes the range valid
        // again.
        setDate(page->startDate(), QString(), 1, QStringLiteral("2004"));
        QCOMPARE(page->startDate()->dayField()->text(), QStringLiteral("1"));

        QTest::mouseClick(page->runButton(), Qt::LeftButton);
        // The range is now 1 January to 29 February, so only the first of the three days is in it.
        QCOMPARE(rows(page->report()), QStringList{QStringLiteral("Feb 27 2004|Holiday")});
        QCOMPARE(page->total()->text(), QStringLiteral("Total Days:1"));
        setDate(page->endDate(), QStringLiteral("31"), 12, QStringLiteral("2004"));
        QTest::mouseClick(page->runButton(), Qt::LeftButton);
        QCOMPARE(rows(page->report()), (QStringList{QStringLiteral("Feb 27 2004|Holiday"),
                                                    QStringLiteral("Mar 1 2004|Holiday(AM)"),
                                                    QStringLiteral("Apr 2 2004|Holiday")}));
        // Two whole days and one morning: 1 + 0.5 + 1 = 2.5.
        QCOMPARE(page->total()->text(), QStringLiteral("Total Days:2.5"));
    });
    t.frame->commands().run(Command::StandardDaySummary);
    QVERIFY(shown);
}

void PlannerReportsTest::nationalHolidaysWrittenAtOnce()
{
    Frame t;
    YearPlannerWindow* planner = t.openPlanner("p_thomas", 2030);
    QVERIFY(planner);
    // The click gives the page its starting date, checked below. The cell has no colour yet, so
    // the one found at the end must come from the page.
    t.click(planner, 12, 26);
    QCOMPARE(planner->chart()->cell(12, 26).colour, 0);

    bool shown = false;
    whenPropertiesShow([&](PropertyWindow* window) {
        shown = true;
        QCOMPARE(window->heading(), QStringLiteral("Ward 7 - National Holidays"));
        auto* page = qobject_cast<NationalHolidaysPage*>(window->currentPage());
        QVERIFY(page);
        QCOMPARE(page->standardDay()->field()->text(), QStringLiteral("National Holiday"));
        QCOMPARE(page->date()->date(), QDate(2030, 12, 26)); // the planner's selected day
        QVERIFY(!page->deleteButton()->isEnabled());
        QCOMPARE(page->list()->topLevelItemCount(), 0);

        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        QCOMPARE(rows(page->list()), QStringList{QStringLiteral("Dec 26 2030|National Holiday")});
        // Read while the window is still open: Add writes at once and does not wait for OK. The
        // row belongs to the department and carries Cascade, which is how the holiday reaches
        // Thomas's planner.
        QVERIFY(t.day("dept", QDate(2030, 12, 26))->flag(QStringLiteral("Cascade")));

        setDate(page->date(), QStringLiteral("25"), 12, QStringLiteral("2030"));
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        QCOMPARE(page->list()->topLevelItemCount(), 2);
        // A year without holidays shows an empty list.
        setDate(page->date(), QStringLiteral("1"), 1, QStringLiteral("2031"));
        QCOMPARE(page->list()->topLevelItemCount(), 0);
        // Any date in 2030 brings that year's two holidays back into the list.
        setDate(page->date(), QStringLiteral("1"), 1, QStringLiteral("2030"));

        page->list()->setFocus();
        // The list is in date order, not in the order of adding: the first row is the 25th,
        // although it was added second, so the 26th is the one that stays.
        page->list()->setCurrentItem(page->list()->topLevelItem(0));
        QVERIFY(page->deleteButton()->isEnabled());
        QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
        QCOMPARE(rows(page->list()), QStringList{QStringLiteral("Dec 26 2030|National Holiday")});
        QVERIFY(!t.day("dept", QDate(2030, 12, 25)));

        // This leaves no standard day chosen, so Add answers with the message instead of writing a
        // row.
        page->standardDay()->choose(0);
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        QCOMPARE(t.texts().last(), QStringLiteral("Select Standard Day to cascade to everyone."));
    });
    t.frame->commands().run(Command::NationalHolidays);
    QVERIFY(shown);
    // Closed with Cancel, and still the day stays, and the planner shows it.
    QCOMPARE(planner->chart()->cell(12, 26).colour, kNationalColour);
}

void PlannerReportsTest::selectedDaysEditedOneAtATime()
{
    Frame t;
    // No owner means the department's planner, and the cascade box checked below depends on that.
    YearPlannerWindow* planner = t.openPlanner(nullptr, 2030);
    QVERIFY(planner);
    planner->planner().applyStandardDay({{6, 1}}, t.key("sd_training").toLongLong());
    // The day was written directly to the planner's data and not through the window, so the chart
    // is reloaded by hand.
    planner->reloadChart();
    t.click(planner, 6, 1);
    t.click(planner, 6, 2, Qt::ShiftModifier);
    QVERIFY(t.enabled(Command::Properties));

    bool shown = false;
    whenPropertiesShow([&](PropertyWindow* window) {
        shown = true;
        auto* page = qobject_cast<PlannerDaysPage*>(window->currentPage());
        QVERIFY(page);
        QCOMPARE(window->pages()->tabText(0), QStringLiteral("Set Days"));
        QCOMPARE(page->days()->count(), 2);
        QCOMPARE(page->days()->item(0)->text(), QStringLiteral("Jun 01"));
        QCOMPARE(page->standardDay()->field()->text(), QStringLiteral("Training"));
        QVERIFY(page->cascade()->isVisibleTo(page)); // the department's own planner
        // The half-day box is on because this day has a standard day, Training; compare the second
        // day below, which has none.
        QVERIFY(page->am()->isEnabled());

        // Protect and cascade the first day, then choose the second: asked, saved (Yes).
        page->protect()->click();
        page->cascade()->click();
        page->days()->setCurrentRow(1);
        QCOMPARE(t.texts().last(), QStringLiteral("Save Current Record?"));
        // The window is still open, so these flags show that changing the row saved the first day,
        // not OK.
        QVERIFY(t.day("dept", QDate(2030, 6, 1))->flag(QStringLiteral("Protected")));
        QVERIFY(t.day("dept", QDate(2030, 6, 1))->flag(QStringLiteral("Cascade")));

        // The second day has nothing: no flag means anything until it has a colour.
        QCOMPARE(page->currentDay(), (ChartDay{6, 2}));
        QVERIFY(!page->am()->isEnabled());
        QVERIFY(!page->protect()->isEnabled());
        // Swatches count from 0, so this is palette entry 3, compared again at the end. A colour
        // alone turns Protect on but leaves AM off, which needs a standard day.
        page->colour()->findChild<QToolButton*>(QStringLiteral("swatch3"))->click();
        QVERIFY(page->protect()->isEnabled());
        QVERIFY(!page->am()->isEnabled());
        page->available()->click();
        // OK stores the second day, which had no row until now, so the dereference after the
        // command relies on it.
        window->ok();
    });
    t.frame->commands().run(Command::Properties);
    QVERIFY(shown);
    const Record second = *t.day("dept", QDate(2030, 6, 2));
    QCOMPARE(second.integer(QStringLiteral("Color")), ColorButton::palette().at(3));
    QVERIFY(second.flag(QStringLiteral("Available")));
    QCOMPARE(second.text(QStringLiteral("StandardDay")), QString());
    // The planner shows what the page wrote.
    QCOMPARE(planner->chart()->cell(6, 2).colour, ColorButton::palette().at(3));
}

QTEST_MAIN(PlannerReportsTest)
#include "tst_plannerreports.moc"
