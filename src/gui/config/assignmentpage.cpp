/*
 * Edits one shift on three sub-pages: its details, the duty of each day, and the way it is
 * allocated automatically. startNew() or load() puts a record in m_record, and show() fills the
 * controls from it. The allocation controls work differently from the rest: user actions change
 * m_choices, and showChoices() redraws the controls whose contents depend on one another. commit()
 * hands m_record, the typed values and m_choices to AssignmentRecords together. Programmatic
 * filling runs under a guard or with signals blocked, and handlers that set day or hour controls
 * themselves call reportEdit().
 */
#include "assignmentpage.h"

#include "app/appcontext.h"
#include "config/propertywindow.h"
#include "data/assignmentrecords.h"
#include "data/calendarnames.h"
#include "data/formats.h"
#include "data/table.h"
#include "rota/calendar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Velstrom {

namespace {

using Rule = AllocationRule;

// The position is 1 to 7 within the rota week, not a fixed weekday. captionDays() supplies the
// weekday that each position stands for.
QString workingDayField(int position)
{
    return QStringLiteral("WD_") + dayFieldPrefix(position);
}

QString dutyField(int position)
{
    return dayField(position, QStringLiteral("Shift"));
}

} // namespace

AssignmentPage::AssignmentPage(PropertyWindow& host) : PropertyPage(host, PageId::Assignments)
{
    const TableDef& table = Schema::shifts();
    QTabWidget* tabs = makeSubPages();

    // ---- Details
    auto* details = new QWidget(tabs);
    auto* form = new QFormLayout(details);
    m_name = lineEdit(table, QStringLiteral("ShiftName"));
    form->addRow(tr("Shift Name"), m_name);
    form->addRow(tr("Abbreviation"), lineEdit(table, QStringLiteral("ShiftABBR")));
    form->addRow(tr("Shift Description"), notesEdit(QStringLiteral("Notes")));
    const QList<std::pair<QString, QString>> flags = {
        {tr("Use this shift as default"), QStringLiteral("DefaultShift")},
        {tr("Disable Auto Allocate for this shift"), QStringLiteral("ShiftDisabled")},
        {tr("Do not display Shift name on Rota"), QStringLiteral("NoNameOnRota")}};
    for (const auto& [caption, field] : flags) {
        auto* box = new QCheckBox(caption, details);
        bind(box, field);
        form->addRow(QString(), box);
    }
    auto* note = new QLabel(tr("The DEFAULT shift is used only to fill in any blank \n"
                               "days that may be left in the rota. It should not have \n"
                               "any members and can not be Auto Allocated. See \n"
                               "Help for more details."),
                            details);
    note->setObjectName(QStringLiteral("defaultNote"));
    form->addRow(note);
    tabs->addTab(details, tr("Details"));

    // ---- Working Days
    auto* days = new QWidget(tabs);
    auto* daysLayout = new QVBoxLayout(days);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Working"), days), 0, 0);
    grid->addWidget(new QLabel(tr("Day"), days), 0, 1);
    // Position p is stored at index p - 1 of both lists, so position 3 is index 2. The accessors,
    // clearDay() and edited() depend on this append order.
    for (int p = 1; p <= 7; ++p) {
        auto* box = new QCheckBox(days);
        bind(box, workingDayField(p));
        auto* duty = new QComboBox(days);
        bind(duty, dutyField(p));
        duty->setMinimumContentsLength(16);
        auto* clear = new QToolButton(days);
        clear->setObjectName(QStringLiteral("clearDay%1").arg(p));
        clear->setIcon(QIcon::fromTheme(QStringLiteral("edit-clear")));
        clear->setToolTip(tr("Clear"));
        connect(clear, &QToolButton::clicked, this, [this, p] { clearDay(p); });
        grid->addWidget(box, p, 0);
        grid->addWidget(duty, p, 1);
        grid->addWidget(clear, p, 2);
        m_dayBoxes.append(box);
        m_dayDuties.append(duty);
    }
    grid->setColumnStretch(3, 1);
    daysLayout->addLayout(grid);
    m_sameForAll = new QPushButton(tr("Use same settings for all working days."), days);
    m_sameForAll->setObjectName(QStringLiteral("sameForAllDays"));
    // In a dialog, an auto-default button can be pressed by Enter typed in a field; turning that
    // off here and on the total button keeps Enter from rewriting duties or hours.
    m_sameForAll->setAutoDefault(false);
    connect(m_sameForAll, &QPushButton::clicked, this, &AssignmentPage::sameForAllDays);
    daysLayout->addWidget(m_sameForAll, 0, Qt::AlignLeft);
    auto* totalRow = new QHBoxLayout;
    m_total = new QPushButton(tr("Total Hours"), days);
    m_total->setObjectName(QStringLiteral("totalHoursButton"));
    m_total->setAutoDefault(false);
    connect(m_total, &QPushButton::clicked, this, &AssignmentPage::totalTheHours);
    m_totalHours = lineEdit(table, QStringLiteral("TotalHours"));
    m_totalHours->setMaximumWidth(70);
    totalRow->addWidget(m_total);
    totalRow->addWidget(m_totalHours);
    totalRow->addStretch();
    daysLayout->addLayout(totalRow);
    daysLayout->addStretch();
    tabs->addTab(days, tr("Working Days"));

    // ---- Auto Allocate Method
    auto* method = new QWidget(tabs);
    auto* methodLayout = new QVBoxLayout(method);
    auto* priorityRow = new QHBoxLayout;
    QLineEdit* priority = lineEdit(table, QStringLiteral("Priority"));
    priority->setMaximumWidth(60);
    priorityRow->addWidget(new QLabel(tr("Shift Auto Allocate Priority (0 - 999)"), method));
    priorityRow->addWidget(priority);
    priorityRow->addStretch();
    methodLayout->addLayout(priorityRow);
    auto* methodForm = new QFormLayout;
    m_method = new QComboBox(method);
    m_method->setObjectName(QStringLiteral("AllocateMethod"));
    methodForm->addRow(tr("Shift Auto Allocation Method"), m_method);
    m_ifUnable = new QComboBox(method);
    m_ifUnable->setObjectName(QStringLiteral("PatternMemberUnavailable"));
    methodForm->addRow(tr("If Unable To Allocate Shift"), m_ifUnable);
    methodLayout->addLayout(methodForm);
    m_rule = new QCheckBox(tr("Additional Shift Allocation Rule"), method);
    m_rule->setObjectName(QStringLiteral("RuleEnabled"));
    methodLayout->addWidget(m_rule);
    auto* ruleRow = new QGridLayout;
    m_match = new QComboBox(method);
    m_match->setObjectName(QStringLiteral("IfOption"));
    m_criteria = new QComboBox(method);
    m_criteria->setObjectName(QStringLiteral("OperatorOption"));
    // Both "With" editors share one cell and one is visible at a time. showChoices() finds this
    // stack through the parent of m_withList, so that list must stay a direct page of it.
    auto* with = new QStackedWidget(method);
    m_withList = new QComboBox(with);
    m_withList->setObjectName(QStringLiteral("AutoAllocatePrevShift"));
    m_withText = new QLineEdit(with);
    m_withText->setObjectName(QStringLiteral("ContainsOption"));
    // The typing limit comes from the table's field width, so it follows the schema.
    m_withText->setMaxLength(table.field(table.fieldIndex(QStringLiteral("ContainsOption"))).width);
    with->addWidget(m_withList);
    with->addWidget(m_withText);
    m_action = new QComboBox(method);
    m_action->setObjectName(QStringLiteral("ActionOption"));
    // The action follows from the method through Rule::actionFor(), so it is displayed but cannot
    // be chosen.
    m_action->setEnabled(false);
    const QList<std::pair<QString, QWidget*>> ruleControls = {{tr("Match"), m_match},
                                                              {tr("Criteria"), m_criteria},
                                                              {tr("With"), with},
                                                              {tr("Action"), m_action}};
    for (int i = 0; i < ruleControls.size(); ++i) {
        ruleRow->addWidget(new QLabel(ruleControls.at(i).first, method), 0, i);
        ruleRow->addWidget(ruleControls.at(i).second, 1, i);
    }
    methodLayout->addLayout(ruleRow);
    methodLayout->addStretch();
    tabs->addTab(method, tr("Auto Allocate Method"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tabs);
    watchEdits();
    // The signals activated, clicked and textEdited are emitted for user actions, not for
    // setCurrentIndex(), setChecked() or setText(). This lets showChoices() set these controls
    // without calling the handlers again.
    connect(m_method, &QComboBox::activated, this, &AssignmentPage::methodChosen);
    // No redraw is needed, since no other control depends on this choice. The value is read from
    // the item data because the items offered vary with the method, so the row number is not the
    // enum value.
    connect(m_ifUnable, &QComboBox::activated, this, [this](int index) {
        m_choices.ifUnable = Rule::IfUnable(m_ifUnable->itemData(index).toInt());
    });
    connect(m_rule, &QCheckBox::clicked, this, &AssignmentPage::ruleClicked);
    connect(m_match, &QComboBox::activated, this, &AssignmentPage::matchChosen);
    connect(m_criteria, &QComboBox::activated, this, &AssignmentPage::criteriaChosen);
    connect(m_withList, &QComboBox::activated, this, &AssignmentPage::withChosen);
    connect(m_withText, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_choices.withText = text; });
}

