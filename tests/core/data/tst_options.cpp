// Options read from the database or from a standalone options file in the program directory,
// always as they are now; the configured words replace the standard words in captions.
#include "data/optionsstore.h"
#include "data/table.h"
#include "data/terms.h"
#include "templaterows.h"
#include "testdatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Velstrom::Testing::TestDatabase;

// Checks reading and writing options through OptionsStore, the week start day taken from them, and
// the replacing of the standard word in captions. Tests that need stored rows build their own
// TestDatabase, so a value written in one is not seen by the next. A store made with no directory
// stays on the database, while one given a program directory can switch to an options file there.
// Changes are made through the store, through a second connection or straight on the table, and
// the store is then asked again. Slots ending in _data supply the rows for the test of the same
// name, which Qt Test runs once for each row.
class OptionsTest : public QObject
{
    Q_OBJECT

private slots:
    void templateHoldsEveryOptionWithItsDefault_data();
    void templateHoldsEveryOptionWithItsDefault();
    void missingOrEmptyValueGivesTheDefault();
    void valuesAreReadAfresh();
    void keptValuesFollowEveryChange();
    void standaloneOptionsFileTakesOver();
    void weekStartDay_data();
    void weekStartDay();
    void applyTerms_data();
    void applyTerms();
};

// The id column selects the option; the row name is only a label for the test output, so "ROT14
// minimum rest" can say more than the id does. A default changed in the template has to be changed
// here too.
void OptionsTest::templateHoldsEveryOptionWithItsDefault_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("value");
    QTest::newRow("DEPT") << "DEPT"
                          << "Department";
    QTest::newRow("ROT7") << "ROT7"
                          << "Week [WEEKNO], [CURRENTYEAR]";
    QTest::newRow("ROT8") << "ROT8"
                          << "[FIRSTNAME] [LASTNAME]";
    QTest::newRow("ROT10") << "ROT10"
                           << "1";
    QTest::newRow("PR6") << "PR6"
                         << "[DEPARTMENT] Week [WEEKNO], [CURRENTYEAR] - Printed [TODAYSDATE]";
    QTest::newRow("EXP2") << "EXP2"
                          << ".\\Export";
    QTest::newRow("EXP13") << "EXP13"
                           << "index.htm";
    QTest::newRow("EXP14") << "EXP14"
                           << "[FIRSTNAME] [LASTNAME].ics";
    QTest::newRow("LOG2") << "LOG2"
                          << "20";
    QTest::newRow("ROT14 minimum rest") << "ROT14"
                                        << "11";
    QTest::newRow("ROT17 share turns by hours") << "ROT17"
                                                << "T";
    QTest::newRow("ROT18 hours totals kept") << "ROT18"
                                             << "T";
}

void OptionsTest::templateHoldsEveryOptionWithItsDefault()
{
    QFETCH(QString, id);
    QFETCH(QString, value);
    TestDatabase t;
    OptionsStore options(t.db(), QString());
    // The fallback is a text that no data row expects, so an option that is absent or empty fails
    // here instead of passing on its default.
    QCOMPARE(options.getOption(id, QStringLiteral("<missing>")), value);

    // Every row is complete enough for the options page to show it.
    Table rows(t.db(), Schema::options());
    const auto all = rows.select(Selection().onOrder(QStringLiteral("CAT_PROP")));
    // Comparing the count with the template's own keeps the loop below from passing on an empty or
    // partial list.
    QCOMPARE(all.size(), Testing::templateRowCount(QStringLiteral("Velstrom")));
    const QStringList categories = {u"WDS"_s, u"ROTA"_s, u"YP"_s, u"PRRO"_s, u"PRYP"_s, u"EXP"_s};
    for (const Record& row : all) {
        // The message carries the row's ID, since the failing row could not otherwise be told from
        // the others in the loop.
        QVERIFY2(categories.contains(row.text(QStringLiteral("Category"))),
                 qPrintable(row.text(QStringLiteral("ID"))));
        QVERIFY(!row.text(QStringLiteral("Property")).isEmpty());
        QVERIFY(QStringList({u"S"_s, u"C"_s}).contains(row.text(QStringLiteral("Type"))));
        QVERIFY(row.integer(QStringLiteral("Width")) > 0);
    }
}

