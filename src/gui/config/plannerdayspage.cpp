/*
 * Edits the planner properties of the days selected on a year chart, one day at a time. Loading
 * sets up a YearPlanner for the owner, keeps the selected days that exist in the year and shows
 * the first. Choosing another day first asks the window's leave check, then fills the controls
 * from the planner; commit writes the shown day back. m_shownStandardDay and m_shownColour hold
 * the current choice, and the two exclude each other as user input: picking a colour removes the
 * standard day, and picking a standard day brings its own colour.
 */
#include "plannerdayspage.h"

#include "app/appcontext.h"
#include "config/colorbutton.h"
#include "config/propertywindow.h"
#include "config/standarddaychooser.h"
#include "data/calendarnames.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Velstrom {

namespace {

// Stands for no colour in m_shownColour.
constexpr int kBlack = 0;

} // namespace

PlannerDaysPage::PlannerDaysPage(PropertyWindow& host)
    : PropertyPage(host, PageId::PlannerDays), m_days(new QListWidget(this))
{
    m_days->setObjectName(QStringLiteral("selectedDays"));
    m_days->setMaximumWidth(110);
    QTabWidget* tabs = makeSubPages();
    auto* details = new QWidget(tabs);
    m_standardDay = new StandardDayChooser(host.app(), details);
    m_standardDay->setObjectName(QStringLiteral("StandardDay"));
    m_colour = new ColorButton(details);
    m_colour->setObjectName(QStringLiteral("Color"));
    m_am = new QCheckBox(tr("Count First Half"), details);
    m_am->setObjectName(QStringLiteral("AM"));
    m_pm = new QCheckBox(tr("Count Second Half"), details);
    m_pm->setObjectName(QStringLiteral("PM"));
    m_available = new QCheckBox(tr("Available"), details);
    m_available->setObjectName(QStringLiteral("Available"));
    m_protected = new QCheckBox(tr("Protected "), details);
    m_protected->setObjectName(QStringLiteral("Protected"));
    m_cascade = new QCheckBox(tr("Cascade to all staff"), details);
    m_cascade->setObjectName(QStringLiteral("Cascade"));
    m_notes = new QPlainTextEdit(details);
    m_notes->setObjectName(QStringLiteral("NOTES"));
    m_notes->setTabChangesFocus(true);
    auto* note = new QLabel(tr("'Available' Days are flagged available on Rota. "
                               "'Protected' Days must be unprotected to overwrite."),
                            details);
    note->setObjectName(QStringLiteral("plannerDaysNote"));
    note->setWordWrap(true);

    auto* form = new QFormLayout(details);
    form->addRow(tr("Standard Day"), m_standardDay);
    form->addRow(tr("Color"), m_colour);
    for (QCheckBox* box : {m_am, m_pm, m_available, m_protected, m_cascade})
        form->addRow(QString(), box);
    form->addRow(tr("Notes"), m_notes);
    form->addRow(note);
    tabs->addTab(details, tr("Details"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_days);
    layout->addWidget(tabs, 1);

    connect(m_days, &QListWidget::currentRowChanged, this, &PlannerDaysPage::dayChosen);
    connect(m_standardDay, &StandardDayChooser::chosenChanged, this,
            &PlannerDaysPage::standardDayChosen);
    connect(m_colour, &ColorButton::colorChosen, this, &PlannerDaysPage::colourChosen);
    watchEdits();
    // Connected after standardDayChosen because Qt calls slots in the order of connection: the
    // page's own values are up to date when the edit is reported.
    connect(m_standardDay, &StandardDayChooser::chosenChanged, this, &PlannerDaysPage::reportEdit);
}

PlannerDaysPage::~PlannerDaysPage() = default;

QString PlannerDaysPage::caption() const
{
    return tr("Set Days");
}

// Returns false when the planner is not valid, the owner cannot be set or no selected day exists
// in the year.
bool PlannerDaysPage::load(const QString& ownerRef, int year, const QList<ChartDay>& selection)
{
    m_planner = std::make_unique<YearPlanner>(app(), host().departmentName());
    if (!m_planner->isValid() || !m_planner->setOwner(ownerRef))
        return false;
    m_planner->setYear(year);
    m_selection.clear();
    // A day missing from the year is dropped, such as 29 February in 2023. The list widget is
    // filled from m_selection in the same order, so a row number is also an index into it.
    for (const ChartDay& day : selection)
        if (day.date(year).isValid())
            m_selection.append(day);
    m_cascade->setVisible(m_planner->isDepartmentPlanner());
    m_standardDay->load(host().departmentRef());
    const CalendarNames names(&app().options);
    {
        // Blocked so that rebuilding the list is not taken for the user choosing a day, which
        // would bring up the leave check.
        const QSignalBlocker blocker(m_days);
        m_days->clear();
        // The day is padded to two digits: day 5 under the short month name Mar reads Mar 05.
        for (const ChartDay& day : std::as_const(m_selection))
            m_days->addItem(tr("%1 %2")
                                .arg(names.shortMonthName(day.month))
                                .arg(day.day, 2, 10, QLatin1Char('0')));
    }
    // Cleared before the early return, so with nothing to show commit and cancelEdits do nothing.
    m_day = {};
    if (m_selection.isEmpty())
        return false;
    showDay(0);
    return true;
}

void PlannerDaysPage::dayChosen(int row)
{
    // The day already shown is ignored, so clicking it again neither runs the leave check nor
    // discards edits.
    if (row < 0 || row >= m_selection.size() || m_selection.at(row) == m_day)
        return;
    // When the check refuses, the highlight goes back to the day whose values are still in the
    // controls. Signals are blocked so that this does not count as another choice.
    if (!host().leaveCheck()) {
        const QSignalBlocker blocker(m_days);
        m_days->setCurrentRow(int(m_selection.indexOf(m_day)));
        return;
    }
    showDay(row);
    // Comes after showDay, so the newly shown day starts out unmodified.
    host().setModified(false);
}

void PlannerDaysPage::showDay(int index)
{
    if (!m_planner || index < 0 || index >= m_selection.size())
        return;
    m_day = m_selection.at(index);
    {
        const QSignalBlocker blocker(m_days);
        m_days->setCurrentRow(index);
    }
    const PlannerDayEdit values = m_planner->dayProperties(m_day);
    const FillingGuard filling(m_filling);
    // Values the planner does not give fall back to no standard day, no colour, both halves
    // counted and the other flags off.
    m_shownStandardDay = values.standardDay.value_or(0);
    m_shownColour = values.colour.value_or(0);
    {
        // A chosenChanged from here would run standardDayChosen and replace the day's stored
        // colour with the standard day's own.
        const QSignalBlocker blocker(m_standardDay);
        m_standardDay->choose(m_shownStandardDay);
    }
    m_colour->setValue(m_shownColour);
    m_am->setChecked(values.am.value_or(true));
    m_pm->setChecked(values.pm.value_or(true));
    m_available->setChecked(values.available.value_or(false));
    m_protected->setChecked(values.protect.value_or(false));
    m_cascade->setChecked(values.cascade.value_or(false));
    m_notes->setPlainText(values.notes.value_or(QString()));
    updateChecks();
}

void PlannerDaysPage::standardDayChosen(qint64 standardDay)
{
    m_shownStandardDay = standardDay;
    m_shownColour = app().lookups.standardDayColor(standardDay);
    m_colour->setValue(m_shownColour);
    updateChecks();
}

void PlannerDaysPage::colourChosen(int colour)
{
    // Black and white take the colour off; any colour takes the standard day off.
    m_shownColour = colour == YearPlanner::kWhite ? kBlack : colour;
    // The standard day goes without a signal; standardDayChosen(0) would otherwise overwrite the
    // colour just picked.
    m_shownStandardDay = 0;
    {
        const QSignalBlocker blocker(m_standardDay);
        m_standardDay->choose(0);
    }
    m_colour->setValue(m_shownColour);
    updateChecks();
}

void PlannerDaysPage::updateChecks()
{
    // The half-day counts mean something only on a standard day; the other flags on any day
    // that shows a colour.
    const bool hasStandardDay = m_shownStandardDay != 0;
    // With neither standard day nor colour all five boxes are off. With a colour of 255 alone, the
    // two halves stay off and the other three are on.
    const bool coloured = hasStandardDay || m_shownColour != kBlack;
    m_am->setEnabled(hasStandardDay);
    m_pm->setEnabled(hasStandardDay);
    m_available->setEnabled(coloured);
    m_protected->setEnabled(coloured);
    m_cascade->setEnabled(coloured);
}

SaveResult PlannerDaysPage::commit(bool modified)
{
    // Nothing is written for an unmodified page or before a day has been shown.
    if (!modified || !m_planner || m_day.isNull())
        return SaveResult::ok();
    PlannerDayEdit edit;
    edit.standardDay = m_shownStandardDay;
    // The colour is sent only when there is no standard day; otherwise it stays unset in the edit.
    if (m_shownStandardDay == 0)
        edit.colour = m_shownColour;
    // A disabled box keeps its check mark, and that state is sent as well.
    edit.am = m_am->isChecked();
    edit.pm = m_pm->isChecked();
    edit.available = m_available->isChecked();
    edit.protect = m_protected->isChecked();
    // In a person's planner the cascade box is hidden, so its value is left unset and not sent as
    // off.
    if (m_planner->isDepartmentPlanner())
        edit.cascade = m_cascade->isChecked();
    edit.notes = m_notes->toPlainText();
    // Only the day shown is written, not the whole selection; the other days are saved when they
    // are shown and edited in turn.
    if (!m_planner->editDays({m_day}, edit).ok)
        return SaveResult::refused(tr("The day could not be saved."));
    return SaveResult::ok();
}

void PlannerDaysPage::cancelEdits()
{
    // Fills the controls from the planner again, which drops whatever was typed since the day was
    // shown.
    if (m_planner && !m_day.isNull())
        showDay(int(m_selection.indexOf(m_day)));
}

} // namespace Velstrom
