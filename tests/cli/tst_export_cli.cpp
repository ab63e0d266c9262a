// Exporting rota weeks from the command line: the files written are printed, the folder and file
// name come from the options unless given, and a folder that is not there writes nothing.
#include "sampleward.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Velstrom;

namespace {

using Result = Testing::CliResult;

struct Ward : Testing::SampleWard
{
    Ward()
    {
        for (const char* week : {"2027-03-01", "2027-03-08"})
            run({"rota", "add-staff", "--database", data, "--department", "Ward 7", "--week",
                 QLatin1String(week)});
    }

    Result exportWeeks(const QStringList& words)
    {
        return run(QStringList{"rota", "export", "--database", data, "--department", "Ward 7",
                               "--week", "2027-03-03"} +
                   words);
    }
    QStringList files(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }
};

} // namespace

class ExportCliTest : public QObject
{
    Q_OBJECT

private slots:
    void folderAndNameFromTheOptions();
    void givenFolderAndTemplate();
    void missingFolderWritesNothing();
    void badArguments_data();
    void badArguments();
};

void ExportCliTest::folderAndNameFromTheOptions()
{
    Ward ward;
    // ".\Export" is the program directory's Export folder, found whatever its case.
    const QString folder = QDir(ward.dir.path()).filePath(QStringLiteral("export"));
    QVERIFY(QDir().mkpath(folder));
    const Result r = ward.exportWeeks({"--format", "html", "--to", "2027-03-10"});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             QStringList({folder + QStringLiteral("/Week 9-2027.HTM"),
                          folder + QStringLiteral("/Week 10-2027.HTM"),
                          folder + QStringLiteral("/index.htm")}));
    QCOMPARE(ward.files(folder), QStringList({"Week 10-2027.HTM", "Week 9-2027.HTM", "index.htm"}));

    QCOMPARE(
        ward.run({"option", "set", "EXP6", "[DEPARTMENT]-[WEEKNO].tab", "--database", ward.data})
            .code,
        0);
    const Result text = ward.exportWeeks({"--format", "txt", "--view", "names"});
    QCOMPARE(text.code, 0);
    QCOMPARE(text.out.trimmed(), folder + QStringLiteral("/Ward7-9.tab"));
}

void ExportCliTest::givenFolderAndTemplate()
{
    Ward ward;
    QTemporaryDir out;
    const Result r = ward.exportWeeks({"--format", "html", "--folder", out.path(), "--file-name",
                                       "rota-[WEEKNO].html", "--no-index"});
    QCOMPARE(r.code, 0);
    QCOMPARE(ward.files(out.path()), QStringList({"rota-9.html"}));

    const Result cover = ward.exportWeeks(
        {"--format", "csv", "--view", "cover", "--folder", out.path(), "--to", "2027-03-17"});
    QCOMPARE(cover.code, 0);
    // Week 11 has nobody on it: said, and left out.
    QVERIFY(cover.err.contains(QLatin1String("Week 11, 2027")));
    QVERIFY(ward.files(out.path()).contains(QStringLiteral("Week 10-2027.CSV")));
    QVERIFY(!ward.files(out.path()).contains(QStringLiteral("Week 11-2027.CSV")));

    const Result ics = ward.exportWeeks({"--format", "ics", "--folder", out.path()});
    QCOMPARE(ics.code, 0);
    QVERIFY(ward.files(out.path()).contains(QStringLiteral("Priya Sharma.ics")));
}

void ExportCliTest::missingFolderWritesNothing()
{
    Ward ward;
    const QString missing = QDir(ward.dir.path()).filePath(QStringLiteral("no/such"));
    const Result r = ward.exportWeeks({"--format", "html", "--folder", missing});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("Error opening output file: ") + missing +
                            QStringLiteral("/Week 9-2027.HTM")),
             qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QVERIFY(!QFileInfo::exists(missing));
}

void ExportCliTest::badArguments_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("code");

    QTest::newRow("no format") << QStringList() << 2;
    QTest::newRow("unknown format") << QStringList({"--format", "pdf"}) << 2;
    QTest::newRow("unknown view") << QStringList({"--format", "csv", "--view", "all"}) << 2;
    QTest::newRow("bad date") << QStringList({"--format", "csv", "--to", "10/03/2027"}) << 2;
    QTest::newRow("to before week") << QStringList({"--format", "csv", "--to", "2027-02-01"}) << 1;
}

void ExportCliTest::badArguments()
{
    QFETCH(QStringList, words);
    QFETCH(int, code);
    Ward ward;
    QTemporaryDir out;
    const Result r = ward.exportWeeks(words + QStringList{"--folder", out.path()});
    QCOMPARE(r.code, code);
    QVERIFY(ward.files(out.path()).isEmpty());
}

QTEST_GUILESS_MAIN(ExportCliTest)
#include "tst_export_cli.moc"
