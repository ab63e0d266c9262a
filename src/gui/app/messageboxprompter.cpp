/*
 * Puts the program's messages and questions into modal message boxes and keeps, in the settings,
 * which questions were silenced. Before a box opens, the splash and the action notice are hidden.
 * askUser turns a Question into buttons and a default, and the button pressed into a Reply; it
 * only reports the tick in the check box, while storing and looking up silenced keys is left to
 * SilencedInSettings.
 */
#include "messageboxprompter.h"

#include "app/actionnotice.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QSettings>
#include <QWidget>

namespace Velstrom {

namespace {

QString title()
{
    return QApplication::applicationName();
}

QString settingsKey(const QString& key)
{
    return QStringLiteral("Questions/") + key;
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

Prompter::Reply MessageBoxPrompter::askUser(const Question& question)
{
    hideSplash();
    QMessageBox::StandardButtons shown = QMessageBox::Yes | QMessageBox::No;
    if (question.buttons == Buttons::YesNoCancel)
        shown |= QMessageBox::Cancel;
    if (question.buttons == Buttons::YesNoYesToAll)
        shown |= QMessageBox::YesToAll;
    QMessageBox box(QMessageBox::Question, title(), question.text, shown, m_parent);
    box.setDefaultButton(question.preferred == Answer::No       ? QMessageBox::No
                         : question.preferred == Answer::Cancel ? QMessageBox::Cancel
                                                                : QMessageBox::Yes);
    // The box owns the check box. A question without a key gets none, as there would be nothing to
    // store the choice under.
    if (!question.silenceKey.isEmpty())
        box.setCheckBox(new QCheckBox(QMessageBox::tr("Don't ask again"), &box));
    Reply reply;
    switch (box.exec()) {
    case QMessageBox::Yes:
        reply.answer = Answer::Yes;
        break;
    case QMessageBox::YesToAll:
        reply.answer = Answer::YesToAll;
        break;
    case QMessageBox::Cancel:
        reply.answer = Answer::Cancel;
        break;
    // No, and any other result, counts as No, so a Yes needs its own button.
    default:
        reply.answer = Answer::No;
        break;
    }
    // Without a check box this is false. The tick is reported whatever the answer was, No and
    // Cancel included.
    reply.dontAskAgain = box.checkBox() && box.checkBox()->isChecked();
    return reply;
}

bool SilencedInSettings::isSilenced(const QString& key) const
{
    return m_settings.value(settingsKey(key), false).toBool();
}

void SilencedInSettings::silence(const QString& key)
{
    m_settings.setValue(settingsKey(key), true);
    // Written out at once rather than at some later moment, so the choice is kept even if the
    // program ends abruptly.
    m_settings.sync();
}

} // namespace Velstrom
