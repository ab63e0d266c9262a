#include "applyterms.h"

#include "app/childwindow.h"
#include "app/commandtable.h"
#include "data/terms.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>

namespace Velstrom {

namespace {

const char* const kExempt = "velstromTermsExempt";

// A text of several lines is taken line by line, as the lines of a memo are.
QString applyByLine(const Terms& terms, const QString& text)
{
    if (!text.contains(QLatin1Char('\n')))
        return terms.applyTo(text);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = terms.applyTo(line);
    return lines.join(QLatin1Char('\n'));
}

// The text a slot of an object had from its code, and what it was last given from it. A text
// that differs from the last one given was set anew by its code and becomes the built-in form.
QString termed(QObject* owner, const QByteArray& slot, const QString& current, const Terms& terms)
{
    const QByteArray key = QByteArrayLiteral("velstromTerms.") + slot;
    QStringList kept = owner->property(key.constData()).toStringList();
    if (kept.size() != 2 || kept.at(1) != current)
        kept = {current, QString()};
    kept[1] = applyByLine(terms, kept.at(0));
    owner->setProperty(key.constData(), kept);
    return kept.at(1);
}

QByteArray itemSlot(int i)
{
    return QByteArrayLiteral("item") + QByteArray::number(i);
}

void applyToAction(QAction* action, const Terms& terms)
{
    // The command table makes its captions afresh from its own texts.
    if (qobject_cast<CommandTable*>(action->parent()))
        return;
    const QString text = termed(action, "text", action->text(), terms);
    if (text != action->text())
        action->setText(text);
    const QString tip = termed(action, "toolTip", action->toolTip(), terms);
    if (tip != action->toolTip())
        action->setToolTip(tip);
    const QString status = termed(action, "statusTip", action->statusTip(), terms);
    if (status != action->statusTip())
        action->setStatusTip(status);
}

void applyToWidget(QWidget* widget, const Terms& terms)
{
    if (widget->property(kExempt).toBool())
        return;
    for (QAction* action : widget->actions())
        applyToAction(action, terms);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        const QString text = termed(label, "text", label->text(), terms);
        if (text != label->text())
            label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // A tool button showing an action takes its caption from the action.
        auto* tool = qobject_cast<QToolButton*>(widget);
        if (!tool || !tool->defaultAction()) {
            const QString text = termed(button, "text", button->text(), terms);
            if (text != button->text())
                button->setText(text);
        }
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        const QString text = termed(box, "text", box->title(), terms);
        if (text != box->title())
            box->setTitle(text);
    } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, termed(tabs, itemSlot(i), tabs->tabText(i), terms));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemText(i, termed(combo, itemSlot(i), combo->itemText(i), terms));
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setText(termed(list, itemSlot(i), list->item(i)->text(), terms));
    }
    if (!widget->toolTip().isEmpty()) {
        const QString tip = termed(widget, "toolTip", widget->toolTip(), terms);
        if (tip != widget->toolTip())
            widget->setToolTip(tip);
    }
}

bool isExempt(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        if (w->property(kExempt).toBool())
            return true;
    }
    return false;
}

} // namespace

void applyTerms(QWidget* window, const Terms& terms)
{
    if (window->property(kExempt).toBool())
        return;
    applyToWidget(window, terms);
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!isExempt(widget, window))
            applyToWidget(widget, terms);
    }
}

void exemptFromTerms(QWidget* widget)
{
    widget->setProperty(kExempt, true);
}

WindowTerms::WindowTerms(const Terms& terms, QObject* parent) : QObject(parent), m_terms(terms)
{
    qApp->installEventFilter(this);
}

WindowTerms::~WindowTerms()
{
    qApp->removeEventFilter(this);
}

void WindowTerms::applyToAll()
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        applyTerms(window, m_terms);
}

bool WindowTerms::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // A child window inside the frame is a window to its user, though not to the toolkit.
        if (widget->isWindow() || qobject_cast<ChildWindow*>(widget))
            applyTerms(widget, m_terms);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Velstrom
