#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Velstrom {

// How core asks and tells the user. The desktop program shows message boxes, the command line
// answers from its flags, tests script the answers and record every text.
//
// Nobody holds the database's write lock while a person decides: a command asks its questions
// first and then writes. A question asked inside an open write transaction is refused: debug
// builds stop at an assertion; release builds fail the open transactions (they roll back, the
// command reports that nothing was changed) and the question is answered Cancel without being
// shown.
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
    Answer ask(const QString& text, Buttons buttons = Buttons::YesNo);

    // Messages are given as lines; the rules join them with a line break, an empty line by two.
    static QString lines(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

    // Whether a refused question stops at an assertion (debug builds do, unless a test of the
    // refusal itself turns it off to see what a release build does).
    static void setAssertOnLockedQuestion(bool on);

protected:
    // Puts the question to the user; only called with no write transaction open.
    virtual Answer askUser(const QString& text, Buttons buttons) = 0;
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
    // Runs while a question is open, as if the user took their time (another copy of the
    // program may write meanwhile).
    void setWhileAsking(std::function<void()> run) { m_whileAsking = std::move(run); }
    void inform(const QString& text) override
    {
        m_messages.append({QStringLiteral("inform"), text});
    }
    void warn(const QString& text) override { m_messages.append({QStringLiteral("warn"), text}); }
    void error(const QString& text) override { m_messages.append({QStringLiteral("error"), text}); }
    Answer askUser(const QString& text, Buttons) override
    {
        m_messages.append({QStringLiteral("ask"), text});
        if (m_whileAsking)
            m_whileAsking();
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
    std::function<void()> m_whileAsking;
};

} // namespace Velstrom
