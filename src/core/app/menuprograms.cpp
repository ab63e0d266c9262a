/*
 * Reads the help sub-menus from the settings file and starts the program configured for a chosen
 * item. A caption serves as a key throughout: a sub-menu's caption names the section that lists
 * its items, and an item's caption names the section with its Application and Parameters. Starting
 * goes through ProgramLauncher, whose method is virtual and can be replaced.
 */
#include "menuprograms.h"

#include "programpaths.h"
#include "prompter.h"
#include "settingsfile.h"

#include <QFileInfo>
#include <QProcess>

namespace Velstrom {

namespace {

// Strips one pair of quotes and only when both are there; the length check keeps a lone quote from
// counting as both ends.
QString unquoted(const QString& text)
{
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    return text;
}

bool isGoodStart(int result)
{
    return result > 32;
}

} // namespace

int ProgramLauncher::startProgram(const QString& file, const QString& parameters,
                                  const QString& showMode)
{
    if (showMode != QLatin1String("0") && showMode != QLatin1String("1") &&
        showMode != QLatin1String("2"))
        return 0;
    const QString program = unquoted(file);
    const QFileInfo info(program);
    // The path is checked as given, without a search through PATH, so a bare program name is found
    // only in the current directory.
    if (!info.exists() || !info.isExecutable() || info.isDir())
        return 2; // file not found
    const bool started = QProcess::startDetached(program, QProcess::splitCommand(parameters));
    // Any number above 32 would do, as isGoodStart tests nothing else.
    return started ? 42 : 2;
}

QList<HelpSubMenu> helpSubMenus(const SettingsFile& settings)
{
    QList<HelpSubMenu> menus;
    if (!settings.exists())
        return menus;
    for (int n = 1; n <= 4; ++n) {
        const QString caption =
            settings.value(QStringLiteral("HELPMENU"), QStringLiteral("SUBMENU%1").arg(n));
        // An empty number is skipped, not taken as the end: SUBMENU3 still appears when SUBMENU2
        // is missing.
        if (caption.isEmpty())
            continue;
        HelpSubMenu menu{caption, {}};
        for (const QString& key : settings.keys(caption)) {
            const QString item = settings.value(caption, key);
            if (!item.isEmpty())
                menu.items.append(item);
        }
        menus.append(menu);
    }
    return menus;
}

void runMenuProgram(const QString& caption, const SettingsFile& settings, const ProgramPaths& paths,
                    ProgramLauncher& launcher, Prompter& prompter)
{
    if (!settings.exists())
        return;
    QString section = caption;
    // Removes the first "&" only, so the menu caption "&Guide" finds the section "Guide".
    const qsizetype marker = section.indexOf(QLatin1Char('&'));
    if (marker >= 0)
        section.remove(marker, 1);
    QString program = settings.value(section, QStringLiteral("Application"));
    if (program.isEmpty())
        return;
    if (program.startsWith(QLatin1Char('.')))
        program = paths.resolve(program);
    program = normalisedPath(program);
    QString parameters = settings.value(section, QStringLiteral("Parameters"));
    // Parameters that start with a dot are taken as one single path. The quotes keep it one
    // argument when the program directory contains spaces.
    if (parameters.startsWith(QLatin1Char('.')))
        parameters = QLatin1Char('"') + paths.resolve(parameters) + QLatin1Char('"');
    const QString quoted = QLatin1Char('"') + program + QLatin1Char('"');
    // The quoted form is tried first and the bare path only if that fails, so a program that
    // started is not started twice.
    if (isGoodStart(launcher.startProgram(quoted, parameters, QStringLiteral("0"))))
        return;
    if (isGoodStart(launcher.startProgram(program, parameters, QStringLiteral("0"))))
        return;
    prompter.inform(QStringLiteral("Error running: ") + program);
}

} // namespace Velstrom
