/*
 * Reports the days on which one person has a chosen standard day within a period, one line for
 * each, with a total below. load() prepares the page for the planner it is opened from: its
 * people, the department's standard days and the whole of its year. runReport() checks the inputs
 * one after another, gets the summary from SummaryReports and fills the tree and the total. The
 * run button takes the focus whenever the page is activated or shown.
 */
#include "standarddaysummarypage.h"

#include "app/appcontext.h"
#include "config/propertywindow.h"
#include "config/reportdateedit.h"
#include "config/standarddaychooser.h"
#include "planner/summaryreports.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Velstrom {

StandardDaySummaryPage::StandardDaySummaryPage(PropertyWindow& host)
    : PropertyPage(host, PageId::StandardDaySummary), m_person(new QComboBox(this)),
      m_standardDay(new StandardDayChooser(host.app(), this)),
      m_start(new ReportDateEdit(host.app(), this)), m_end(new ReportDateEdit(host.app(), this)),
      m_run(new QPushButton(tr("&Run Report"), this)), m_report(new QTreeWidget(this)),
      m_total(new QLabel(this))
{
    m_person->setObjectName(QStringLiteral("reportOn"));
    m_start->setObjectName(QStringLiteral("startDate"));
    m_end->setObjectName(QStringLiteral("endDate"));
    m_run->setObjectName(QStringLiteral("runReport"));
    // Push buttons inside a dialog are auto-default unless told otherwise, and Enter pressed in
    // another field could then start the report.
    m_run->setAutoDefault(false);
    m_report->setObjectName(QStringLiteral("standardDayReport"));
    m_report->setRootIsDecorated(false);
    m_report->setUniformRowHeights(true);
    // The second column holds each line's text and has no heading.
    m_report->setHeaderLabels({tr("Date"), QString()});
    m_report->setColumnWidth(0, 80);
    m_report->setColumnWidth(1, 100);
    m_total->setObjectName(QStringLiteral("totalDays"));

    auto* form = new QFormLayout;
    form->addRow(tr("Report on"), m_person);
    form->addRow(tr("Standard Day"), m_standardDay);
    form->addRow(tr("Report Start Date"), m_start);
    form->addRow(tr("Report End Date"), m_end);
    form->addRow(QString(), m_run);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(form);
    layout->addWidget(m_report, 1);
    layout->addWidget(m_total);
    connect(m_run, &QPushButton::clicked, this, &StandardDaySummaryPage::runReport);
}

QString StandardDaySummaryPage::caption() const
{
    return tr("Standard Day");
}

void StandardDaySummaryPage::load(int year, const PlannerCaller& caller)
{
    m_person->clear();
    // The planner's owner list without the department's own planner.
    for (const PlannerOwner& owner : caller.owners.mid(1))
        m_person->addItem(owner.caption, owner.ref);
    // findData() gives -1 when the caller's owner is not in the list, for instance the
    // department's own planner left out above. No person is then selected, and runReport() stops
    // at the empty reference.
    m_person->setCurrentIndex(m_person->findData(caller.ownerRef));
    m_standardDay->load(host().departmentRef());
    // The period starts as the full year: 2024 gives 1 January 2024 to 31 December 2024.
    m_start->setDate(QDate(year, 1, 1));
    m_end->setDate(QDate(year, 12, 31));
    m_report->clear();
    m_total->setText(tr("Total Days:"));
}

void StandardDaySummaryPage::activated()
{
    m_run->setFocus();
}

void StandardDaySummaryPage::runReport()
{
    // The old lines go first, so a run that stops at one of the checks leaves an empty list and
    // not the result of earlier inputs.
    m_report->clear();
    if (m_standardDay->chosen() == 0) {
        app().prompter.inform(tr("Select Standard Day to report on."));
        return;
    }
    const QString personRef = m_person->currentData().toString();
    // The person must be selected and still have a name in the lookups; otherwise the run ends
    // here without a message.
    if (personRef.isEmpty() || app().lookups.personFullName(personRef).isEmpty())
        return;
    const QDate from = m_start->date();
    if (!from.isValid())
        return;
    // The end date is read only once the start date has proved valid.
    const QDate to = m_end->date();
    if (!to.isValid())
        return;
    const StandardDaySummary summary =
        SummaryReports(app(), host().departmentRef())
            .standardDaySummary(personRef, m_standardDay->chosen(), from, to);
    // Each item adds itself to the tree it is given as parent. The tree owns it, and clear()
    // deletes it on the next run.
    for (const StandardDaySummaryLine& line : summary.lines)
        new QTreeWidgetItem(m_report, {line.dateText, line.text});
    m_total->setText(summary.totalText());
}

void StandardDaySummaryPage::showEvent(QShowEvent* event)
{
    PropertyPage::showEvent(event);
    // The window gives the focus to its buttons as it shows; the page's own control takes it.
    m_run->setFocus();
}

} // namespace Velstrom
