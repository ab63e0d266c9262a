// Feeds arbitrary bytes to the settings-file reader, then to what the program builds from it:
// the help sub-menus and the programs their items start. Besides crashes it stops when a name
// the reader lists does not find itself again, or a section or key is listed twice.
#include "app/menuprograms.h"
#include "app/programpaths.h"
#include "app/prompter.h"
#include "app/settingsfile.h"

#include <QCoreApplication>
#include <QSet>

#include <cstdio>
#include <cstdlib>

using namespace Velstrom;

namespace {

[[noreturn]] void broken(const QString& what)
{
    std::fprintf(stderr, "invariant broken: %s\n", qPrintable(what));
    std::abort();
}

// Starts nothing; says every start failed so that the fallback path runs too.
class NoLauncher : public ProgramLauncher
{
public:
    int startProgram(const QString&, const QString&, const QString&) override { return 2; }
};

void checkUnique(const QStringList& names, const QString& what)
{
    for (int i = 0; i < names.size(); ++i)
        for (int j = i + 1; j < names.size(); ++j)
            if (names.at(i).compare(names.at(j), Qt::CaseInsensitive) == 0)
                broken(what + QStringLiteral(" listed twice: ") + names.at(i));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const SettingsFile settings =
        SettingsFile::fromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QStringList sections = settings.sections();
    checkUnique(sections, QStringLiteral("section"));
    const QString missing = QStringLiteral("\x01missing");
    for (const QString& section : sections) {
        if (!settings.hasSection(section))
            broken(QStringLiteral("section not found again: ") + section);
        const QStringList keys = settings.keys(section);
        checkUnique(keys, QStringLiteral("key of ") + section);
        for (const QString& key : keys)
            if (settings.value(section, key, missing) == missing)
                broken(QStringLiteral("key not found again: ") + section + QLatin1Char('/') + key);
    }

    const ProgramPaths paths = ProgramPaths::forDirectory(QStringLiteral("/nonexistent/velstrom"));
    NoLauncher launcher;
    RecordingPrompter prompter;
    for (const HelpSubMenu& menu : helpSubMenus(settings)) {
        if (menu.caption.isEmpty())
            broken(QStringLiteral("a help sub-menu without a caption"));
        for (const QString& item : menu.items)
            runMenuProgram(item, settings, paths, launcher, prompter);
    }
    paths.resolve(settings.value(QStringLiteral("Default"), QStringLiteral("DatabaseLocation")));
    return 0;
}
