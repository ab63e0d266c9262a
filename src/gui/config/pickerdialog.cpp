/*
 * Offers a single list from which the user picks a department, a shift or duty, or a standard day.
 * Each pick operation shows or hides the radio bar and ends in fill, which sets the title, the tab
 * and the entries and selects the first row. While the radio bar is in use, switching it refills
 * the list for the department kept in m_departmentRef. The caller runs the dialog after a pick
 * operation and then reads the caption and ref of the selected row.
 */
#include "pickerdialog.h"

#include "app/applyterms.h"
#include "data/database.h"
#include "data/namelinks.h"
#include "data/table.h"
#include "data/terms.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace Velstrom {

namespace {

const QString kDefaultRef = QStringLiteral("0");

// Reads a table in the given order, with leading holding the values for that order's first fields;
// the callers here pass the department's ref. A database that is not open gives an empty list, and
// skipDefault leaves out the record whose ref is 0.
QList<PickerDialog::Entry> entries(Database& db, const QString& table, const QString& order,
                                   const QVariantList& leading, const QString& captionField,
                                   bool skipDefault = true)
{
    QList<PickerDialog::Entry> found;
    if (!db.isOpen())
        return found;
    for (const Record& record : Table(db, table).select(Selection().onOrder(order, leading))) {
        // The default department and the template rows it owns are never picked.
        if (skipDefault && record.ref() == kDefaultRef)
            continue;
        found.append({record.text(captionField), record.ref()});
    }
    return found;
}

} // namespace

QList<PickerDialog::Entry> PickerDialog::departments(Database& db)
{
    QList<Entry> found;
    if (!db.isOpen())
        return found;
    for (const Record& department : NameLinks::plannedDepartments(db))
        found.append({department.text(QStringLiteral("DEPARTMENT")), department.ref()});
    return found;
}

PickerDialog::PickerDialog(Database& db, const Terms& terms, QSettings& settings, QWidget* parent)
    : AutoSaveDialog(settings, QStringLiteral("Lists"), parent), m_db(db), m_terms(terms),
      m_tabs(new QTabBar(this)), m_list(new QListWidget(this)), m_radioBar(new QWidget(this)),
      m_shifts(new QRadioButton(m_radioBar)), m_duties(new QRadioButton(m_radioBar))
{
    setObjectName(QStringLiteral("PickerDialog"));
    setCentredByDefault(true);
    m_tabs->addTab(QString());
    m_tabs->setDrawBase(false);
    // The list holds records by name, the tab a department's.
    exemptFromTerms(m_tabs);
    exemptFromTerms(m_list);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->installEventFilter(this);
    // Checked before toggled is connected below, so building the dialog does not read the
    // database.
    m_shifts->setChecked(true);

    auto* radios = new QHBoxLayout(m_radioBar);
    radios->setContentsMargins(0, 0, 0, 0);
    radios->addWidget(m_shifts);
    radios->addWidget(m_duties);
    radios->addStretch(1);
    m_radioBar->hide();

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("&Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_radioBar);
    layout->addWidget(buttons);
    resize(280, 360);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // One connection serves both directions: the two buttons share a parent and exclude each
    // other, so the shifts button toggles at every switch. The isVisibleTo test holds even before
    // the dialog itself is on screen and ignores toggles while the bar is not in use.
    connect(m_shifts, &QRadioButton::toggled, this, [this] {
        if (m_radioBar->isVisibleTo(this))
            fillAssignmentsOrDuties();
    });
}

void PickerDialog::pickDepartment()
{
    m_radioBar->hide();
    fill(tr("%1 List").arg(m_terms.department), m_terms.department, departments(m_db));
}

void PickerDialog::pickAssignmentOrDuty(const QString& departmentRef)
{
    m_departmentRef = departmentRef;
    m_shifts->setText(tr("&%1").arg(m_terms.shifts));
    m_duties->setText(tr("&%1").arg(m_terms.duties));
    m_radioBar->show();
    // Without the blocker, coming back from duties would fill the list twice, once through toggled
    // and once below. The call below is still needed, because toggled is not emitted when shifts
    // was already checked.
    const QSignalBlocker blocker(m_shifts);
    m_shifts->setChecked(true);
    fillAssignmentsOrDuties();
}

void PickerDialog::fillAssignmentsOrDuties()
{
    if (m_duties->isChecked())
        fill(tr("%1 List").arg(m_terms.duty), m_terms.duty,
             entries(m_db, QStringLiteral("Duties"), QStringLiteral("SHIFTNAME"), {m_departmentRef},
                     QStringLiteral("ShiftName")));
    else
        fill(tr("%1 List").arg(m_terms.shift), m_terms.shift,
             entries(m_db, QStringLiteral("Shifts"), QStringLiteral("DEPT_NAME"), {m_departmentRef},
                     QStringLiteral("ShiftName")));
}

void PickerDialog::pickStandardDay(const QString& departmentName, const QString& departmentRef)
{
    Q_UNUSED(departmentName);
    m_radioBar->hide();
    // The last argument keeps a record with ref 0 in this list, unlike the lists of shifts and
    // duties.
    fill(tr("Standard Days List"), tr("Standard Day"),
         entries(m_db, QStringLiteral("StandardDays"), QStringLiteral("DeptIndex"), {departmentRef},
                 QStringLiteral("StandardDay"), false));
}

void PickerDialog::fill(const QString& caption, const QString& tab, const QList<Entry>& entries)
{
    setWindowTitle(caption);
    m_tabs->setTabText(0, tab);
    m_list->clear();
    for (const Entry& entry : entries) {
        auto* item = new QListWidgetItem(entry.caption, m_list);
        // The ref travels with the row, so entries with the same caption stay distinct for
        // selectedRef.
        item->setData(Qt::UserRole, entry.ref);
    }
    // With the first row current, OK pressed straight away returns the first entry. An empty list
    // has no current item, and the selected caption and ref are then empty.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    m_list->setFocus();
}

bool PickerDialog::hasSelection() const
{
    // The current row need not be selected: Ctrl and a click can deselect it in single selection
    // mode. Such a row does not count as picked.
    return m_list->currentItem() && m_list->currentItem()->isSelected();
}

QString PickerDialog::selectedCaption() const
{
    return hasSelection() ? m_list->currentItem()->text() : QString();
}

QString PickerDialog::selectedRef() const
{
    return hasSelection() ? m_list->currentItem()->data(Qt::UserRole).toString() : QString();
}

bool PickerDialog::dutiesChosen() const
{
    // The duties button can stay checked from an earlier pick, so it counts only while the radio
    // bar is in use.
    return m_radioBar->isVisibleTo(this) && m_duties->isChecked();
}

bool PickerDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress && m_radioBar->isVisibleTo(this)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // With two choices, either key simply goes to the other one, and the toggle refills the
        // list. Returning true keeps the list from handling the key as well.
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            (m_shifts->isChecked() ? m_duties : m_shifts)->setChecked(true);
            return true;
        }
    }
    return AutoSaveDialog::eventFilter(watched, event);
}

} // namespace Velstrom