QString AssignmentPage::caption() const
{
    return app().terms.shifts;
}

QStringList AssignmentPage::listColumns() const
{
    return {app().terms.shifts, QStringLiteral("P")};
}

// The second column shows "D" in place of the priority for a default shift; the rows still come in
// the order of the DEPT_PRIORITY index.
QList<ListEntry> AssignmentPage::listEntries()
{
    QList<ListEntry> entries;
    for (const Record& shift : Table(app().database, Schema::shifts())
                                   .select(Selection().onOrder(QStringLiteral("DEPT_PRIORITY"),
                                                               {host().departmentRef()})))
        entries.append(
            {{shift.text(QStringLiteral("ShiftName")),
              shift.flag(QStringLiteral("DefaultShift")) ? QStringLiteral("D")
                                                         : shift.text(QStringLiteral("Priority"))},
             shift.ref()});
    return entries;
}

bool AssignmentPage::openEntry(const QString& ref)
{
    return host().showAssignment(host().departmentName(), app().lookups.assignmentName(ref), ref);
}

QWidget* AssignmentPage::nameField() const
{
    return m_name;
}

// Day controls are positions of the rota week, captioned with the day each stands for now.
void AssignmentPage::captionDays()
{
    const CalendarNames names(&app().options);
    const int first = app().state.weekStartDay;
    QStringList longNames;
    for (int p = 1; p <= 7; ++p) {
        const int weekday = Calendar::weekdayOfPosition(p, first);
        m_dayBoxes.at(p - 1)->setText(names.shortDayName(weekday));
        longNames.append(names.dayName(weekday));
    }
    // Clearing and refilling these lists must not count as an edit by the user. It also drops
    // their current selection, which is why show() calls showChoices() afterwards.
    const FillingGuard filling(m_filling);
    m_match->clear();
    m_match->addItems(Rule::matchCaptions(app().terms, longNames));
    m_method->clear();
    // The order matters: showChoices() uses the enum value as the row and methodChosen() turns the
    // row back into the enum. A reordered list would show and store the wrong method.
    for (Rule::Method method :
         {Rule::Method::EvenTurns, Rule::Method::Always, Rule::Method::Pattern})
        m_method->addItem(Rule::methodCaption(method, app().terms));
    m_action->clear();
    m_action->addItems({Rule::actionCaption(0, app().terms), Rule::actionCaption(1, app().terms)});
}

