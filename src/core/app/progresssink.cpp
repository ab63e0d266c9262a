/*
 * Runs the pauses of a long operation, and stands in for the user where there is none. Both pause
 * routines set the mode, run the before-waiting hook, then block in waitUntil on a condition read
 * back from the sink's own flags. HeadlessProgress meets that condition itself by changing the
 * flag that suits its current mode.
 */
#include "progresssink.h"

#include <QTextStream>

namespace Velstrom {

ProgressSink::Answer ProgressSink::pauseOnProblem(const QString& line)
{
    addDetail(line);
    setMode(Mode::Problem);
    show();
    beforeWaiting();
    waitUntil([this] { return cancelRequested() || continueRequested() || !isShown(); });
    // Cancel is tested first, so it wins when both flags are set.
    if (cancelRequested())
        return Answer::Cancel;
    return continueRequested() ? Answer::Continue : Answer::Closed;
}

void ProgressSink::finish()
{
    setMode(Mode::Finished);
    beforeWaiting();
    waitUntil([this] { return cancelRequested() || !isShown(); });
    hide();
}

void HeadlessProgress::setMode(Mode mode)
{
    m_mode = mode;
    m_modes.append(mode);
    // Finished is left out on purpose: a Cancel already given survives the switch, and finish()
    // then returns from its wait at once.
    if (mode == Mode::Working || mode == Mode::LessDetail || mode == Mode::Problem ||
        mode == Mode::Detail) {
        m_cancel = false;
        m_continue = false;
    }
}

void HeadlessProgress::addDetail(const QString& line)
{
    m_details.append(line);
    if (m_echo)
        *m_echo << line << Qt::endl;
}

void HeadlessProgress::show()
{
    m_shown = true;
    m_cancel = false;
    m_continue = false;
}

void HeadlessProgress::waitUntil(const std::function<bool()>& done)
{
    if (done())
        return;
    // Nobody is there to press a button: a pause takes the scripted answer and the end of a
    // run counts as Finished pressed.
    if (m_mode == Mode::Problem) {
        switch (m_problemAnswer) {
        case Answer::Continue:
            m_continue = true;
            break;
        case Answer::Cancel:
            m_cancel = true;
            break;
        case Answer::Closed:
            m_shown = false;
            break;
        }
    } else if (m_mode == Mode::Finished) {
        m_cancel = true;
    } else {
        m_shown = false;
    }
}

} // namespace Velstrom
