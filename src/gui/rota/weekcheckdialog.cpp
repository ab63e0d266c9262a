/*
 * Shows the findings of a week check as a list and reports which one the user picks. showCheck
 * refills the list, and each line carries its person and day position as item data. A click or
 * activation reads them back and emits goToCell, so the dialog needs no access to the grid.
 */
#include "weekcheckdialog.h"

#include "rota/rotaweek.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace Velstrom {

namespace {

constexpr int kPersonRole = Qt::UserRole + 1;
constexpr int kPositionRole = Qt::UserRole + 2;

} // namespace

WeekCheckDialog::WeekCheckDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("weekCheckDialog"));
    setWindowTitle(tr("Check Week"));
    auto* layout = new QVBoxLayout(this);
    m_caption = new QLabel(this);
    m_caption->setWordWrap(true);
    layout->addWidget(m_caption);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("weekCheckList"));
    m_list->setMinimumWidth(480);
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    // A double click can raise both signals, so goToCell may come more than once for the same
    // cell.
    auto go = [this](QListWidgetItem* item) {
        if (item)
            emit goToCell(item->data(kPersonRole).toString(), item->data(kPositionRole).toInt());
    };
    connect(m_list, &QListWidget::itemClicked, this, go);
    connect(m_list, &QListWidget::itemActivated, this, go);
}

void WeekCheckDialog::showCheck(RotaWeek& week, const WeekCheck& check)
{
    m_caption->setText(check.isClear()
                           ? tr("Week %1, %2: nothing breaks a working-time limit.")
                                 .arg(week.week())
                                 .arg(week.year())
                           : tr("Week %1, %2: %n finding(s). Click one to go to its cell.", nullptr,
                                int(check.findings.size()))
                                 .arg(week.week())
                                 .arg(week.year()));
    m_list->clear();
    for (const WeekCheck::Finding& finding : check.findings) {
        // Built with the list as parent, the item adds itself and belongs to it; the clear above
        // deletes the items of the previous check.
        auto* item = new QListWidgetItem(finding.text, m_list);
        item->setData(kPersonRole, finding.personRef);
        item->setData(kPositionRole, finding.position);
    }
    // show returns at once, so the rota stays usable beside the list; the next two calls bring
    // forward a dialog that was already open.
    show();
    raise();
    activateWindow();
}

} // namespace Velstrom
