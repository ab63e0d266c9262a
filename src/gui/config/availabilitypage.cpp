/*
 * Lists the selected days of a year with the people who are away on each. load() rebuilds the
 * report from SummaryReports for the window's department, and the page keeps no copy of the data
 * outside the tree. Both activated() and showEvent() put the keyboard focus on the report.
 */
#include "availabilitypage.h"

#include "app/appcontext.h"
#include "config/propertywindow.h"
#include "planner/summaryreports.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Velstrom {

AvailabilityPage::AvailabilityPage(PropertyWindow& host)
    : PropertyPage(host, PageId::AvailabilitySummary), m_report(new QTreeWidget(this))
{
    m_report->setObjectName(QStringLiteral("availabilityReport"));
    m_report->setRootIsDecorated(false);
    m_report->setUniformRowHeights(true);
    m_report->setSelectionMode(QAbstractItemView::SingleSelection);
    m_report->setHeaderLabels({tr("Selected Days"), tr("Unavailable People")});
    m_report->setColumnWidth(0, 120);
    m_report->setColumnWidth(1, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_report);
}

QString AvailabilityPage::caption() const
{
    return tr("Availability");
}

// The report is flat: people are rows below their day, not children of it, so a day with two
// people away takes three rows. The second column holds the weekday on a day's row and a name on a
// person's row.
void AvailabilityPage::load(int year, const QList<ChartDay>& selection)
{
    m_report->clear();
    const QIcon dayIcon = QIcon::fromTheme(QStringLiteral("x-office-calendar"));
    const QIcon personIcon = QIcon::fromTheme(QStringLiteral("avatar-default"));
    const QList<AvailabilityDay> days =
        SummaryReports(app(), host().departmentRef()).availability(year, selection);
    for (const AvailabilityDay& day : days) {
        auto* dayRow = new QTreeWidgetItem(m_report, {day.caption, day.weekday});
        dayRow->setIcon(0, dayIcon);
        dayRow->setIcon(1, dayIcon);
        for (const QString& person : day.awayPeople)
            (new QTreeWidgetItem(m_report, {QString(), person}))->setIcon(1, personIcon);
    }
    // An empty selection of days gives no rows; topLevelItem(0) is then null and nothing is made
    // current.
    if (QTreeWidgetItem* first = m_report->topLevelItem(0))
        m_report->setCurrentItem(first);
}

void AvailabilityPage::activated()
{
    m_report->setFocus();
}

void AvailabilityPage::showEvent(QShowEvent* event)
{
    PropertyPage::showEvent(event);
    // The window gives the focus to its buttons as it shows; the page's own control takes it.
    m_report->setFocus();
}

} // namespace Velstrom
