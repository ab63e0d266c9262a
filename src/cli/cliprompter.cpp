/*
 * Turns messages into single lines on the error stream and settles questions by a fixed policy,
 * noting warnings, errors and refusals for the exit code.
 */
#include "cliprompter.h"

namespace Velstrom::Cli {

void CliPrompter::print(const QString& prefix, const QString& text)
{
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_err << prefix << flat.simplified() << Qt::endl;
}

void CliPrompter::inform(const QString& text)
{
    print(QString(), text);
}

void CliPrompter::warn(const QString& text)
{
    print(QStringLiteral("warning: "), text);
    // A warning alone is enough for run() to turn kDone into kFailed.
    m_failed = true;
}

void CliPrompter::error(const QString& text)
{
    print(QStringLiteral("error: "), text);
    m_failed = true;
}

Prompter::Reply CliPrompter::askUser(const Question& question)
{
    switch (m_policy) {
    case Policy::AnswerYes:
        print(QStringLiteral("question (answered yes): "), question.text);
        return {Answer::Yes};
    case Policy::AnswerNo:
        print(QStringLiteral("question (answered no): "), question.text);
        m_declined = true;
        return {Answer::No};
    case Policy::Refuse:
        break;
    }
    print(QStringLiteral("error: a question needs --yes or --no: "), question.text);
    m_failed = true;
    // A Yes/No question has no Cancel to give back, so it gets No.
    return {question.buttons == Buttons::YesNo ? Answer::No : Answer::Cancel};
}

} // namespace Velstrom::Cli
