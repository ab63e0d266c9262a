#pragma once

#include <QString>
#include <QStringList>

namespace Velstrom {

// How core asks and tells the user. The desktop program shows message boxes, the command line
// answers from its flags, tests script the answers and record every text.
class Prompter
{
public:
    enum class Answer
    {
        Ok,
        Yes,
        No,
        Cancel,
        YesToAll
    };
    enum class Buttons
    {
        YesNo,
        YesNoCancel,
        YesNoYesToAll
    };

    virtual ~Prompter() = default;
    virtual void inform(const QString& text) = 0;
    virtual void warn(const QString& text) = 0;
    virtual void error(const QString& text) = 0;
    // An information-style question ("Thank you for using ..."), answered Yes or No.
    virtual Answer ask(const QString& text, Buttons buttons = Buttons::YesNo) = 0;

    // Messages are given as lines; the rules join them with a line break, an empty line by two.
    static QString lines(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }
};

// Answers every question with a fixed answer and keeps what was said; used where nobody can be
// asked (tests, scripts).
class RecordingPrompter : public Prompter
{
public:
    struct Message
    {
        QString kind; // "inform", "warn", "error", "ask"
        QString text;
    };

    explicit RecordingPrompter(Answer answer = Answer::No) : m_answer(answer) {}
    void setAnswer(Answer answer) { m_answer = answer; }
    void inform(const QString& text) override
    {
        m_messages.append({QStringLiteral("inform"), text});
    }
    void warn(const QString& text) override { m_messages.append({QStringLiteral("warn"), text}); }
    void error(const QString& text) override { m_messages.append({QStringLiteral("error"), text}); }
    Answer ask(const QString& text, Buttons) override
    {
        m_messages.append({QStringLiteral("ask"), text});
        return m_answer;
    }
    const QList<Message>& messages() const { return m_messages; }
    QStringList texts() const
    {
        QStringList all;
        for (const Message& m : m_messages)
            all.append(m.text);
        return all;
    }
    void clear() { m_messages.clear(); }

private:
    Answer m_answer;
    QList<Message> m_messages;
};

} // namespace Velstrom
