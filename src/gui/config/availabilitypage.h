#pragma once

#include "config/propertypage.h"
#include "planner/yearchartdays.h"

class QTreeWidget;

namespace Velstrom {

// Who is away on the days selected in a year planner: a row per day in date order, under it a
// row per person whose planner gives that day a standard day.
class AvailabilityPage : public PropertyPage
{
    Q_OBJECT

public:
    explicit AvailabilityPage(PropertyWindow& host);

    QString caption() const override;
    QString helpTopic() const override { return QStringLiteral("AvailabilitySummary"); }

    void load(int year, const QList<ChartDay>& selection);
    void activated() override;

    QTreeWidget* report() const { return m_report; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTreeWidget* m_report;
};

} // namespace Velstrom
