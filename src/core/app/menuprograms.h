#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Velstrom {

class Prompter;
class SettingsFile;
struct ProgramPaths;

// Starts a program or opens a document. The result follows the shell's convention: a value of
// 32 or less means it could not be started.
class ProgramLauncher
{
public:
    virtual ~ProgramLauncher() = default;
    // Show mode "0" normal, "1" minimised, "2" maximised; any other mode starts nothing.
    virtual int startProgram(const QString& file, const QString& parameters,
                             const QString& showMode);
};

struct HelpSubMenu
{
    QString caption;
    QStringList items; // item captions, in file order
};

// The help sub-menus the settings file configures (SUBMENU1..SUBMENU4 of HELPMENU); sub-menus
// with an empty caption are left out.
QList<HelpSubMenu> helpSubMenus(const SettingsFile& settings);

// Runs the program configured for a help sub-menu item; tells the user when it cannot start.
void runMenuProgram(const QString& caption, const SettingsFile& settings, const ProgramPaths& paths,
                    ProgramLauncher& launcher, Prompter& prompter);

} // namespace Velstrom
