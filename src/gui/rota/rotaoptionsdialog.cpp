/*
 * Lets the user choose between the current week and a range of dates, and remembers that range for
 * the next dialog. A calendar button leads to pickDate, which shows the shared pop-up calendar and
 * stores the answer through setFrom or setTo, so the date and the text in its box change together.
 * The constructor fills both dates from a store that lasts as long as the program, and done writes
 * them back on every way out. The caller reads the choice after the dialog has closed.
 */
#include "rotaoptionsdialog.h"

#include "popupcalendar.h"

#include "data/calendarnames.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Velstrom {

namespace {

// The dialog is made afresh for every use; the dates it showed last are the run's.
struct KeptDates
{
    QDate from;
    QDate to;
};
// Made at the first call with two null dates, which show as empty boxes.
KeptDates& keptDates()
{
    static KeptDates dates;
    return dates;
}

} // namespace

// The names are held by reference and must outlive the dialog, because dateText reads them
// whenever a box is filled.
RotaOptionsDialog::RotaOptionsDialog(const CalendarNames& names, int weekStartDay,
                                     const QDate& today, QWidget* parent)
    : QDialog(parent), m_names(names), m_today(today)
{
    setObjectName(QStringLiteral("RotaOptionsDialog"));
    setWindowTitle(tr("Options"));

    auto* weeks = new QGroupBox(tr("Select Weeks"), this);
    auto* grid = new QGridLayout(weeks);
    m_currentWeek = new QRadioButton(tr("Current Week"), weeks);
    m_weeks = new QRadioButton(tr("Weeks "), weeks);
    // Each new dialog starts on the current week, even when kept dates fill the boxes below.
    m_currentWeek->setChecked(true);
    m_fromBox = new QLineEdit(weeks);
    m_toBox = new QLineEdit(weeks);
    m_fromCalendar = new QToolButton(weeks);
    m_toCalendar = new QToolButton(weeks);
    for (QLineEdit* box : {m_fromBox, m_toBox}) {
        // Typing is shut out, so the text cannot drift from m_from and m_to, which are what the
        // caller reads.
        box->setReadOnly(true);
        box->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("30 Sep 2027 ")));
    }
    for (QToolButton* button : {m_fromCalendar, m_toCalendar}) {
        button->setToolTip(tr("Calendar"));
        button->setIcon(QIcon::fromTheme(QStringLiteral("x-office-calendar")));
        // An icon theme may lack the calendar picture; the dots keep the button from being blank.
        if (button->icon().isNull())
            button->setText(QStringLiteral("..."));
    }
    auto* fromLabel = new QLabel(tr("From"), weeks);
    auto* toLabel = new QLabel(tr("To"), weeks);
    fromLabel->setBuddy(m_fromBox);
    toLabel->setBuddy(m_toBox);
    grid->addWidget(m_currentWeek, 0, 0, 1, 4);
    grid->addWidget(m_weeks, 1, 0, 1, 4);
    grid->addWidget(fromLabel, 2, 1);
    grid->addWidget(m_fromBox, 2, 2);
    grid->addWidget(m_fromCalendar, 2, 3);
    grid->addWidget(toLabel, 3, 1);
    grid->addWidget(m_toBox, 3, 2);
    grid->addWidget(m_toCalendar, 3, 3);
    grid->setColumnMinimumWidth(0, 16);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr("&Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    // The groups have a layout of their own so that addGroup can append at any time and still land
    // above the buttons.
    m_groups = new QVBoxLayout;
    m_groups->addWidget(weeks);
    layout->addLayout(m_groups);
    layout->addSpacing(10);
    layout->addWidget(buttons);
    // The dialog keeps to its layout's size hint, so it grows by itself when a group is added.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_calendar = new PopupCalendar(this);
    m_calendar->setFirstWeekday(weekStartDay);
    connect(m_fromCalendar, &QToolButton::clicked, this,
            [this] { pickDate(m_fromCalendar, true); });
    connect(m_toCalendar, &QToolButton::clicked, this, [this] { pickDate(m_toCalendar, false); });

    setFrom(keptDates().from);
    setTo(keptDates().to);
}

RotaOptionsDialog::~RotaOptionsDialog() = default;

void RotaOptionsDialog::addGroup(QGroupBox* group)
{
    m_groups->addWidget(group);
}

bool RotaOptionsDialog::currentWeek() const
{
    return m_currentWeek->isChecked();
}

QString RotaOptionsDialog::dateText(const QDate& date) const
{
    if (!date.isValid())
        return {};
    return tr("%1 %2 %3")
        .arg(date.day())
        .arg(m_names.shortMonthName(date.month()))
        .arg(date.year());
}

void RotaOptionsDialog::setFrom(const QDate& date)
{
    m_from = date;
    m_fromBox->setText(dateText(date));
}

void RotaOptionsDialog::setTo(const QDate& date)
{
    m_to = date;
    m_toBox->setText(dateText(date));
}

void RotaOptionsDialog::pickDate(QToolButton* button, bool from)
{
    if (m_calendar->isVisible()) {
        m_calendar->reject();
        return;
    }
    // Asking for a date means a range is wanted, so "Weeks" is chosen at once and stays chosen
    // even if the calendar is dismissed without a date.
    m_weeks->setChecked(true);
    const QPoint at = button->mapToGlobal(QPoint(1, button->height() + 1));
    // Without a picked date the box keeps the one it had.
    if (const auto date = m_calendar->pick(at, m_today)) {
        if (from)
            setFrom(*date);
        else
            setTo(*date);
    }
}

// QDialog's accept and reject both end here, so the dates are kept after Cancel as well as after
// Ok.
void RotaOptionsDialog::done(int result)
{
    keptDates() = {m_from, m_to};
    QDialog::done(result);
}

} // namespace Velstrom
