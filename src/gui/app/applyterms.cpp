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

// The words of a caption are put in from the program's own text, which is kept beside the
// caption the first time: the configured words may change while the program runs, and a
// caption that says "Roster" cannot tell that it once said "Rota". A caption the program has
// set again since (its text is no longer the one put in) counts as its own text anew.
QString termed(QObject* owner, const QByteArray& slot, const QString& current, const Terms& terms)
{
    const QByteArray key = "velstromOwnText_" + slot;
    const QStringList kept = owner->property(key.constData()).toStringList();
    const QString own = kept.size() == 2 && kept.at(1) == current ? kept.at(0) : current;
    const QString applied = terms.applyTo(own);
    owner->setProperty(key.constData(), QStringList{own, applied});
    return applied;
}

void applyToAction(QAction* action, const Terms& terms)
{
    action->setText(termed(action, "text", action->text(), terms));
    action->setToolTip(termed(action, "tip", action->toolTip(), terms));
    action->setStatusTip(termed(action, "status", action->statusTip(), terms));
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
            label->setText(termed(label, "text", label->text(), terms));
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            button->setText(termed(button, "text", button->text(), terms));
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            box->setTitle(termed(box, "text", box->title(), terms));
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                tabs->setTabText(i, termed(tabs, QByteArray::number(i), tabs->tabText(i), terms));
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                combo->setItemText(i,
                                   termed(combo, QByteArray::number(i), combo->itemText(i), terms));
        } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setText(
                    termed(list, QByteArray::number(i), list->item(i)->text(), terms));
        }
        if (!widget->toolTip().isEmpty())
            widget->setToolTip(termed(widget, "tip", widget->toolTip(), terms));
    }
}

} // namespace Velstrom
