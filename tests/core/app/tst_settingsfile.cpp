// The settings file and what it configures: sections and keys without regard to case, damaged
// lines skipped, and the help sub-menus with the programs they start.
#include "app/menuprograms.h"
#include "app/programpaths.h"
#include "app/prompter.h"
#include "app/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;

namespace {

// Feeds one shared settings text to SettingsFile and then to the help menu code, and checks what
// each makes of it. The text comes from a file on disk or straight through fromText.
// runMenuProgram is handed its launcher and prompter, so a test can see which starts were tried
// and which messages came up. The damaged lines stand in [Default] after a good one, and the help
// entries lead on by name: SUBMENU1 names [Guides], whose item &Manual leads to [Manual].
const char kSettings[] = "[Default]\n"
                         "DatabaseLocation=.\\DATA\n"
                         "garbage line without equals\n"
                         "=value without key\n"
                         "\x01\x02\xff binary junk\n"
                         "[rota]\n"
                         "defaultdepartment=Ward 7\n"
                         "ColorStyle=Brush\n"
                         "[HELPMENU]\n"
                         "SUBMENU1=Guides\n"
                         "SUBMENU3=\n"
                         "[Guides]\n"
                         "b=&Manual\n"
                         "a=Policy\n"
                         "c=\n"
                         "[Manual]\n"
                         "Application=.\\tools\\viewer\n"
                         "Parameters=.\\docs\\manual.pdf\n";

// Records the starts asked for and answers with a fixed result per attempt.
class FakeLauncher : public ProgramLauncher
{
public:
    // Handed out in order, one per start. Once the list is empty the answer is 42, which
    // runMenuProgram accepts as a started program.
    QList<int> results;
    QStringList files;
    QStringList parameters;
    int startProgram(const QString& file, const QString& params, const QString&) override
    {
        files.append(file);
        parameters.append(params);
        return results.isEmpty() ? 42 : results.takeFirst();
    }
};

} // namespace

class SettingsFileTest : public QObject
{
    Q_OBJECT

private slots:
    void sectionsAndKeysIgnoreCase();
    void missingFileGivesDefaults();
    void helpSubMenus();
    void menuProgramTriesQuotedThenPlainPath();
    void menuProgramThatCannotStartIsReported();
};

void SettingsFileTest::sectionsAndKeysIgnoreCase()
{
    QTemporaryDir dir;
    // The name is all upper case so that fileIn has to match it without regard to case and return
    // the name as it stands on disk.
    QFile file(dir.filePath(QStringLiteral("VELSTROM.INI")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kSettings);
    // QFile buffers its writes, so the file must be closed before SettingsFile reads the same
    // path.
    file.close();
    const QString found = SettingsFile::fileIn(dir.path());
    QCOMPARE(QFileInfo(found).fileName(), QStringLiteral("VELSTROM.INI"));
    const SettingsFile settings(found);
    QVERIFY(settings.exists());
    QCOMPARE(settings.value(QStringLiteral("DEFAULT"), QStringLiteral("databaselocation")),
             QStringLiteral(".\\DATA"));
    // ROTA/DEFAULTDEPARTMENT and Rota/DefaultDepartment are one entry.
    QCOMPARE(settings.value(QStringLiteral("ROTA"), QStringLiteral("DEFAULTDEPARTMENT")),
             QStringLiteral("Ward 7"));
    QCOMPARE(settings.value(QStringLiteral("Rota"), QStringLiteral("DefaultDepartment")),
             QStringLiteral("Ward 7"));
    // The three damaged lines belong to [Default], so one wrongly taken as an entry would show up
    // as an extra key here.
    QCOMPARE(settings.keys(QStringLiteral("Default")),
             QStringList{QStringLiteral("DatabaseLocation")});
    QCOMPARE(settings.value(QStringLiteral("Nowhere"), QStringLiteral("x"), QStringLiteral("d")),
             QStringLiteral("d"));
}

void SettingsFileTest::missingFileGivesDefaults()
{
    const SettingsFile settings(QStringLiteral("/nonexistent/Velstrom.Ini"));
    QVERIFY(!settings.exists());
    QCOMPARE(settings.value(QStringLiteral("ROTA"), QStringLiteral("ColorStyle"),
                            QStringLiteral("Font")),
             QStringLiteral("Font"));
    // The namespace is spelled out because this class has a slot of the same name, which would
    // hide the free function inside its methods. The same holds in helpSubMenus below.
    QVERIFY(Velstrom::helpSubMenus(settings).isEmpty());
    RecordingPrompter prompter;
    FakeLauncher launcher;
    runMenuProgram(QStringLiteral("&Manual"), settings,
                   ProgramPaths::forDirectory(QStringLiteral("/tmp")), launcher, prompter);
    QVERIFY(launcher.files.isEmpty());
    QVERIFY(prompter.messages().isEmpty());
}

void SettingsFileTest::helpSubMenus()
{
    const auto menus =
        Velstrom::helpSubMenus(SettingsFile::fromText(QString::fromLatin1(kSettings)));
    // SUBMENU1 gives the one menu. SUBMENU3 has an empty value and adds none, and the missing
    // SUBMENU2 does no harm.
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus.first().caption, QStringLiteral("Guides"));
    QCOMPARE(menus.first().items,
             (QStringList{u"&Manual"_s, u"Policy"_s})); // file order, empty values left out
}

