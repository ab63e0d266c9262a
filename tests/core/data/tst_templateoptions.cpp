// A database made before options were added to the template gets their rows at start-up, the
// working-time limits off, and keeps every value it had.
#include "data/databasefiles.h"
#include "data/optioncategories.h"
#include "data/optionsstore.h"
#include "data/schema.h"
#include "data/table.h"
#include "rota/hoursworked.h"
#include "rota/workingtime.h"
#include "testdatabase.h"

#include <QTest>

using namespace Velstrom;
using namespace Velstrom::Testing;

class TemplateOptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void olderDatabaseGetsTheMissingRows();
};

void TemplateOptionsTest::olderDatabaseGetsTheMissingRows()
{
    TestDatabase t;
    // As a database made before the working-time options and the rota word existed, with one
    // value of its own.
    QVERIFY(t.db().exec(QStringLiteral("DELETE FROM \"Velstrom\" WHERE \"ID\" IN ('ROT14', "
                                       "'ROT15', 'ROT16', 'ROT17', 'ROT18', 'ROT1')")));
    t.setOption(QStringLiteral("ROT3"), QStringLiteral("F"));
    t.db().close();

    DatabaseFiles::CheckReport report =
        DatabaseFiles::checkAndRepair(t.filePath(), Schema::checkedTableOrder());
    QVERIFY(report.usable);
    for (const char* id : {"ROT1", "ROT14", "ROT15", "ROT16", "ROT17", "ROT18"})
        QVERIFY2(report.repairs.contains(QStringLiteral("added option ") + QLatin1String(id)),
                 qPrintable(report.repairs.join(QLatin1Char('|'))));

    QVERIFY(t.db().open(t.filePath()));
    OptionsStore options(t.db(), QString());
    // The limits come in off, so the department allocates as it did; a word gets the template's.
    QCOMPARE(options.getOption(QStringLiteral("ROT14"), QStringLiteral("x")), QStringLiteral("0"));
    QCOMPARE(options.getOption(QStringLiteral("ROT17"), QStringLiteral("x")), QStringLiteral("F"));
    const WorkingTimeRules rules = WorkingTimeRules::fromOptions(options);
    QVERIFY(!rules.limitsAnything() && !rules.shareTurnsByHours);
    // Hours totals keep showing the last Calculate Hours Worked.
    QVERIFY(!totalsFollowChanges(options));
    QCOMPARE(options.getOption(QStringLiteral("ROT1"), QString()), QStringLiteral("Rota"));
    QCOMPARE(options.getOption(QStringLiteral("ROT3"), QString()), QStringLiteral("F"));
    // On the options page with their captions, kinds and descriptions.
    bool shown = false;
    for (const OptionRow& row : OptionCategories::rows(options, QStringLiteral("ROTA")))
        if (row.id == QLatin1String("ROT15")) {
            shown = true;
            QCOMPARE(row.property, QStringLiteral("Most working days in a row"));
            QCOMPARE(row.type, QStringLiteral("S"));
            QCOMPARE(row.width, 2);
        }
    QVERIFY(shown);
    const auto stored =
        Table(t.db(), Schema::options())
            .first(Selection().where(QStringLiteral("ID"), QStringLiteral("ROT16")));
    QVERIFY(stored && stored->text(QStringLiteral("Notes")).startsWith(QLatin1String("Automatic")));
    t.db().close();

    // Once there, nothing more is added.
    report = DatabaseFiles::checkAndRepair(t.filePath(), Schema::checkedTableOrder());
    QVERIFY(report.usable);
    QVERIFY2(report.repairs.isEmpty(), qPrintable(report.repairs.join(QLatin1Char('|'))));
}

QTEST_GUILESS_MAIN(TemplateOptionsTest)
#include "tst_templateoptions.moc"
