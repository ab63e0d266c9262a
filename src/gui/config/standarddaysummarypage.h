#pragma once

#include "config/plannercaller.h"
#include "config/propertypage.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace Velstrom {

class ReportDateEdit;
class StandardDayChooser;

// The days of one standard day that one person of the planner has in a period, with their
// total; half days count a half.
class StandardDaySummaryPage : public PropertyPage
{
    Q_OBJECT

public:
    explicit StandardDaySummaryPage(PropertyWindow& host);

    QString caption() const override;
    QString helpTopic() const override { return QStringLiteral("StandardDaySummary"); }
    void activated() override;

    void load(int year, const PlannerCaller& caller);
    void runReport();

    QComboBox* person() const { return m_person; }
    StandardDayChooser* standardDay() const { return m_standardDay; }
    ReportDateEdit* startDate() const { return m_start; }
    ReportDateEdit* endDate() const { return m_end; }
    QPushButton* runButton() const { return m_run; }
    QTreeWidget* report() const { return m_report; }
    QLabel* total() const { return m_total; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QComboBox* m_person;
    StandardDayChooser* m_standardDay;
    ReportDateEdit* m_start;
    ReportDateEdit* m_end;
    QPushButton* m_run;
    QTreeWidget* m_report;
    QLabel* m_total;
};

} // namespace Velstrom
