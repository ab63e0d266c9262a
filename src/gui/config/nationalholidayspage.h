#pragma once

#include "config/plannercaller.h"
#include "config/propertypage.h"

class QPushButton;
class QTreeWidget;

namespace Velstrom {

class ReportDateEdit;
class StandardDayChooser;

// The department's days cascaded to all of its staff in a year, with adding and deleting them.
// Every change is written at once; the window's OK and Cancel only close it.
class NationalHolidaysPage : public PropertyPage
{
    Q_OBJECT

public:
    static constexpr int kRefRole = Qt::UserRole;

    explicit NationalHolidaysPage(PropertyWindow& host);

    QString caption() const override;
    QString helpTopic() const override { return QStringLiteral("NationalHolidays"); }

    void load(int year, const PlannerCaller& caller);
    void addDay();
    void deleteDay();
    // The list read again for the year in the date's year field.
    void refill();
    // A day was added or deleted since the page was opened.
    bool changedDays() const { return m_changed; }

    StandardDayChooser* standardDay() const { return m_standardDay; }
    ReportDateEdit* date() const { return m_date; }
    QTreeWidget* list() const { return m_list; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* deleteButton() const { return m_delete; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int listYear() const;

    StandardDayChooser* m_standardDay;
    ReportDateEdit* m_date;
    QTreeWidget* m_list;
    QPushButton* m_add;
    QPushButton* m_delete;
    bool m_changed = false;
};

} // namespace Velstrom
