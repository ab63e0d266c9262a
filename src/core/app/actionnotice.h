#pragma once

#include <QString>
#include <QStringList>

namespace Velstrom {

// The one-line notice ("Printing...", "Updating Rota...") shown while a short operation runs.
class ActionNotice
{
public:
    virtual ~ActionNotice() = default;
    virtual void showAction(const QString& text) = 0;
    virtual void hideAction() = 0;
};

// Shows the notice for the length of a scope, so that a failure half-way still takes it away.
class ActionNoticeScope
{
public:
    ActionNoticeScope(ActionNotice& notice, const QString& text) : m_notice(notice)
    {
        m_notice.showAction(text);
    }
    ~ActionNoticeScope() { m_notice.hideAction(); }
    ActionNoticeScope(const ActionNoticeScope&) = delete;
    ActionNoticeScope& operator=(const ActionNoticeScope&) = delete;

private:
    ActionNotice& m_notice;
};

// Keeps the notices for the command line and tests.
class RecordingActionNotice : public ActionNotice
{
public:
    void showAction(const QString& text) override
    {
        m_texts.append(text);
        m_shown = true;
    }
    void hideAction() override { m_shown = false; }
    bool isShown() const { return m_shown; }
    const QStringList& texts() const { return m_texts; }

private:
    QStringList m_texts;
    bool m_shown = false;
};

} // namespace Velstrom