void AssignmentPage::fillDutyLists()
{
    const QList<Record> duties =
        Table(app().database, Schema::duties())
            .select(Selection().onOrder(QStringLiteral("SHIFTNAME"), {host().departmentRef()}));
    // The duty's name is displayed and its ref is kept as item data, which is what edited() writes
    // into the record.
    for (QComboBox* list : std::as_const(m_dayDuties)) {
        const QSignalBlocker blocker(list);
        list->clear();
        for (const Record& duty : duties)
            list->addItem(duty.text(QStringLiteral("ShiftName")), duty.ref());
        // The first item added to an empty combo box becomes current, so without this a day with
        // no duty would seem to have the first one in the list.
        list->setCurrentIndex(-1);
    }
}

// The order is fixed: the two filling steps reset the lists and their selections, so they must
// come before showRecord() and showChoices(). A null record gives default choices, so nothing of
// the previous shift's rule stays behind.
void AssignmentPage::show(const Record& shift)
{
    fillDutyLists();
    captionDays();
    showRecord(shift);
    m_choices = shift.isNull() ? Rule::Choices() : Rule::fromRecord(shift);
    showChoices();
}

void AssignmentPage::showChoices()
{
    const FillingGuard filling(m_filling);
    const Rule::Choices& c = m_choices;
    m_method->setCurrentIndex(int(c.method));
    // The options depend on the method, so the list is rebuilt each time. If the stored option is
    // not among those offered, findData() gives -1 and the list shows no choice, while m_choices
    // keeps its value.
    m_ifUnable->clear();
    for (Rule::IfUnable value : Rule::offered(c.method))
        m_ifUnable->addItem(Rule::ifUnableCaption(value), int(value));
    m_ifUnable->setCurrentIndex(m_ifUnable->findData(int(c.ifUnable)));

    m_rule->setChecked(c.ruleOn);
    // The additional rule cannot be switched on or off under the Always method.
    m_rule->setEnabled(c.method != Rule::Method::Always);
    const bool week = Rule::isWeekMatch(c.match);
    // With the rule off, match, criteria and action are shown blank, but m_choices still holds the
    // match and criteria, so ticking the box again brings them back.
    m_match->setCurrentIndex(c.ruleOn ? c.match : -1);
    m_criteria->clear();
    const QList<Rule::Criteria> criteria = Rule::criteriaFor(c.match);
    for (Rule::Criteria entry : criteria)
        m_criteria->addItem(Rule::criteriaCaption(entry, app().terms));
    m_criteria->setCurrentIndex(c.ruleOn ? int(criteria.indexOf(c.criteria)) : -1);
    m_action->setCurrentIndex(c.ruleOn ? Rule::actionFor(c.method) : -1);

    // "With" is a list of shifts for a whole week, of duties for a day's duty, else a text.
    const bool text = !week && Rule::comparesText(c.criteria);
    auto* with = static_cast<QStackedWidget*>(m_withList->parentWidget());
    // The cast gives both branches of the conditional the common type QWidget*, as they are
    // different widget classes.
    with->setCurrentWidget(text ? static_cast<QWidget*>(m_withText) : m_withList);
    m_withList->clear();
    const QList<Record> source =
        week ? Table(app().database, Schema::shifts())
                   .select(Selection().onOrder(QStringLiteral("DEPT_PRIORITY"),
                                               {host().departmentRef()}))
             : Table(app().database, Schema::duties())
                   .select(
                       Selection().onOrder(QStringLiteral("SHIFTNAME"), {host().departmentRef()}));
    for (const Record& row : source)
        m_withList->addItem(row.text(QStringLiteral("ShiftName")), row.ref());
    // A stored key the list does not hold shows as no choice and stays stored.
    m_withList->setCurrentIndex(c.withRef.isEmpty() ? -1 : m_withList->findData(c.withRef));
    m_withText->setText(c.withText);

    for (QWidget* control : {static_cast<QWidget*>(m_match), static_cast<QWidget*>(m_withList),
                             static_cast<QWidget*>(m_withText)})
        control->setEnabled(c.ruleOn);
    // A match on the whole week leaves the criteria locked even while the rule is on.
    m_criteria->setEnabled(c.ruleOn && !week);
}

