#pragma once

#include "app/prompter.h"

class QSettings;
class QWidget;

namespace Velstrom {

class ActionNotice;

// Asks and tells through message boxes over the given window.
class MessageBoxPrompter : public Prompter
{
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    // The start-up splash stays on top of everything; it goes before any box is shown.
    void setSplash(QWidget* splash) { m_splash = splash; }
    // So does the action notice ("Updating Rota..."): a question is never asked under it.
    void setActionNotice(ActionNotice* notice) { m_notice = notice; }

    void inform(const QString& text) override;
    void warn(const QString& text) override;
    void error(const QString& text) override;

protected:
    Reply askUser(const Question& question) override;

private:
    void hideSplash();

    QWidget* m_parent;
    QWidget* m_splash = nullptr;
    ActionNotice* m_notice = nullptr;
};

// The questions the user told not to ask again, kept in the user's settings (group
// "Questions") so the choice outlasts the run.
class SilencedInSettings : public Prompter::SilencedQuestions
{
public:
    explicit SilencedInSettings(QSettings& settings) : m_settings(settings) {}
    bool isSilenced(const QString& key) const override;
    void silence(const QString& key) override;

private:
    QSettings& m_settings;
};

} // namespace Velstrom
