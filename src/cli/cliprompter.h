#pragma once

#include "app/prompter.h"

#include <QTextStream>

namespace Velstrom::Cli {

// Tells on standard error and answers questions from --yes or --no. Without either, a question
// is an error: the operation is told No (changing nothing) and the command fails.
class CliPrompter : public Prompter
{
public:
    enum class Policy
    {
        Refuse,
        AnswerYes,
        AnswerNo
    };

    CliPrompter(QTextStream& err, Policy policy) : m_err(err), m_policy(policy) {}

    void inform(const QString& text) override;
    void warn(const QString& text) override;
    void error(const QString& text) override;

    bool failed() const { return m_failed; }
    // A question was answered No: what did not happen was declined, not failed.
    bool declined() const { return m_declined; }
    void markFailed() { m_failed = true; }

protected:
    Reply askUser(const Question& question) override;

private:
    void print(const QString& prefix, const QString& text);

    QTextStream& m_err;
    Policy m_policy;
    bool m_failed = false;
    bool m_declined = false;
};

} // namespace Velstrom::Cli
