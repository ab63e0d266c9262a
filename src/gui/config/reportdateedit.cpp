/*
 * Keeps the three date fields and the last valid date, m_shown, in step. Typing, choosing a month
 * and picking from the calendar lead through ReportDate::resolve to setDate, which writes the
 * corrected values back into the fields. Listeners hear of a date only when it differs from
 * m_shown.
 */
#include "reportdateedit.h"

#include "app/appcontext.h"
#include "data/calendarnames.h"
#include "planner/reportdate.h"
#include "rota/popupcalendar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace Velstrom {

ReportDateEdit::ReportDateEdit(AppContext& app, QWidget* parent)
    : QWidget(parent), m_app(app), m_day(new QLineEdit(this)), m_month(new QComboBox(this)),
      m_year(new QLineEdit(this)), m_calendarButton(new QToolButton(this))
{
    m_day->setObjectName(QStringLiteral("day"));
    m_day->setMaxLength(2);
    m_day->setFixedWidth(m_day->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    m_month->setObjectName(QStringLiteral("month"));
    const CalendarNames names(&app.options);
    // Item index is month - 1; setDate and date() both count on this order.
    for (int month = 1; month <= 12; ++month)
        m_month->addItem(names.monthName(month), month);
    m_year->setObjectName(QStringLiteral("year"));
    m_year->setMaxLength(4);
    m_year->setFixedWidth(m_year->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    m_calendarButton->setObjectName(QStringLiteral("calendarButton"));
    m_calendarButton->setIcon(QIcon::fromTheme(QStringLiteral("x-office-calendar")));
    m_calendarButton->setText(QStringLiteral("..."));
    m_calendarButton->setToolTip(tr("Calendar"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(m_day);
    layout->addWidget(m_month);
    layout->addWidget(m_year);
    layout->addWidget(m_calendarButton);
    layout->addStretch();

    // editingFinished leaves half-typed numbers alone, and activated fires only for the user's
    // choice, so setDate filling the fields does not call applyRules again.
    connect(m_day, &QLineEdit::editingFinished, this, &ReportDateEdit::applyRules);
    connect(m_year, &QLineEdit::editingFinished, this, &ReportDateEdit::applyRules);
    connect(m_month, &QComboBox::activated, this, &ReportDateEdit::applyRules);
    connect(m_calendarButton, &QToolButton::clicked, this, &ReportDateEdit::pickDate);
    setDate(QDate(ReportDate::kFirstYear, 1, 1));
}

void ReportDateEdit::setDate(const QDate& date)
{
    // A null or invalid date changes nothing: the fields and m_shown stay as they were.
    if (!date.isValid())
        return;
    m_day->setText(QString::number(date.day()));
    m_month->setCurrentIndex(date.month() - 1);
    m_year->setText(QString::number(date.year()));
    const bool changed = date != m_shown;
    // Stored before the signal goes out, so a listener that sets the same date again causes no
    // second signal.
    m_shown = date;
    if (changed)
        emit dateChanged(date);
}

QDate ReportDateEdit::date()
{
    const QDate resolved =
        ReportDate::resolve(m_day->text(), m_month->currentIndex() + 1, m_year->text());
    if (!resolved.isValid())
        m_app.prompter.error(ReportDate::invalidMessage());
    return resolved;
}

void ReportDateEdit::applyRules()
{
    // date() has already told the user when this is invalid; the typed text then stays in place to
    // be corrected. A valid result is written back, so day 31 with April chosen becomes 30.
    const QDate resolved = date();
    if (resolved.isValid())
        setDate(resolved);
}

void ReportDateEdit::pickDate()
{
    // Made at the first click and kept as a child of this widget; the first weekday is read only
    // then.
    if (!m_calendar) {
        m_calendar = new PopupCalendar(this);
        m_calendar->setFirstWeekday(m_app.state.weekStartDay);
    }
    const QPoint below = m_calendarButton->mapToGlobal(QPoint(1, m_calendarButton->height() + 1));
    // Without a pick the fields keep their date. A picked one passes through the same rules as
    // typed text.
    if (const auto picked = m_calendar->pick(below, m_app.clock.today()))
        setDate(ReportDate::resolve(QString::number(picked->day()), picked->month(),
                                    QString::number(picked->year())));
}

} // namespace Velstrom
