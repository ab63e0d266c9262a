/*
 * Runs poppler's command-line tools on a PDF and turns what they print into page texts or a page
 * count. Both functions go through one helper that answers a failed run with an empty string,
 * which then becomes an empty list or 0.
 */
#include "pdftext.h"

#include <QProcess>
#include <QRegularExpression>

namespace Velstrom::Testing {

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished() is also false when the program could not be started, so a missing tool, a
    // run over 60 seconds, a crash and a non-zero exit code all end here.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QStringList pdfPages(const QString& path)
{
    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (text.isEmpty())
        return {};
    // pdftotext ends a page with a form feed, so two pages split into three parts, the last one
    // empty.
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

int pdfPageCount(const QString& path)
{
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    // Without a match captured(1) is a null string, and toInt() makes 0 of it.
    return pages.match(run(QStringLiteral("pdfinfo"), {path})).captured(1).toInt();
}

} // namespace Velstrom::Testing
