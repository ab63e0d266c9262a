#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class QTextStream;

namespace Velstrom {

// Where a long operation reports: a bar, lines of detail, a status, and the user's Continue and
// Cancel. The desktop program shows the progress window; the command line and tests use
// HeadlessProgress. Operations stay the same either way.
class ProgressSink
{
public:
    // The values are the mode numbers the rest of the program talks about (0..6).
    enum class Mode
    {
        Working = 0,     // "Processing...", Continue disabled
        LessDetail = 1,  // details shown, first button offers less detail
        Problem = 2,     // paused: Continue or Cancel
        Finished = 3,    // "Finished Processing.", the second button reads Finished
        Detail = 4,      // details hidden, first button offers them
        HideButtons = 5, // button panel hidden (runs nobody may interrupt)
        ShowButtons = 6
    };
    enum class Answer
    {
        Continue,
        Cancel,
        Closed // the window went away without either button
    };

    virtual ~ProgressSink() = default;

    virtual void setMode(Mode mode) = 0;
    virtual void setRange(int minimum, int maximum) = 0;
    virtual void setPosition(int position) = 0;
    virtual void clearDetails() = 0;
    virtual void addDetail(const QString& line) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isShown() const = 0;
    virtual bool cancelRequested() const = 0;
    virtual bool continueRequested() const = 0;
    // The last Cancel came from the user leaving the window rather than from a button: the
    // operation's caller then says what was cancelled, since nobody saw it end.
    virtual bool cancelledByLeaving() const { return false; }

    // Adds the line, pauses in the problem mode and waits for the user.
    Answer pauseOnProblem(const QString& line);
    // Switches to the finished mode, waits for Finished (at once when the user asked for the
    // window to close by itself) or for the window to go away, then hides it.
    void finish();
    // Runs each time the sink is about to wait for the user (a problem pause, Finished): a window
    // showing what the operation changes can show it then, rather than only once it has ended.
    void setBeforeWaiting(std::function<void()> show) { m_beforeWaiting = std::move(show); }

protected:
    // Returns once done() holds; the desktop keeps its windows working meanwhile.
    virtual void waitUntil(const std::function<bool()>& done) = 0;

private:
    void beforeWaiting()
    {
        if (m_beforeWaiting)
            m_beforeWaiting();
    }
    std::function<void()> m_beforeWaiting;
};

// A progress sink with nobody to ask: it keeps what it was told, optionally echoes the detail
// lines to a stream, and answers a problem pause with a fixed answer.
class HeadlessProgress : public ProgressSink
{
public:
    explicit HeadlessProgress(Answer problemAnswer = Answer::Cancel, QTextStream* echo = nullptr)
        : m_problemAnswer(problemAnswer), m_echo(echo)
    {
    }

    void setProblemAnswer(Answer answer) { m_problemAnswer = answer; }

    void setMode(Mode mode) override;
    void setRange(int minimum, int maximum) override
    {
        m_minimum = minimum;
        m_maximum = maximum;
    }
    void setPosition(int position) override { m_position = position; }
    void clearDetails() override { m_details.clear(); }
    void addDetail(const QString& line) override;
    void show() override;
    void hide() override { m_shown = false; }
    bool isShown() const override { return m_shown; }
    bool cancelRequested() const override { return m_cancel; }
    bool continueRequested() const override { return m_continue; }

    const QStringList& details() const { return m_details; }
    const QList<Mode>& modes() const { return m_modes; }
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int position() const { return m_position; }

protected:
    void waitUntil(const std::function<bool()>& done) override;

private:
    Answer m_problemAnswer;
    QTextStream* m_echo;
    QStringList m_details;
    QList<Mode> m_modes;
    Mode m_mode = Mode::Working;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
    bool m_shown = false;
    bool m_cancel = false;
    bool m_continue = false;
};

} // namespace Velstrom
