#pragma once

#include <QDate>
#include <QDialog>

#include <optional>

class QCalendarWidget;

namespace Velstrom {

// The small calendar that drops from the rota's calendar button: months start on the rota's
// first weekday; Enter or a double click chooses, Escape or clicking elsewhere cancels.
class PopupCalendar : public QDialog
{
    Q_OBJECT

public:
    explicit PopupCalendar(QWidget* parent = nullptr);

    void setFirstWeekday(int weekStartDay); // 1 Monday ... 7 Sunday
    // Shows the calendar with its top-left corner at the point (global) and waits for a choice.
    std::optional<QDate> pick(const QPoint& at, const QDate& date);

    QCalendarWidget* calendar() const { return m_calendar; }

private:
    QCalendarWidget* m_calendar;
};

} // namespace Velstrom
