#include "popupcalendar.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

namespace Velstrom {

PopupCalendar::PopupCalendar(QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint), m_calendar(new QCalendarWidget(this))
{
    setObjectName(QStringLiteral("PopupCalendar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_calendar);
    setStyleSheet(QStringLiteral("Velstrom--PopupCalendar { background: blue; }"));
    setAutoFillBackground(true);
    QPalette frame = palette();
    frame.setColor(QPalette::Window, Qt::blue);
    setPalette(frame);
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
}

void PopupCalendar::setFirstWeekday(int weekStartDay)
{
    m_calendar->setFirstDayOfWeek(
        Qt::DayOfWeek(weekStartDay >= 1 && weekStartDay <= 7 ? weekStartDay : 1));
    // The calendar numbers weeks the ISO way, which is the rota's numbering only when weeks
    // begin on Monday; other starts would show numbers the rota never uses.
    m_calendar->setVerticalHeaderFormat(weekStartDay == 1 ? QCalendarWidget::ISOWeekNumbers
                                                          : QCalendarWidget::NoVerticalHeader);
}

std::optional<QDate> PopupCalendar::pick(const QPoint& at, const QDate& date)
{
    m_calendar->setSelectedDate(date);
    adjustSize();
    move(at);
    m_calendar->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_calendar->selectedDate();
}

} // namespace Velstrom
