/*
 * Edits one duty of the host's current department, either as a standard duty with its own times
 * and hours or as a split duty put together from other duties. startNew() and load() both end in
 * show(), which fills the component lists, shows the record and then enables the controls that fit
 * the split tick. commit() passes m_record and typedValues() to DutyRecords for saving. A duty
 * picked as a component is checked at once by componentChosen(), before any save.
 */
#include "dutypage.h"

#include "app/applyterms.h"
#include "app/appcontext.h"
#include "config/colorbutton.h"
#include "config/propertywindow.h"
#include "data/dutyrecords.h"
#include "data/table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Velstrom {

DutyPage::DutyPage(PropertyWindow& host) : PropertyPage(host, PageId::Duties)
{
    const TableDef& table = Schema::duties();
    QTabWidget* tabs = makeSubPages();

    auto* details = new QWidget(tabs);
    auto* form = new QFormLayout(details);
    m_name = lineEdit(table, QStringLiteral("ShiftName"));
    form->addRow(tr("Duty Name"), m_name);
    form->addRow(tr("Abbreviation"), lineEdit(table, QStringLiteral("ShiftABBR")));
    auto* working = new QCheckBox(tr("Working Duty"), details);
    bind(working, QStringLiteral("WorkingDay"));
    form->addRow(QString(), working);
    form->addRow(tr("Duty Description"), notesEdit(QStringLiteral("Notes")));
    m_notOnCover = new QCheckBox(tr("Do not display in 'Duty Cover' rota."), details);
    bind(m_notOnCover, QStringLiteral("NoNameOnRota"));
    form->addRow(QString(), m_notOnCover);
    auto* note = new QLabel(tr("Duties can be defined either as a Working Duty or \n"
                               "Non-Working Duty (e.g. Day Off).\n\n"
                               "To create Split Duties, you can make one Duty a \n"
                               "combination of several Duties on the Hours tab."),
                            details);
    note->setObjectName(QStringLiteral("dutyNote"));
    form->addRow(note);
    tabs->addTab(details, tr("Details"));

    auto* hours = new QWidget(tabs);
    auto* hoursLayout = new QVBoxLayout(hours);
    auto* standard = new QGroupBox(tr("Standard Duty"), hours);
    auto* standardRow = new QHBoxLayout(standard);
    QLineEdit* start = lineEdit(table, QStringLiteral("StartTime"));
    QLineEdit* finish = lineEdit(table, QStringLiteral("StopTime"));
    for (QLineEdit* time : {start, finish}) {
        time->setMaximumWidth(70);
        time->setPlaceholderText(QStringLiteral("hh:mm"));
    }
    m_color = new ColorButton(standard);
    bind(m_color, QStringLiteral("Color"));
    m_bold = new QCheckBox(tr("Bold"), standard);
    bind(m_bold, QStringLiteral("Bold"));
    standardRow->addWidget(new QLabel(tr("Start"), standard));
    standardRow->addWidget(start);
    standardRow->addWidget(new QLabel(QStringLiteral("-"), standard));
    standardRow->addWidget(new QLabel(tr("Finish"), standard));
    standardRow->addWidget(finish);
    standardRow->addSpacing(12);
    standardRow->addWidget(new QLabel(tr("Color"), standard));
    standardRow->addWidget(m_color);
    standardRow->addWidget(m_bold);
    standardRow->addStretch();
    // Kept together so that showSplitState() can switch these four in one loop; m_hours serves the
    // same purpose for the hour fields.
    m_standardControls = {start, finish, m_color, m_bold};
    hoursLayout->addWidget(standard);

    m_split = new QCheckBox(tr("Split Duty"), hours);
    bind(m_split, QStringLiteral("SplitDuty"));
    hoursLayout->addWidget(m_split);
    auto* parts = new QGridLayout;
    // Components count from 1 in field names, captions and object names, but from 0 in the grid
    // and the lists: k = 1 stands in row 0 and is m_components.at(0).
    for (int k = 1; k <= DutyRecords::kComponents; ++k) {
        auto* list = new QComboBox(hours);
        bind(list, DutyRecords::componentField(k));
        list->setMinimumContentsLength(16);
        exemptFromTerms(list); // the department's duties by name
        auto* clear = new QToolButton(hours);
        clear->setObjectName(QStringLiteral("clearDuty%1").arg(k));
        clear->setText(QStringLiteral("x"));
        clear->setToolTip(tr("Clear"));
        parts->addWidget(new QLabel(tr("Duty %1").arg(k), hours), k - 1, 0);
        parts->addWidget(list, k - 1, 1);
        parts->addWidget(clear, k - 1, 2);
        m_components.append(list);
        m_clears.append(clear);
        // activated() comes from a pick by the user and not from setCurrentIndex(), so filling the
        // lists or showing a record does not start the check.
        connect(list, &QComboBox::activated, this, [this, k] { componentChosen(k); });
        connect(clear, &QToolButton::clicked, this, [this, k] {
            // Index -1 means no duty chosen. The change made here sends no activated(), so the
            // edit is reported explicitly.
            m_components.at(k - 1)->setCurrentIndex(-1);
            reportEdit();
        });
    }
    parts->setColumnStretch(3, 1);
    hoursLayout->addLayout(parts);

    auto* workingHours = new QGroupBox(tr("Working Hours"), hours);
    auto* hoursForm = new QFormLayout(workingHours);
    const QList<std::pair<QString, QString>> hourFields = {
        {tr("Normal"), QStringLiteral("NormalHours")},
        {tr("Overtime"), QStringLiteral("OvertimeHours")},
        {tr("Other"), QStringLiteral("OtherHours")}};
    for (const auto& [caption, field] : hourFields) {
        QLineEdit* edit = lineEdit(table, field);
        edit->setMaximumWidth(70);
        hoursForm->addRow(caption, edit);
        m_hours.append(edit);
    }
    hoursLayout->addWidget(workingHours);
    hoursLayout->addStretch();
    tabs->addTab(hours, tr("Hours"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tabs);
    watchEdits();
    // toggled() follows changes made by code as well as by hand. The connection after it uses
    // clicked(), which code does not trigger, so showing a stored split duty does not overwrite
    // its duty cover setting.
    connect(m_split, &QCheckBox::toggled, this, &DutyPage::showSplitState);
    // Ticking "Split Duty" by hand also leaves the duty out of the duty cover view, and
    // unticking shows it again.
    connect(m_split, &QCheckBox::clicked, this,
            [this](bool split) { m_notOnCover->setChecked(split); });
}

QString DutyPage::caption() const
{
    return app().terms.duties;
}

QStringList DutyPage::listColumns() const
{
    return {app().terms.duties};
}

QList<ListEntry> DutyPage::listEntries()
{
    // Takes the department from the host at the time of the call; fillComponentLists() gets its
    // choices from here too.
    QList<ListEntry> entries;
    for (const Record& duty :
         Table(app().database, Schema::duties())
             .select(Selection().onOrder(QStringLiteral("SHIFTNAME"), {host().departmentRef()})))
        entries.append({{duty.text(QStringLiteral("ShiftName"))}, duty.ref()});
    return entries;
}

bool DutyPage::openEntry(const QString& ref)
{
    // The host wants the duty's name as well as its key, so the name is looked up from the key
    // first.
    return host().showDuty(host().departmentName(), app().lookups.dutyName(ref), ref);
}

void DutyPage::fillComponentLists()
{
    const QList<ListEntry> duties = listEntries();
    for (QComboBox* list : std::as_const(m_components)) {
        // Without the blocker, clearing and refilling would send index changes as if a choice had
        // been made.
        const QSignalBlocker blocker(list);
        list->clear();
        for (const ListEntry& duty : duties)
            list->addItem(duty.captions.value(0), duty.ref);
        // A combo box makes the first item added to it current, so without this line an unused
        // component would show the first duty of the department.
        list->setCurrentIndex(-1);
    }
}

void DutyPage::show(const Record& duty)
{
    // The lists must be filled before the record is shown: its stored components need entries to
    // match, and filling afterwards would reset them to no choice.
    fillComponentLists();
    showRecord(duty);
    // Called directly because toggled() stays silent when the new record has the same split tick
    // as the one before.
    showSplitState();
}

void DutyPage::startNew()
{
    m_record = DutyRecords(app().database, app().lookups, app().terms, &app().prompter)
                   .newDuty(host().departmentRef());
    m_isNew = true;
    show(m_record);
}

bool DutyPage::load(const QString& dutyRef)
{
    const auto duty = Table(app().database, Schema::duties()).findByRef(dutyRef);
    // A duty of another department counts as not found, even though its key exists. The page then
    // shows an empty record, and the caller learns of it from the false result.
    const bool found =
        duty && duty->text(QStringLiteral("DepartmentRef")) == host().departmentRef();
    m_record = found ? *duty : Record();
    m_isNew = false;
    show(m_record);
    return found;
}

void DutyPage::showSplitState()
{
    // With the tick set, the times, colour, boldness and hours are disabled and the component
    // lists with their clear buttons enabled; without it, the reverse. Disabling does not empty a
    // control, so its value is back in reach when the tick changes again.
    const bool split = m_split->isChecked();
    for (QWidget* control : std::as_const(m_standardControls))
        control->setEnabled(!split);
    for (QWidget* control : std::as_const(m_hours))
        control->setEnabled(!split);
    for (QComboBox* list : std::as_const(m_components))
        list->setEnabled(split);
    for (QToolButton* clear : std::as_const(m_clears))
        clear->setEnabled(split);
}

void DutyPage::componentChosen(int k)
{
    QComboBox* list = m_components.at(k - 1);
    const QString why = DutyRecords(app().database, app().lookups, app().terms)
                            .componentRefusal(m_record, list->currentData().toString());
    // An empty reason accepts the pick. Otherwise the list goes back to no choice, not to the duty
    // chosen before.
    if (!why.isEmpty()) {
        app().prompter.inform(why);
        const QSignalBlocker blocker(list);
        list->setCurrentIndex(-1);
    }
}

SaveResult DutyPage::commit(bool modified)
{
    // There is nothing to write for an existing duty without edits, nor for the empty record a
    // failed load() leaves. A new duty without edits still goes on to the save.
    if ((!modified && !m_isNew) || m_record.isNull())
        return SaveResult::ok();
    const SaveResult result =
        DutyRecords(app().database, app().lookups, app().terms, &app().prompter)
            .saveDuty(m_record, typedValues());
    if (result) {
        // After a refused save the duty stays new, so a later commit() is not skipped for lack of
        // edits.
        m_isNew = false;
        host().setHeading(m_record.text(QStringLiteral("ShiftName")));
    }
    return result;
}

void DutyPage::cancelEdits()
{
    // Loading again also refills the component lists. A new duty or an empty record has nothing to
    // be loaded from and stays as shown.
    if (!m_isNew && !m_record.isNull())
        load(m_record.ref());
}

QWidget* DutyPage::nameField() const
{
    return m_name;
}

} // namespace Velstrom