// The index is held within 0 to 2, the rows filled by captionDays(), before it becomes an enum
// value; -1 would become 0. chooseMethod() works on m_choices as a whole, so the controls are
// redrawn from it.
void AssignmentPage::methodChosen(int index)
{
    Rule::chooseMethod(m_choices, Rule::Method(qBound(0, index, 2)));
    showChoices();
}

void AssignmentPage::ruleClicked(bool on)
{
    m_choices.ruleOn = on;
    showChoices();
}

// A match decides which criteria are offered and whether "With" lists shifts or duties, so a full
// redraw follows. A negative index means no row and changes nothing.
void AssignmentPage::matchChosen(int index)
{
    if (index < 0)
        return;
    Rule::chooseMatch(m_choices, index);
    showChoices();
}

// The row is looked up in the same criteriaFor() list that showChoices() filled the control from,
// so the positions agree. The redraw is needed because the criteria can switch "With" between a
// list and a text field.
void AssignmentPage::criteriaChosen(int index)
{
    const QList<Rule::Criteria> criteria = Rule::criteriaFor(m_choices.match);
    if (index < 0 || index >= criteria.size())
        return;
    m_choices.criteria = criteria.at(index);
    showChoices();
}

// Stores the ref held as item data, not the visible name. Nothing else depends on it, so no redraw
// follows.
void AssignmentPage::withChosen(int index)
{
    m_choices.withRef = m_withList->itemData(index).toString();
}

