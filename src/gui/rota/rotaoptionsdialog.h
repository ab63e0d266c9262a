#pragma once

#include <QDate>
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

namespace Velstrom {

class CalendarNames;
class PopupCalendar;

// The "Options" dialog of printing and exporting a rota: the current week, or the weeks from one
// date to another, picked with the pop-up calendar. The two dates are kept between uses for the
// whole run. Printing shows the "Select Weeks" group alone; export adds its own group of output
// settings under it (addGroup).
class RotaOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    // The calendar buttons open on `today`.
    RotaOptionsDialog(const CalendarNames& names, int weekStartDay, const QDate& today,
                      QWidget* parent = nullptr);
    ~RotaOptionsDialog() override;

    // A further group under "Select Weeks", above the buttons.
    void addGroup(QGroupBox* group);

    bool currentWeek() const;
    // The chosen dates; null while never chosen.
    QDate from() const { return m_from; }
    QDate to() const { return m_to; }
    void setFrom(const QDate& date);
    void setTo(const QDate& date);
    // The range to use, an empty date taken as the given week start (the rota's current week).
    QDate fromOr(const QDate& weekStart) const { return m_from.isValid() ? m_from : weekStart; }
    QDate toOr(const QDate& weekStart) const { return m_to.isValid() ? m_to : weekStart; }

    QRadioButton* currentWeekButton() const { return m_currentWeek; }
    QRadioButton* weeksButton() const { return m_weeks; }
    QLineEdit* fromBox() const { return m_fromBox; }
    QLineEdit* toBox() const { return m_toBox; }
    QToolButton* fromCalendarButton() const { return m_fromCalendar; }
    QToolButton* toCalendarButton() const { return m_toCalendar; }
    PopupCalendar* calendar() const { return m_calendar; }

    // What the boxes show: day, short month name, year.
    QString dateText(const QDate& date) const;

protected:
    void done(int result) override;

private:
    void pickDate(QToolButton* button, bool from);

    const CalendarNames& m_names;
    QRadioButton* m_currentWeek;
    QRadioButton* m_weeks;
    QLineEdit* m_fromBox;
    QLineEdit* m_toBox;
    QToolButton* m_fromCalendar;
    QToolButton* m_toCalendar;
    QVBoxLayout* m_groups;
    PopupCalendar* m_calendar;
    QDate m_today;
    QDate m_from;
    QDate m_to;
};

} // namespace Velstrom
