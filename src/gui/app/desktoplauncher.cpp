/*
 * Decides how a target is opened: web and mail addresses and files that are not executable go to
 * the desktop through QDesktopServices, and everything else falls through to ProgramLauncher. An
 * unknown show mode ends the call with 0 before anything is opened.
 */
#include "desktoplauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace Velstrom {

namespace {

constexpr int kStarted = 42;
constexpr int kNotFound = 2;

QString unquoted(const QString& text)
{
    // The length test keeps a lone quote mark whole.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    return text;
}

bool isWebAddress(const QString& text)
{
    const QString scheme = QUrl(text).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("mailto");
}

} // namespace

int DesktopLauncher::startProgram(const QString& file, const QString& parameters,
                                  const QString& showMode)
{
    if (showMode != QLatin1String("0") && showMode != QLatin1String("1") &&
        showMode != QLatin1String("2"))
        return 0;
    const QString target = unquoted(file);
    if (isWebAddress(target))
        return QDesktopServices::openUrl(QUrl(target)) ? kStarted : kNotFound;
    const QFileInfo info(target);
    if (info.isFile() && !info.isExecutable())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? kStarted
                                                                                       : kNotFound;
    // The base class gets the text as it came, quotes included; the unquoted target serves only
    // the tests above.
    return ProgramLauncher::startProgram(file, parameters, showMode);
}

} // namespace Velstrom