void OptionsTest::missingOrEmptyValueGivesTheDefault()
{
    TestDatabase t;
    OptionsStore options(t.db(), QString());
    QCOMPARE(options.getOption(QStringLiteral("NOPE"), QStringLiteral("dflt")),
             QStringLiteral("dflt"));
    // The row still exists but holds an empty value, and the caller's default must win just as it
    // does for an id with no row.
    t.setOption(QStringLiteral("ROT9"), QString());
    QCOMPARE(options.getOption(QStringLiteral("ROT9"), QStringLiteral("Name")),
             QStringLiteral("Name"));
    QCOMPARE(options.getOption(QStringLiteral("rot9"), QStringLiteral("Name")),
             QStringLiteral("Name"));
    // Storing under an id that has no row reports failure, so callers have to check the result.
    QVERIFY(!options.setOption(QStringLiteral("NOPE"), QStringLiteral("x")));
}

void OptionsTest::valuesAreReadAfresh()
{
    TestDatabase t;
    OptionsStore options(t.db(), QString());
    // A second connection to the same file plays the part of another running copy of the program.
    Database other;
    QVERIFY(other.open(t.filePath()));
    OptionsStore otherOptions(other, QString());
    QVERIFY(otherOptions.setOption(QStringLiteral("LOG1"), QStringLiteral("F")));
    // The fallback is "T" and the stored value "F", so only a value really read from the table can
    // pass.
    QCOMPARE(options.getOption(QStringLiteral("LOG1"), QStringLiteral("T")), QStringLiteral("F"));
}

void OptionsTest::keptValuesFollowEveryChange()
{
    TestDatabase t;
    Database& db = t.db();
    OptionsStore options(db, QString());
    const QString rot9 = QStringLiteral("ROT9");
    // This first read fills the kept value. Without it the statement count taken next would not be
    // a fair starting point for the fifty reads that follow.
    QCOMPARE(options.getOption(rot9, QString()), QStringLiteral("Name"));
    // Read once, then kept: asking again runs no statement on the table.
    const int statements = db.statementCount();
    for (int i = 0; i < 50; ++i)
        QCOMPARE(options.getOption(rot9, QString()), QStringLiteral("Name"));
    QCOMPARE(db.statementCount(), statements);

    // Writes with Table directly, so the store is not told of the change and has to notice it by
    // itself. The connection is a parameter because the same write is made from both sides. The
    // row is used without a check, which relies on ROT9 being in the template.
    auto write = [&](Database& on, const QString& value) {
        Table table(on, Schema::options());
        auto row = table.first(Selection().onOrder(QStringLiteral("ID"), {rot9}));
        row->setText(QStringLiteral("Value"), value);
        return table.update(*row);
    };
    // Another process's change.
    Database other;
    QVERIFY(other.open(t.filePath()));
    // The steps are chained so that a failed begin prevents the write, and a failed write prevents
    // the commit.
    QVERIFY(other.begin() && write(other, QStringLiteral("Colleague")) && other.commit());
    QCOMPARE(options.getOption(rot9, QString()), QStringLiteral("Colleague"));
    // A write on this connection that did not go through the store.
    QVERIFY(db.begin() && write(db, QStringLiteral("Member")) && db.commit());
    QCOMPARE(options.getOption(rot9, QString()), QStringLiteral("Member"));
    // A write seen inside its transaction, then rolled back.
    QVERIFY(db.begin() && write(db, QStringLiteral("Nobody")));
    QCOMPARE(options.getOption(rot9, QString()), QStringLiteral("Nobody"));
    db.rollback();
    // The value read inside the transaction must not outlive it: "Nobody" was seen but never
    // committed, so the answer goes back to "Member", the last committed value.
    QCOMPARE(options.getOption(rot9, QString()), QStringLiteral("Member"));
}

