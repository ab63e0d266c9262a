#include "messageboxprompter.h"

#include "app/actionnotice.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace Velstrom {

namespace {

QString title()
{
    return QApplication::applicationName();
}

} // namespace

void MessageBoxPrompter::hideSplash()
{
    if (m_splash)
        m_splash->hide();
    if (m_notice)
        m_notice->hideAction();
}

void MessageBoxPrompter::inform(const QString& text)
{
    hideSplash();
    QMessageBox::information(m_parent, title(), text);
}

void MessageBoxPrompter::warn(const QString& text)
{
    hideSplash();
    QMessageBox::warning(m_parent, title(), text);
}

void MessageBoxPrompter::error(const QString& text)
{
    hideSplash();
    QMessageBox::critical(m_parent, title(), text);
}

Prompter::Answer MessageBoxPrompter::askUser(const QString& text, Buttons buttons)
{
    hideSplash();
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
