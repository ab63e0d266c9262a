#pragma once

#include <QDate>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace Velstrom {

class AppContext;
class PopupCalendar;

// A report's date as three fields, day, month and year, with a calendar button. Whenever a field
// is left or the month is chosen the date's rules apply: an empty field takes its lowest value,
// a day past the month's end becomes its last day, and a field that is not a number is told as
// "Invalid Date".
class ReportDateEdit : public QWidget
{
    Q_OBJECT

public:
    ReportDateEdit(AppContext& app, QWidget* parent = nullptr);

    void setDate(const QDate& date);
    // The fields' date by the rules; a null date, after telling the user, when a field is not a
    // number.
    QDate date();

    QLineEdit* dayField() const { return m_day; }
    QComboBox* monthField() const { return m_month; }
    QLineEdit* yearField() const { return m_year; }
    QToolButton* calendarButton() const { return m_calendarButton; }

signals:
    // The fields hold another valid date.
    void dateChanged(const QDate& date);

private:
    void applyRules();
    void pickDate();

    AppContext& m_app;
    QLineEdit* m_day;
    QComboBox* m_month;
    QLineEdit* m_year;
    QToolButton* m_calendarButton;
    PopupCalendar* m_calendar = nullptr;
    QDate m_shown;
};

} // namespace Velstrom