void SettingsFileTest::menuProgramTriesQuotedThenPlainPath()
{
    const SettingsFile settings = SettingsFile::fromText(QString::fromLatin1(kSettings));
    const ProgramPaths paths = ProgramPaths::forDirectory(QStringLiteral("/opt/velstrom"));
    RecordingPrompter prompter;
    FakeLauncher launcher;
    // The first attempt gets 2 and counts as failed, the second gets 42 and ends the search.
    launcher.results = {2, 42};
    runMenuProgram(QStringLiteral("&Manual"), settings, paths, launcher, prompter);
    // Comparing the whole list also proves there was no third attempt. The value .\tools\viewer is
    // taken relative to the program directory and its backslashes become slashes, giving
    // /opt/velstrom/tools/viewer.
    QCOMPARE(launcher.files,
             (QStringList{u"\"/opt/velstrom/tools/viewer\""_s, u"/opt/velstrom/tools/viewer"_s}));
    QCOMPARE(launcher.parameters.first(), QStringLiteral("\"/opt/velstrom/docs/manual.pdf\""));
    QVERIFY(prompter.messages().isEmpty());
}

void SettingsFileTest::menuProgramThatCannotStartIsReported()
{
    const SettingsFile settings = SettingsFile::fromText(QString::fromLatin1(kSettings));
    RecordingPrompter prompter;
    // The base class is used directly, so a start is really attempted instead of being recorded.
    ProgramLauncher realLauncher; // the viewer does not exist
    runMenuProgram(QStringLiteral("&Manual"), settings,
                   ProgramPaths::forDirectory(QStringLiteral("/opt/velstrom")), realLauncher,
                   prompter);
    // However many attempts were made, the user sees one message, and it shows the path without
    // quotes.
    QCOMPARE(prompter.texts(),
             QStringList{QStringLiteral("Error running: /opt/velstrom/tools/viewer")});
    // An item whose section names no program does nothing.
    prompter.clear();
    // The settings text lists Policy in [Guides] but has no [Policy] section, so there is no
    // Application to start and nothing to report.
    runMenuProgram(QStringLiteral("Policy"), settings,
                   ProgramPaths::forDirectory(QStringLiteral("/opt")), realLauncher, prompter);
    QVERIFY(prompter.messages().isEmpty());
    QCOMPARE(realLauncher.startProgram(QStringLiteral("/bin/true"), QString(), QStringLiteral("5")),
             0);
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it;
// without that the link fails on the missing meta-object.
QTEST_GUILESS_MAIN(SettingsFileTest)
#include "tst_settingsfile.moc"
