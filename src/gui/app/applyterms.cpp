#include "applyterms.h"

#include "app/commandtable.h"
#include "data/terms.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QWidget>

namespace Velstrom {

namespace {

void applyToAction(QAction* action, const Terms& terms)
{
    action->setText(terms.applyTo(action->text()));
    action->setToolTip(terms.applyTo(action->toolTip()));
    action->setStatusTip(terms.applyTo(action->statusTip()));
}

} // namespace

void applyTerms(QWidget* window, const Terms& terms)
{
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : std::as_const(widgets)) {
        for (QAction* action : widget->actions()) {
            // The command table makes its captions afresh from its own texts.
            if (!qobject_cast<CommandTable*>(action->parent()))
                applyToAction(action, terms);
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(terms.applyTo(label->text()));
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->setText(terms.applyTo(button->text()));
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            box->setTitle(terms.applyTo(box->title()));
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                tabs->setTabText(i, terms.applyTo(tabs->tabText(i)));
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                combo->setItemText(i, terms.applyTo(combo->itemText(i)));
        } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setText(terms.applyTo(list->item(i)->text()));
        }
        if (!widget->toolTip().isEmpty())
            widget->setToolTip(terms.applyTo(widget->toolTip()));
    }
}

} // namespace Velstrom
