#include "messageboxprompter.h"

#include <QApplication>
#include <QMessageBox>

namespace Velstrom {

namespace {

QString title()
{
    return QApplication::applicationDisplayName();
}

} // namespace

void MessageBoxPrompter::inform(const QString& text)
{
    QMessageBox::information(m_parent, title(), text);
}

void MessageBoxPrompter::warn(const QString& text)
{
    QMessageBox::warning(m_parent, title(), text);
}

void MessageBoxPrompter::error(const QString& text)
{
    QMessageBox::critical(m_parent, title(), text);
}

Prompter::Answer MessageBoxPrompter::ask(const QString& text, Buttons buttons)
{
    QMessageBox::StandardButtons shown = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Buttons::YesNoCancel)
        shown |= QMessageBox::Cancel;
    if (buttons == Buttons::YesNoYesToAll)
        shown |= QMessageBox::YesToAll;
    switch (QMessageBox::question(m_parent, title(), text, shown)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::YesToAll:
        return Answer::YesToAll;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return Answer::No;
    }
}

} // namespace Velstrom
