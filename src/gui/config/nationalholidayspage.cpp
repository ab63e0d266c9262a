/*
 * Lists the days cascaded to a department's staff in one year and adds or deletes them through
 * SummaryReports. Opening the page presets the standard day and the date, then fills the list;
 * from then on the year typed in the date decides which year is listed. Adding and deleting write
 * at once, note in m_changed whether anything was written, and read the list again. The year last
 * listed is kept as a property on the list widget, so a date change within the same year costs no
 * new read.
 */
#include "nationalholidayspage.h"

#include "app/appcontext.h"
#include "config/propertywindow.h"
#include "config/reportdateedit.h"
#include "config/standarddaychooser.h"
#include "planner/reportdate.h"
#include "planner/summaryreports.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Velstrom {

NationalHolidaysPage::NationalHolidaysPage(PropertyWindow& host)
    : PropertyPage(host, PageId::NationalHolidays),
      m_standardDay(new StandardDayChooser(host.app(), this)),
      m_date(new ReportDateEdit(host.app(), this)), m_list(new QTreeWidget(this)),
      m_add(new QPushButton(tr("&Add Day"), this)),
      m_delete(new QPushButton(tr("&Delete Day"), this))
{
    m_date->setObjectName(QStringLiteral("holidayDate"));
    m_list->setObjectName(QStringLiteral("holidayList"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHeaderLabels({tr("Date"), QString()});
    m_list->setColumnWidth(0, 80);
    m_list->setColumnWidth(1, 100);
    m_list->installEventFilter(this);
    m_add->setObjectName(QStringLiteral("addDay"));
    m_delete->setObjectName(QStringLiteral("deleteDay"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a field could
    // then add or delete a day.
    for (QPushButton* button : {m_add, m_delete})
        button->setAutoDefault(false);

    auto* note = new QLabel(tr("Select National Holiday (or any other Standard Day) that should "
                               "be cascaded to everyone."),
                            this);
    note->setObjectName(QStringLiteral("holidayNote"));
    note->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(tr("Standard Day"), m_standardDay);
    form->addRow(tr("Select Date"), m_date);
    auto* top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addWidget(note, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(m_list, 1);

    connect(m_add, &QPushButton::clicked, this, &NationalHolidaysPage::addDay);
    connect(m_delete, &QPushButton::clicked, this, &NationalHolidaysPage::deleteDay);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_list->selectedItems().isEmpty())
            m_delete->setEnabled(true);
    });
    // The list shows the year of the date fields.
    connect(m_date, &ReportDateEdit::dateChanged, this, [this](const QDate& date) {
        if (m_list->property("year").toInt() != date.year())
            refill();
    });
}

QString NationalHolidaysPage::caption() const
{
    return tr("National Holidays");
}

void NationalHolidaysPage::load(int year, const PlannerCaller& caller)
{
    m_changed = false;
    m_standardDay->load(host().departmentRef());
    m_standardDay->chooseByName(QStringLiteral("NATIONAL HOLIDAY"));
    // Starts at 1 January unless the first day selected on the chart exists in this year. With 29
    // February selected and year 2023 the date is invalid, so 1 January 2023 stays.
    QDate first(year, 1, 1);
    if (!caller.selection.isEmpty()) {
        const QDate selected = caller.selection.first().date(year);
        if (selected.isValid())
            first = selected;
    }
    m_date->setDate(first);
    // Called outright because the dateChanged handler refills only when the year differs from the
    // one listed, and the department or its days may have changed since the last opening.
    refill();
    m_delete->setEnabled(false);
}

int NationalHolidaysPage::listYear() const
{
    // Only the text of the year field varies here, so the day and month being typed have no effect
    // on the year listed. A result of 0 is treated by refill as no year.
    return ReportDate::resolve(QStringLiteral("1"), 1, m_date->yearField()->text()).year();
}

void NationalHolidaysPage::refill()
{
    const int year = listYear();
    m_list->clear();
    // Recorded before the early return, so that after an unusable year the dateChanged handler
    // compares with 0 and refills once a real year is entered.
    m_list->setProperty("year", year);
    if (year == 0)
        return;
    for (const NationalHoliday& holiday :
         SummaryReports(app(), host().departmentRef()).nationalHolidays(year)) {
        auto* line = new QTreeWidgetItem(m_list, {holiday.dateText, holiday.name});
        // The row carries the record's ref out of sight; deleteDay needs it to name the holiday to
        // remove.
        line->setData(0, kRefRole, holiday.ref);
    }
}

void NationalHolidaysPage::addDay()
{
    const qint64 standardDay = m_standardDay->chosen();
    if (standardDay == 0) {
        app().prompter.inform(tr("Select Standard Day to cascade to everyone."));
        return;
    }
    const QDate date = m_date->date();
    if (!date.isValid())
        return;
    m_date->setDate(date);
    // Only Added marks the page as changed. The list is read again below whatever the outcome.
    switch (SummaryReports(app(), host().departmentRef()).addNationalHoliday(date, standardDay)) {
    case HolidayAdded::Added:
        m_changed = true;
        break;
    case HolidayAdded::NoColour:
        // A day without colour would show nothing on anybody's chart.
        app().prompter.inform(tr("%1 has no colour, so it cannot be cascaded. Give it a colour "
                                 "on its Standard Days page first.")
                                  .arg(m_standardDay->field()->text()));
        break;
    case HolidayAdded::Failed:
        break;
    }
    refill();
}

void NationalHolidaysPage::deleteDay()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    // Delete Day can be on merely because the list has the focus, with no line chosen, so the
    // selection is checked here.
    if (selected.size() != 1)
        return;
    if (SummaryReports(app(), host().departmentRef())
            .removeNationalHoliday(selected.first()->data(0, kRefRole).toString(), listYear()))
        m_changed = true;
    refill();
    // The refill clears the list and its selection with it, so the button's state is worked out
    // anew.
    m_delete->setEnabled(!m_list->selectedItems().isEmpty());
}

bool NationalHolidaysPage::eventFilter(QObject* watched, QEvent* event)
{
    // Delete Day is on while the list has the focus, and stays on after it while a line is
    // chosen.
    if (watched == m_list) {
        // Clicking Delete Day can itself take the focus from the list. Turning the button off at
        // that moment would lose the click, hence the test for a chosen line on FocusOut.
        if (event->type() == QEvent::FocusIn)
            m_delete->setEnabled(true);
        else if (event->type() == QEvent::FocusOut && m_list->selectedItems().isEmpty())
            m_delete->setEnabled(false);
    }
    return PropertyPage::eventFilter(watched, event);
}

} // namespace Velstrom