// Setting the controls from code is not a user action on them, so the edit is reported explicitly.
// The position runs from 1 to 7.
void AssignmentPage::clearDay(int position)
{
    m_dayBoxes.at(position - 1)->setChecked(false);
    m_dayDuties.at(position - 1)->setCurrentIndex(-1);
    reportEdit();
}

// Works on a copy, so m_record stays as loaded until commit(). Only the day boxes and duties are
// overlaid; other typed fields, such as the name, keep their stored values here. A day with no
// duty chosen gives an empty ref.
Record AssignmentPage::edited() const
{
    Record shift = m_record;
    for (int p = 1; p <= 7; ++p) {
        shift.setFlag(workingDayField(p), m_dayBoxes.at(p - 1)->isChecked());
        shift.setText(dutyField(p), m_dayDuties.at(p - 1)->currentData().toString());
    }
    return shift;
}

// The helper works on the edited copy, and its duties are then written back to the lists; the tick
// boxes are not touched. If it refuses, its message is shown and the controls stay as they were.
void AssignmentPage::sameForAllDays()
{
    Record shift = edited();
    const SaveResult result =
        AssignmentRecords(app().database, app().terms).useSameDutyForWorkingDays(shift);
    if (!result) {
        app().prompter.inform(result.message);
        return;
    }
    {
        // The inner block ends the guard before reportEdit(), so up to seven list changes count as
        // filling and the whole step is then reported as one edit.
        const FillingGuard filling(m_filling);
        for (int p = 1; p <= 7; ++p)
            m_dayDuties.at(p - 1)->setCurrentIndex(
                m_dayDuties.at(p - 1)->findData(shift.text(dutyField(p))));
    }
    reportEdit();
}

// The total is worked out from the current ticks and duties, including unsaved ones, and replaces
// whatever was typed in the hours field.
void AssignmentPage::totalTheHours()
{
    const double total = AssignmentRecords(app().database, app().terms).totalHours(edited());
    m_totalHours->setText(Formats::numberText(total));
    reportEdit();
}

// m_isNew makes commit() save the shift even if the user changes nothing.
void AssignmentPage::startNew()
{
    m_record = AssignmentRecords(app().database, app().terms, &app().prompter)
                   .newAssignment(host().departmentRef());
    m_isNew = true;
    show(m_record);
}

// A shift of another department counts as not found, even though its key exists. The page is then
// shown with a null record, which commit() and cancelEdits() leave alone.
bool AssignmentPage::load(const QString& shiftRef)
{
    const auto shift = Table(app().database, Schema::shifts()).findByRef(shiftRef);
    const bool found =
        shift && shift->text(QStringLiteral("DepartmentRef")) == host().departmentRef();
    m_record = found ? *shift : Record();
    m_isNew = false;
    show(m_record);
    return found;
}

// An unmodified existing shift and a null record succeed without a save. If the save fails,
// m_isNew is left set, so a new shift is still treated as new on the next attempt.
SaveResult AssignmentPage::commit(bool modified)
{
    if ((!modified && !m_isNew) || m_record.isNull())
        return SaveResult::ok();
    const SaveResult result = AssignmentRecords(app().database, app().terms, &app().prompter)
                                  .saveAssignment(m_record, typedValues(), m_choices);
    if (!result)
        return result;
    m_isNew = false;
    host().setHeading(m_record.text(QStringLiteral("ShiftName")));
    // A new shift without members is saved with a note.
    if (!result.message.isEmpty())
        app().prompter.inform(result.message);
    return SaveResult::ok();
}

// Reads the shift from the database again, which discards typed values and m_choices together. A
// new shift has no stored state to return to, so its controls are left as they are.
void AssignmentPage::cancelEdits()
{
    if (!m_isNew && !m_record.isNull())
        load(m_record.ref());
}

} // namespace Velstrom
