/*
 * Lets the user pick one of a department's standard days from a drop-down menu and shows the pick
 * in a read-only field. load() fills the menu and drops the earlier choice. A click in the menu
 * and chooseByName() both end in choose(), which stores the key, shows the name and emits
 * chosenChanged. A key of 0 means that nothing is chosen.
 */
#include "standarddaychooser.h"

#include "app/appcontext.h"
#include "planner/plannerdays.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace Velstrom {

StandardDayChooser::StandardDayChooser(AppContext& app, QWidget* parent)
    : QWidget(parent), m_app(app), m_field(new QLineEdit(this)), m_button(new QToolButton(this)),
      m_menu(new QMenu(this))
{
    m_field->setObjectName(QStringLiteral("standardDayField"));
    m_field->setReadOnly(true);
    m_field->setFocusPolicy(Qt::NoFocus);
    m_button->setObjectName(QStringLiteral("standardDayButton"));
    m_button->setArrowType(Qt::DownArrow);
    m_button->setPopupMode(QToolButton::InstantPopup);
    m_button->setMenu(m_menu);
    m_button->setToolTip(tr("Standard Days"));
    m_menu->setObjectName(QStringLiteral("standardDayMenu"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_field, 1);
    layout->addWidget(m_button);
}

void StandardDayChooser::load(const QString& departmentRef)
{
    m_menu->clear();
    // Numbers the items' object names from 1, and if it stays 0 the button is disabled, as there
    // is no day to pick.
    int position = 0;
    for (const PlannerStandardDay& day : PlannerDays(m_app).standardDays(departmentRef)) {
        QAction* item = m_menu->addAction(day.name);
        item->setObjectName(QStringLiteral("StandardDaysSub%1").arg(++position));
        item->setData(day.ref);
        // The key is captured by value, because the loop's day is gone by the time of a click.
        connect(item, &QAction::triggered, this, [this, ref = day.ref] { choose(ref); });
    }
    m_button->setEnabled(position > 0);
    // Reset here and not through choose(0), so loading emits no chosenChanged.
    m_chosen = 0;
    m_field->clear();
}

bool StandardDayChooser::chooseByName(const QString& name)
{
    for (QAction* item : m_menu->actions())
        if (item->text().compare(name, Qt::CaseInsensitive) == 0) {
            choose(item->data().toLongLong());
            return true;
        }
    return false;
}

void StandardDayChooser::choose(qint64 standardDay)
{
    m_chosen = standardDay;
    m_field->setText(standardDay == 0 ? QString() : m_app.lookups.standardDayName(standardDay));
    // Puts a name longer than the field back to its beginning.
    m_field->setCursorPosition(0);
    emit chosenChanged(standardDay);
}

} // namespace Velstrom