void OptionsTest::standaloneOptionsFileTakesOver()
{
    TestDatabase t;
    QTemporaryDir programDir;
    OptionsStore options(t.db(), programDir.path());
    // The program directory is still empty, so the database is in use at first.
    QVERIFY(!options.usesStandalone());
    // A command reads the options it began with: the file is asked for once a transaction.
    QVERIFY(t.db().begin());
    QCOMPARE(options.getOption(QStringLiteral("ROT9"), QString()), QStringLiteral("Name"));

    {
        // The options file beside the program is an SQLite file whichever engine holds the
        // database.
        QTemporaryDir made;
        Database standalone;
        QVERIFY(standalone.open(Testing::makeTemplateDatabase(made.path())));
        QVERIFY(OptionsStore(standalone, QString())
                    .setOption(QStringLiteral("ROT9"), QStringLiteral("Colleague")));
        // Closed before the copy, so that the file is copied with no connection still open on it.
        standalone.close();
        QVERIFY(QFile::copy(Database::fileIn(made.path()),
                            QDir(programDir.path()).filePath(OptionsStore::standaloneFileName())));
    }
    // The file is in place now, but the transaction is still open, so the answer stays "Name".
    QCOMPARE(options.getOption(QStringLiteral("ROT9"), QString()), QStringLiteral("Name"));
    // Ending the transaction lets the next question look for the file again, and the same store
    // object then switches over without being rebuilt.
    QVERIFY(t.db().commit());
    QVERIFY(options.usesStandalone());
    QCOMPARE(options.getOption(QStringLiteral("ROT9"), QString()), QStringLiteral("Colleague"));
    QVERIFY(options.setOption(QStringLiteral("ROT9"), QStringLiteral("Member")));
    // A store with no program directory reads the database behind the file. It still finds "Name",
    // which shows that "Member" was written to the file alone.
    OptionsStore databaseOnly(t.db(), QString());
    QCOMPARE(databaseOnly.getOption(QStringLiteral("ROT9"), QString()), QStringLiteral("Name"));
}

// Days 1 to 7 are accepted as they are. A number outside that range, or text that is no number,
// falls back to 1: "9", "0" and "x" all give 1.
void OptionsTest::weekStartDay_data()
{
    QTest::addColumn<QString>("rot10");
    QTest::addColumn<int>("day");
    QTest::newRow("Sunday") << "7" << 7;
    QTest::newRow("Wednesday") << "3" << 3;
    QTest::newRow("too big") << "9" << 1;
    QTest::newRow("zero") << "0" << 1;
    QTest::newRow("not a number") << "x" << 1;
}

void OptionsTest::weekStartDay()
{
    QFETCH(QString, rot10);
    QFETCH(int, day);
    TestDatabase t;
    t.setOption(QStringLiteral("ROT10"), rot10);
    OptionsStore options(t.db(), QString());
    QCOMPARE(weekStartDayFrom(options), day);
}

void OptionsTest::applyTerms_data()
{
    QTest::addColumn<QString>("rota");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");
    QTest::newRow("weekly rota label") << "Roster"
                                       << "Weekly Rota"
                                       << "Weekly Roster";
    QTest::newRow("accelerator stays in front") << "Roster"
                                                << "Add Staff To &Rota"
                                                << "Add Staff To &Roster";
    QTest::newRow("only the first of two") << "Roster"
                                           << "Rota and Rota"
                                           << "Roster and Rota";
    QTest::newRow("already configured") << "Roster"
                                        << "Weekly Roster"
                                        << "Weekly Roster";
    // The configured word is limited to twelve characters: "Roster-Schedule" has fifteen and
    // becomes "Roster-Sched", while the rest of the caption does not count towards the limit.
    QTest::newRow("long word cut to twelve") << "Roster-Schedule"
                                             << "Print Rota"
                                             << "Print Roster-Sched";
    QTest::newRow("default changes nothing") << "Rota"
                                             << "Weekly Rota"
                                             << "Weekly Rota";
}

void OptionsTest::applyTerms()
{
    QFETCH(QString, rota);
    QFETCH(QString, caption);
    QFETCH(QString, expected);
    Terms terms;
    terms.rota = rota;
    const QString once = terms.applyTo(caption);
    QCOMPARE(once, expected);
    // Applying the terms twice must equal applying them once, so a caption can be passed through
    // again. The row with two words is the hard case: "Roster and Rota" still contains "Rota", yet
    // must stay as it is.
    QCOMPARE(terms.applyTo(once), once);
}

// Supplies a main function with a QCoreApplication, so no display is needed. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(OptionsTest)
#include "tst_options.moc"
