// Exporting rota weeks from the command line: the files written are printed, the folder and file
// name come from the options unless given, and a folder that is not there writes nothing.
#include "sampleward.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;

namespace {

using Result = Testing::CliResult;

struct Ward : Testing::SampleWard
{
    // Puts staff on the weeks that start on Monday 1 and Monday 8 March 2027, which are weeks 9
    // and 10. Week 11 is left without anyone, and a test below depends on that.
    Ward()
    {
        for (const QString& week : {u"2027-03-01"_s, u"2027-03-08"_s})
            run({u"rota"_s, u"add-staff"_s, u"--database"_s, data, u"--department"_s, u"Ward 7"_s,
                 u"--week"_s, week});
    }

    // The date is the Wednesday of week 9, so any day stands for its whole week. Without --to in
    // the given words just that one week is exported.
    Result exportWeeks(const QStringList& words)
    {
        return run(QStringList{u"rota"_s, u"export"_s, u"--database"_s, data, u"--department"_s,
                               u"Ward 7"_s, u"--week"_s, u"2027-03-03"_s} +
                   words);
    }
    // Sorted by name and not by week: "Week 10" comes before "Week 9" because 1 sorts before 9,
    // and "index.htm" comes last because capitals sort before small letters.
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
    // 10 March lies in week 10, so the range covers weeks 9 and 10. The printed list follows the
    // weeks and ends with the index, unlike the sorted listing checked after it.
    const Result r = ward.exportWeeks({u"--format"_s, u"html"_s, u"--to"_s, u"2027-03-10"_s});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             QStringList({folder + QStringLiteral("/Week 9-2027.HTM"),
                          folder + QStringLiteral("/Week 10-2027.HTM"),
                          folder + QStringLiteral("/index.htm")}));
    QCOMPARE(ward.files(folder),
             QStringList({u"Week 10-2027.HTM"_s, u"Week 9-2027.HTM"_s, u"index.htm"_s}));

    // Changes the stored file name for the text export that follows. For week 9 of Ward 7 the
    // template gives "Ward7-9.tab", so the blank in the department's name is dropped.
    QCOMPARE(ward.run({u"option"_s, u"set"_s, u"EXP6"_s, u"[DEPARTMENT]-[WEEKNO].tab"_s,
                       u"--database"_s, ward.data})
                 .code,
             0);
    const Result text = ward.exportWeeks({u"--format"_s, u"txt"_s, u"--view"_s, u"names"_s});
    QCOMPARE(text.code, 0);
    // The whole output is one path, so this format writes no index beside its file.
    QCOMPARE(text.out.trimmed(), folder + QStringLiteral("/Ward7-9.tab"));
}

void ExportCliTest::givenFolderAndTemplate()
{
    Ward ward;
    QTemporaryDir out;
    // Options on the command line take the place of the stored folder and name. [WEEKNO] becomes
    // 9, and --no-index leaves that page as the only file.
    const Result r = ward.exportWeeks({u"--format"_s, u"html"_s, u"--folder"_s, out.path(),
                                       u"--file-name"_s, u"rota-[WEEKNO].html"_s, u"--no-index"_s});
    QCOMPARE(r.code, 0);
    QCOMPARE(ward.files(out.path()), QStringList({u"rota-9.html"_s}));

    // The range runs to 17 March and so takes in weeks 9, 10 and 11. An empty week is no failure,
    // and the exit code stays 0.
    const Result cover = ward.exportWeeks({u"--format"_s, u"csv"_s, u"--view"_s, u"cover"_s,
                                           u"--folder"_s, out.path(), u"--to"_s, u"2027-03-17"_s});
    QCOMPARE(cover.code, 0);
    // Week 11 has nobody on it: said, and left out.
    QVERIFY(cover.err.contains(QLatin1String("Week 11, 2027")));
    QVERIFY(ward.files(out.path()).contains(QStringLiteral("Week 10-2027.CSV")));
    QVERIFY(!ward.files(out.path()).contains(QStringLiteral("Week 11-2027.CSV")));

    const Result ics = ward.exportWeeks({u"--format"_s, u"ics"_s, u"--folder"_s, out.path()});
    QCOMPARE(ics.code, 0);
    // Calendar files are named after people, not weeks. The folder still holds the earlier
    // exports, so the test looks for one name instead of comparing the full list.
    QVERIFY(ward.files(out.path()).contains(QStringLiteral("Priya Sharma.ics")));
}

void ExportCliTest::missingFolderWritesNothing()
{
    Ward ward;
    // Two levels are missing. The export must not create either of them, and the error names the
    // first file it tried to write.
    const QString missing = QDir(ward.dir.path()).filePath(QStringLiteral("no/such"));
    const Result r = ward.exportWeeks({u"--format"_s, u"html"_s, u"--folder"_s, missing});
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
    QTest::newRow("unknown format") << QStringList({u"--format"_s, u"pdf"_s}) << 2;
    QTest::newRow("unknown view") << QStringList({u"--format"_s, u"csv"_s, u"--view"_s, u"all"_s})
                                  << 2;
    QTest::newRow("bad date") << QStringList({u"--format"_s, u"csv"_s, u"--to"_s, u"10/03/2027"_s})
                              << 2;
    // This date can be read but lies before the week asked for, so the command fails with 1, while
    // the rows above are errors of form and give 2.
    QTest::newRow("to before week")
        << QStringList({u"--format"_s, u"csv"_s, u"--to"_s, u"2027-02-01"_s}) << 1;
}

// The folder given is a real, empty one, so it cannot be the cause of the failure, and anything
// written by mistake would be found in it.
void ExportCliTest::badArguments()
{
    QFETCH(QStringList, words);
    QFETCH(int, code);
    Ward ward;
    QTemporaryDir out;
    const Result r = ward.exportWeeks(words + QStringList{u"--folder"_s, out.path()});
    QCOMPARE(r.code, code);
    QVERIFY(ward.files(out.path()).isEmpty());
}

// The class is declared in this source file, so its moc output has to be included here as well.
QTEST_GUILESS_MAIN(ExportCliTest)
#include "tst_export_cli.moc"
