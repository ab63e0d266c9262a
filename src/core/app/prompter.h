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

    // A question as it is put: its buttons, the answer a plain Enter gives, and for a question
    // the user may tell not to ask again, the name that choice is kept under.
    struct Question
    {
        QString text;
        Buttons buttons = Buttons::YesNo;
        Answer preferred = Answer::Yes;
        QString silenceKey; // not empty: the question offers "Don't ask again"
    };
    // What the user gave: the answer, and whether "Don't ask again" was ticked.
    struct Reply
    {
        Answer answer = Answer::No;
        bool dontAskAgain = false;
    };

    // Where the questions the user silenced are kept (the desktop program keeps them in its
    // settings); without one, every question is asked.
    class SilencedQuestions
    {
    public:
        virtual ~SilencedQuestions() = default;
        virtual bool isSilenced(const QString& key) const = 0;
        virtual void silence(const QString& key) = 0;
    };

    virtual ~Prompter() = default;
    virtual void inform(const QString& text) = 0;
    virtual void warn(const QString& text) = 0;
    virtual void error(const QString& text) = 0;
    // An information-style question ("Thank you for using ..."), answered Yes or No.
    Answer ask(const QString& text, Buttons buttons = Buttons::YesNo);
    // A silenced question is answered Yes without being shown; a Yes given with "Don't ask
    // again" ticked silences it.
    Answer ask(const Question& question);
    void setSilencedQuestions(SilencedQuestions* silenced) { m_silenced = silenced; }

    // Messages are given as lines; the rules join them with a line break, an empty line by two.
    static QString lines(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

    // Whether a refused question stops at an assertion (debug builds do, unless a test of the
    // refusal itself turns it off to see what a release build does).
    static void setAssertOnLockedQuestion(bool on);

protected:
    // Puts the question to the user; only called with no write transaction open.
    virtual Reply askUser(const Question& question) = 0;

private:
    SilencedQuestions* m_silenced = nullptr;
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
        Answer preferred = Answer::Yes; // of a question: what Enter gives
        QString silenceKey;             // of a question: its "Don't ask again" name
    };

    explicit RecordingPrompter(Answer answer = Answer::No) : m_answer(answer) {}
    void setAnswer(Answer answer) { m_answer = answer; }
    // Whether the answers come with "Don't ask again" ticked (where a question offers it).
    void setDontAskAgain(bool ticked) { m_dontAskAgain = ticked; }
    // Runs while a question is open, as if the user took their time (another copy of the
    // program may write meanwhile).
    void setWhileAsking(std::function<void()> run) { m_whileAsking = std::move(run); }
    void inform(const QString& text) override { record(QStringLiteral("inform"), text); }
    void warn(const QString& text) override { record(QStringLiteral("warn"), text); }
    void error(const QString& text) override { record(QStringLiteral("error"), text); }
    Reply askUser(const Question& question) override
    {
        Message& asked = record(QStringLiteral("ask"), question.text);
        asked.preferred = question.preferred;
        asked.silenceKey = question.silenceKey;
        if (m_whileAsking)
            m_whileAsking();
        return {m_answer, m_dontAskAgain && !question.silenceKey.isEmpty()};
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
    Message& record(const QString& kind, const QString& text)
    {
        Message message;
        message.kind = kind;
        message.text = text;
        m_messages.append(message);
        return m_messages.last();
    }

    Answer m_answer;
    bool m_dontAskAgain = false;
    QList<Message> m_messages;
    std::function<void()> m_whileAsking;
};

} // namespace Velstrom
