// The storage layer: the declared tables as SQLite holds them, typed access by field name with
// the program's conversions, case-insensitive orders, and all-or-nothing transactions.
#include "app/clock.h"
#include "data/database.h"
#include "data/serverengine.h"
#include "data/formats.h"
#include "data/table.h"
#include "data/textdata.h"
#include "testdatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Velstrom::Testing::TestDatabase;

// Checks the storage layer by writing through Table and Record and reading back, often by another
// route: a plain query, a second connection or the raw stored values. Each test that needs a
// database builds its own empty TestDatabase, so keys, broken tables and planted errors do not
// carry over from one test to the next. The slots ending in _data fill the rows that Qt Test
// feeds, one at a time, to the slot of the same name without the ending. The later tests nest
// transactions, make inserts fail on purpose and open a second connection to the same file.
class StorageTest : public QObject
{
    Q_OBJECT

private slots:
    void everyDeclaredTableFieldAndOrderExists();
    void textIsCutToWidthAndNeverNull();
    void textIsCutOnACharacterBoundary_data();
    void textIsCutOnACharacterBoundary();
    void conversions_data();
    void conversions();
    void readsTakeTheStorageForm_data();
    void readsTakeTheStorageForm();
    void twoDigitYears_data();
    void twoDigitYears();
    void ordersIgnoreCase();
    void keyedRowsNeedAKey();
    void selectionsNameOnlyDeclaredFields();
    void failedCommandLeavesNothingBehind();
    void innerRollbackFailsTheOuterCommit_data();
    void innerRollbackFailsTheOuterCommit();
    void failedCounterRowReportsItsOwnError();
    void failedInsertReportsItsOwnError_data();
    void failedInsertReportsItsOwnError();
    void secondConnectionSeesCommittedRows();
    void updateWritesOnlyTheFieldsSet();
};

void StorageTest::everyDeclaredTableFieldAndOrderExists()
{
    TestDatabase t(TestDatabase::Contents::Empty);
    // A table added to or dropped from the schema needs this number changed with it.
    QCOMPARE(Schema::tables().size(), 13);
    QVERIFY(t.db().missingSchemaParts().isEmpty());
    for (const TableDef& table : Schema::tables()) {
        // A server folds unquoted names, and numbers its rows in a column of its own.
        const bool server = onServer(t.db());
        // The table is looked up by its quoted name on a server, where the unquoted one would be
        // folded and not match.
        const QSqlRecord columns =
            t.db().connection().record(server ? Sql::quoted(table.name) : table.name);
        // The server's extra numbering column is taken off before comparing. Equal counts also
        // show up a column that the database has and the declaration lacks.
        QCOMPARE(columns.count() - (server ? 1 : 0), table.fields.size());
    }
    // A handful of fields the rules lean on, spelled as they are.
    QVERIFY(Schema::people().hasField(QStringLiteral("Extention")));
    QCOMPARE(Schema::rotas().field(Schema::rotas().fieldIndex(QStringLiteral("WedAM"))).width, 8);
    // The lookup takes a name in any case and with its .DAT ending: "members.DAT" finds Members.
    QCOMPARE(Schema::table(QStringLiteral("members.DAT"))->name, QStringLiteral("Members"));
    // Day 3 gives Wed, so days count from Monday as 1. Day 8 is past the week and gives an empty
    // name rather than wrapping round to Monday.
    QCOMPARE(dayField(3, QStringLiteral("AM")), QStringLiteral("WedAM"));
    QVERIFY(dayField(8, QStringLiteral("AM")).isEmpty());
}

void StorageTest::textIsCutToWidthAndNeverNull()
{
    TestDatabase t(TestDatabase::Contents::Empty);
    Table people(t.db(), Schema::people());
    Record person = people.newRecord();
    person.setRef(QStringLiteral("12"));
    person.setText(QStringLiteral("FirstName"), QStringLiteral("Bartholomew-Alexander")); // 21 > 15
    QVERIFY(people.insert(person));

    // A plain query shows what is really in the columns, without the conversions a Record would
    // apply on reading.
    QSqlQuery query(t.db().connection());
    QVERIFY(query.exec(
        QStringLiteral("SELECT \"FirstName\", \"LastName\" IS NULL, \"Title\" FROM \"People\"")));
    QVERIFY(query.next());
    // Twelve characters up to and including the hyphen, then "Ale", make the 15 that FirstName
    // holds.
    QCOMPARE(query.value(0).toString(), QStringLiteral("Bartholomew-Ale"));
    QCOMPARE(query.value(1).toInt(), 0); // empty text is stored as '', not null
    // An empty text field finds rows whose field was never written.
    QCOMPARE(people.count(Selection().where(QStringLiteral("Title"), QString())), 1);
}

void StorageTest::textIsCutOnACharacterBoundary_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    // Widths count UTF-16 units. With 14 taken there is room for one more, so whatever follows has
    // to straddle the limit.
    const QString fourteen = QStringLiteral("Bartholomew-Al"); // FirstName holds 15
    // The emoji takes two units, 15 and 16. A plain cut at 15 would keep half of the pair, which
    // is not valid text, so the whole character goes.
    QTest::newRow("surrogate pair across the end")
        << fourteen + QStringLiteral("\U0001F600x") << fourteen;
    // The "e" is unit 15 and its accent unit 16. A cut between them would store a bare "e", a
    // different letter, so both are dropped.
    QTest::newRow("combining mark across the end")
        << fourteen + QStringLiteral("e\u0301x") << fourteen;
    // Three letters and a pair make 5 units, well inside 15: a pair is dropped only when it does
    // not fit.
    QTest::newRow("pair that fits")
        << QStringLiteral("Ann\U0001F600") << QStringLiteral("Ann\U0001F600");
}

void StorageTest::textIsCutOnACharacterBoundary()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    // No database is opened here: the cut is made by setText on the record itself, before any
    // insert.
    Record person(Schema::people());
    person.setText(QStringLiteral("FirstName"), text);
    QCOMPARE(person.text(QStringLiteral("FirstName")), stored);
}

void StorageTest::conversions_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("float with point") << "MonActualHours"
                                      << "7.5" << true << "7.5";
    // A whole number in a float field reads back as "8", not "8.0".
    QTest::newRow("whole float") << "TotalActualHours"
                                 << "8" << true << "8";
    QTest::newRow("float not a number") << "MonOvertime"
                                        << "abc" << false << "";
    QTest::newRow("integer") << "MonStandardDay"
                             << "42" << true << "42";
    QTest::newRow("integer not a number") << "MonColor"
                                          << "red" << false << "";
    // Empty is a valid value for a number and is not turned into 0, so "nothing entered" stays
    // apart from zero.
    QTest::newRow("empty number reads empty") << "MonDuties"
                                              << "" << true << "";
    QTest::newRow("date dd/MM/yy") << "WeekStartDate"
                                   << "02/02/09" << true << "02/02/09";
    // Either form of date is accepted, but text is given back as dd/MM/yy: 2009-03-16 reads as
    // 16/03/09.
    QTest::newRow("date ISO") << "WeekStartDate"
                              << "2009-03-16" << true << "16/03/09";
    // February 2009 has 28 days. The date is refused, not rolled on into March.
    QTest::newRow("impossible date") << "WeekStartDate"
                                     << "31/02/09" << false << "";
    QTest::newRow("flag") << "MonBold"
                          << "T" << true << "T";
}

void StorageTest::conversions()
{
    QFETCH(QString, field);
    QFETCH(QString, written);
    QFETCH(bool, accepted);
    QFETCH(QString, readBack);

    TestDatabase t(TestDatabase::Contents::Empty);
    Table rotas(t.db(), Schema::rotas());
    Record row = rotas.newRecord();
    row.setRef(QStringLiteral("1"));
    // setText returns false for text that the field's type cannot take.
    QCOMPARE(row.setText(field, written), accepted);
    // The row is inserted even when the value was refused. The read below then shows that a
    // refused value leaves the field empty and does not spoil the rest of the row.
    QVERIFY(rotas.insert(row));
    const auto stored = rotas.findByRef(QStringLiteral("1"));
    QVERIFY(stored);
    QCOMPARE(stored->text(field), readBack);
}

void StorageTest::readsTakeTheStorageForm_data()
{
    // What another program (or an older release) may have left in a field, written past the
    // records, and what a read makes of it.
    QTest::addColumn<QString>("field");
    // This text is put into the UPDATE as it stands, so string values carry their own SQL quotes
    // and NULL goes without.
    QTest::addColumn<QString>("sqlValue");
    // A QVariant with nothing in it stands for a read that must give null.
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("date in its storage form")
        << u"WeekStartDate"_s << u"'2027-03-01'"_s << QVariant(u"2027-03-01"_s);
    // The read pads month and day to two digits, so 2027-3-1 equals the same date written in full.
    QTest::newRow("date without leading zeros")
        << u"WeekStartDate"_s << u"'2027-3-1'"_s << QVariant(u"2027-03-01"_s);
    QTest::newRow("day that does not exist")
        << u"WeekStartDate"_s << u"'2027-02-30'"_s << QVariant();
    QTest::newRow("date in words") << u"WeekStartDate"_s << u"'soon'"_s << QVariant();
    QTest::newRow("no date") << u"WeekStartDate"_s << u"NULL"_s << QVariant();
    // Text in a number field must come back as a 64-bit integer, not as the string "255".
    QTest::newRow("number written as text") << u"MonColor"_s << u"'255'"_s << QVariant(qint64(255));
    QTest::newRow("no number") << u"MonColor"_s << u"NULL"_s << QVariant();
}

void StorageTest::readsTakeTheStorageForm()
{
    QFETCH(QString, field);
    QFETCH(QString, sqlValue);
    QFETCH(QVariant, stored);

    TestDatabase t(TestDatabase::Contents::Empty);
    Table rotas(t.db(), Schema::rotas());
    Record row = rotas.newRecord();
    row.setRef(u"1"_s);
    // The row goes in with only its key set; the field under test is filled in by the next
    // statement.
    QVERIFY(rotas.insert(row));
    // Plain SQL goes round setText, which would refuse or convert some of these values before they
    // were stored.
    QVERIFY(t.db().exec(u"UPDATE \"Rotas\" SET \"%1\" = %2"_s.arg(field, sqlValue)));
    const auto read = rotas.findByRef(u"1"_s);
    QVERIFY(read);
    // storageValues is in the order of the declared fields, so the field's index picks its value.
    const QVariant value = read->storageValues().at(Schema::rotas().fieldIndex(field));
    QCOMPARE(value.isNull(), stored.isNull());
    if (!stored.isNull()) {
        // Types are compared first because QVariant can call numbers of different types equal,
        // which would hide an int where a qint64 is due.
        QCOMPARE(value.typeId(), stored.typeId());
        QCOMPARE(value, stored);
    }
}

void StorageTest::twoDigitYears_data()
{
    QTest::addColumn<int>("thisYear");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");

    // Two-digit years fall within fifty years of this year, the fiftieth year after it included.
    QTest::newRow("fifty on") << 2026 << "01/01/76" << QDate(2076, 1, 1);
    // 2077 would be 51 years after 2026, one too many, so the year becomes 1977, 49 years back.
    QTest::newRow("fifty-one on is last century") << 2026 << "01/01/77" << QDate(1977, 1, 1);
    QTest::newRow("the turn of the century") << 2026 << "31/12/00" << QDate(2000, 12, 31);
    QTest::newRow("ninety-nine") << 2026 << "01/01/99" << QDate(1999, 1, 1);
    // 2020 and 2120 are both exactly fifty years from 2070. The later one wins, as only the
    // fiftieth year ahead belongs to the window.
    QTest::newRow("fifty back is next century") << 2070 << "01/01/20" << QDate(2120, 1, 1);
    // 2021 is 49 years back and inside the window, while 2121 would be 51 ahead.
    QTest::newRow("forty-nine back") << 2070 << "01/01/21" << QDate(2021, 1, 1);
    QTest::newRow("late last century") << 1990 << "01/01/41" << QDate(1941, 1, 1);
    // The same tie seen from 1990: 1940 and 2040 are equally far, and the later is taken.
    QTest::newRow("fifty back from 1990") << 1990 << "01/01/40" << QDate(2040, 1, 1);
    // The window is for two-digit years only: 2077 is 87 years after 1990 and is kept as written.
    QTest::newRow("four digits stay") << 1990 << "01/01/2077" << QDate(2077, 1, 1);
}

// "This year" is the program's clock, so records read the same on any day the suite runs.
void StorageTest::twoDigitYears()
{
    QFETCH(int, thisYear);
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    // First the parser alone, told the year outright. The lines below take the same text through a
    // record, which has to get the year from the clock.
    QCOMPARE(Formats::parseDate(text, thisYear), std::optional<QDate>(expected));

    // Noon at midyear is far from New Year, so no time zone can move the date into another year.
    const FixedClock clock(QDateTime(QDate(thisYear, 6, 30), QTime(12, 0)));
    // The clock is declared before the scope that uses it and so outlives it. The scope has to
    // stay open for both setText and the reading of the date.
    const Formats::ClockScope today(clock);
    Record row(Schema::rotas());
    QVERIFY(row.setText(QStringLiteral("WeekStartDate"), text));
    QCOMPARE(row.date(QStringLiteral("WeekStartDate")), expected);
}

void StorageTest::ordersIgnoreCase()
{
    TestDatabase t(TestDatabase::Contents::Empty);
    Table rotas(t.db(), Schema::rotas());
    // Neither the order of insertion nor plain character order, which puts Bob and Dave before
    // alice, gives the expected result, so only an order that ignores case passes.
    const QStringList names = {QStringLiteral("carol"), QStringLiteral("Bob"),
                               QStringLiteral("alice"), QStringLiteral("Dave")};
    int ref = 0;
    for (const QString& name : names) {
        Record row = rotas.newRecord();
        row.setRef(QString::number(++ref));
        row.setText(QStringLiteral("DepartmentRef"), QStringLiteral("5"));
        row.setText(QStringLiteral("WeekRef"), QStringLiteral("7"));
        row.setText(QStringLiteral("Year"), QStringLiteral("2009"));
        row.setText(QStringLiteral("PeopleName"), name);
        QVERIFY(rotas.insert(row));
    }
    QStringList ordered;
    // Three values fix department, week and year. The order's next field, PeopleName, is left open
    // and decides how the four rows are sorted.
    const auto rows = rotas.select(
        Selection().onOrder(QStringLiteral("ROTAWEEK"),
                            {QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("2009")}));
    for (const Record& row : rows)
        ordered.append(row.text(QStringLiteral("PeopleName")));
    QCOMPARE(ordered, (QStringList{u"alice"_s, u"Bob"_s, u"carol"_s, u"Dave"_s}));
    // An exact-match search compares text without regard to case.
    QVERIFY(rotas.first(Selection().onOrder(QStringLiteral("ROTAWEEK"),
                                            {QStringLiteral("5"), QStringLiteral("7"),
                                             QStringLiteral("2009"), QStringLiteral("ALICE")})));
    // WeekRef "7" of Rotas and WEEKREF 7 of ShiftHistory are the same week.
    Table history(t.db(), Schema::shiftHistory());
    // The week is written as the text read from Rotas and then looked for as the number 7, so text
    // and number must meet in the same stored form.
    Record h = history.newRecord();
    h.setRef(QStringLiteral("99"));
    h.setText(QStringLiteral("WEEKREF"), rows.first().text(QStringLiteral("WeekRef")));
    QVERIFY(history.insert(h));
    QCOMPARE(history.count(Selection().where(QStringLiteral("WEEKREF"), 7)), 1);
}

void StorageTest::keyedRowsNeedAKey()
{
    TestDatabase t(TestDatabase::Contents::Empty);
    Table duties(t.db(), Schema::duties());
    // A new record has no key of its own; without setRef the insert is refused.
    QVERIFY(!duties.insert(duties.newRecord()));
    Record duty = duties.newRecord();
    duty.setRef(QStringLiteral("3"));
    QVERIFY(duties.insert(duty));
    QVERIFY(!duties.insert(duty)); // keys are unique
    Table options(t.db(), Schema::options());
    Record option = options.newRecord();
    // A key is not enough in this table: the two required fields are still unset, so the insert
    // must fail.
    option.setRef(QStringLiteral("4"));
    QVERIFY(!options.insert(option)); // ID and Category are required
}

void StorageTest::selectionsNameOnlyDeclaredFields()
{
    TestDatabase t(TestDatabase::Contents::Empty);
    Table people(t.db(), Schema::people());
    // An empty result proves nothing by itself, as the table has no rows. The error text checked
    // next shows that the field name was refused.
    QVERIFY(
        people.select(Selection().where(QStringLiteral("1=1 OR FirstName"), QStringLiteral("x")))
            .isEmpty());
    QVERIFY(people.lastError().contains(QStringLiteral("has no field")));
    // -1 marks a failed delete, as distinct from 0 for one that matched no rows.
    QCOMPARE(people.removeWhere(Selection().onOrder(QStringLiteral("NO_SUCH_ORDER"), {1})), -1);
}

void StorageTest::failedCommandLeavesNothingBehind()
{
    TestDatabase t(TestDatabase::Contents::Empty);
    Table people(t.db(), Schema::people());
    {
        TransactionGuard outer(t.db());
        Record a = people.newRecord();
        a.setRef(QStringLiteral("1"));
        QVERIFY(people.insert(a));
        {
            // The inner guard joins the transaction already open; it cannot be undone by itself
            // without failing the outer one.
            TransactionGuard inner(t.db());
            Record b = people.newRecord();
            b.setRef(QStringLiteral("2"));
            QVERIFY(people.insert(b));
            // inner goes out of scope uncommitted: the whole command fails
        }
        // The outer commit must report failure, since its caller would otherwise believe that row
        // 1 was kept.
        QVERIFY(!outer.commit());
    }
    // Row 1 is gone as well as row 2, although only the inner guard was left uncommitted.
    QCOMPARE(people.count(Selection()), 0);

    // A fresh transaction must work again: the earlier failure may not cling to the connection.
    TransactionGuard done(t.db());
    Record c = people.newRecord();
    c.setRef(QStringLiteral("3"));
    QVERIFY(people.insert(c));
    QVERIFY(done.commit());
    QCOMPARE(people.count(Selection()), 1);
}

void StorageTest::innerRollbackFailsTheOuterCommit_data()
{
    // The depth counts every level, the innermost included: 2 is one outer level and the one that
    // fails.
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("explicitRollback");
    QTest::newRow("inner rolled back") << 2 << true;
    QTest::newRow("inner guard dropped") << 2 << false;
    QTest::newRow("three deep, innermost rolled back") << 3 << true;
}

// However deep the rollback, every level above it reports failure, nothing written at any level
// stays, and the connection is free for the next command.
void StorageTest::innerRollbackFailsTheOuterCommit()
{
    QFETCH(int, depth);
    QFETCH(bool, explicitRollback);
    TestDatabase t(TestDatabase::Contents::Empty);
    Database& db = t.db();
    Table people(db, Schema::people());
    int key = 0;
    // Each call takes a new key, so an insert cannot fail merely because an earlier one used the
    // same key.
    auto insertOne = [&] {
        Record person = people.newRecord();
        person.setRef(QString::number(++key));
        return people.insert(person);
    };
    // Opens every level but the innermost, with one row in each. For depth 3 that is levels 1 and
    // 2 with keys 1 and 2; the innermost then writes key 3.
    for (int level = 1; level < depth; ++level) {
        QVERIFY(db.begin());
        QVERIFY(insertOne());
    }
    if (explicitRollback) {
        QVERIFY(db.begin());
        QVERIFY(insertOne());
        db.rollback();
    } else {
        // The guard rolls back when it leaves this block without a commit, which must have the
        // same effect as the explicit rollback above.
        TransactionGuard inner(db);
        QVERIFY(insertOne());
    }
    QVERIFY(insertOne()); // the outer command may go on, but cannot be committed
    // One commit for each level still open, innermost first. For depth 3 levels 2 and 1 must both
    // fail, and the last of them closes the transaction.
    for (int level = depth - 1; level >= 1; --level)
        QVERIFY2(!db.commit(), qPrintable(QStringLiteral("level %1 committed").arg(level)));
    QVERIFY(!db.inTransaction());
    QCOMPARE(people.count(Selection()), 0);

    // The count of 1 at the end shows both that this commit worked and that no earlier row came
    // back with it.
    QVERIFY(db.begin());
    QVERIFY(insertOne());
    QVERIFY(db.commit());
    QCOMPARE(people.count(Selection()), 1);
}

// Loading the counter row reports why its own insert failed, not an older error of the
// connection.
void StorageTest::failedCounterRowReportsItsOwnError()
{
    TestDatabase t(TestDatabase::Contents::Empty);
    // Makes every insert into REF fail with known words. SQLite takes them from the trigger's
    // message; on a server they are the constraint's name, which its error message quotes.
    QVERIFY(t.db().exec(
        onServer(t.db())
            ? QStringLiteral("ALTER TABLE \"REF\" ADD CONSTRAINT \"counter refused\" CHECK (false)")
            : QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON \"REF\" BEGIN "
                             "SELECT RAISE(ABORT, 'counter refused'); END")));
    // Planted so that a load which merely passed on the connection's last error without renewing
    // it would be caught.
    t.db().setLastError(QStringLiteral("an older error"));
    QTemporaryDir folder;
    QFile text(QDir(folder.path()).filePath(QStringLiteral("REF.tsv")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    // A line of field names, then one row, with tabs between the fields.
    text.write("REF\tVersion\n5\t2.13\n");
    // Closing flushes the text to disk, so that the load below finds it complete.
    text.close();
    const TextData::LoadResult result = TextData::loadFolder(t.db(), folder.path());
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(QStringLiteral("counter refused")), qPrintable(result.error));
}

void StorageTest::failedInsertReportsItsOwnError_data()
{
    QTest::addColumn<QString>("sqlite");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("expected");
    // Each case gives the SQL that breaks the table on either engine and a word that the error
    // must then contain.
    QTest::newRow("row refused") << QStringLiteral(
                                        "CREATE TRIGGER refuse BEFORE INSERT ON \"Duties\" "
                                        "BEGIN SELECT RAISE(ABORT, 'duty refused'); END")
                                 << QStringLiteral("ALTER TABLE \"Duties\" ADD CONSTRAINT "
                                                   "\"duty refused\" CHECK (false)")
                                 << QStringLiteral("duty refused");
    // The statement cannot even be prepared.
    QTest::newRow("table gone") << QStringLiteral("DROP TABLE \"Duties\"")
                                << QStringLiteral("DROP TABLE \"Duties\"")
                                << QStringLiteral("Duties");
}

// The error and its kind are the failed insert's own, not those of an earlier statement: a busy
// file met a moment before must not be what the user is told.
void StorageTest::failedInsertReportsItsOwnError()
{
    QFETCH(QString, sqlite);
    QFETCH(QString, server);
    QFETCH(QString, expected);
    TestDatabase t(TestDatabase::Contents::Empty);
    Database& db = t.db();
    // The table is broken only after TestDatabase has created it, so the first statement to meet
    // the damage is the insert below.
    QVERIFY(db.exec(onServer(db) ? server : sqlite));
    // Plants both a text and a kind of failure. The failed insert has to replace the two of them:
    // a new text with the old Busy kind would still be wrong.
    db.setLastError(Database::busyText(), Database::Failure::Busy);
    Table duties(db, Schema::duties());
    Record duty = duties.newRecord();
    duty.setRef(QStringLiteral("3"));
    QVERIFY(!duties.insert(duty));
    QVERIFY2(db.lastError().contains(expected), qPrintable(db.lastError()));
    QCOMPARE(db.lastFailure(), Database::Failure::Other);
    QVERIFY2(db.failureText().contains(expected), qPrintable(db.failureText()));
}

void StorageTest::secondConnectionSeesCommittedRows()
{
    TestDatabase t(TestDatabase::Contents::Empty);
    Database second;
    QVERIFY(second.open(t.filePath()));
    Table mine(t.db(), Schema::department());
    Table theirs(second, Schema::department());
    Record department = mine.newRecord();
    department.setRef(QStringLiteral("8"));
    department.setText(QStringLiteral("DEPARTMENT"), QStringLiteral("Ward 7"));
    // There is no begin or commit around this insert, so it must be committed on its own for the
    // second connection to see it.
    QVERIFY(mine.insert(department));
    // Searching for "WARD 7" finds "Ward 7": the order ignores case on this connection too.
    const auto seen =
        theirs.first(Selection().onOrder(QStringLiteral("DEPARTMENT"), {QStringLiteral("WARD 7")}));
    QVERIFY(seen);
    QCOMPARE(seen->ref(), QStringLiteral("8"));
}

void StorageTest::updateWritesOnlyTheFieldsSet()
{
    TestDatabase t(TestDatabase::Contents::Empty);
    Table mine(t.db(), Schema::rotas());
    Record row = mine.newRecord();
    row.setRef(QStringLiteral("5"));
    QVERIFY(mine.insert(row));
    // This copy is read before the other program's change, so its MonAM stays empty from here on.
    // The insert checked above makes it sound to dereference the result.
    Record read = *mine.findByRef(QStringLiteral("5"));

    // Another copy of the program changes one cell meanwhile ...
    Database second;
    QVERIFY(second.open(t.filePath()));
    Table theirs(second, Schema::rotas());
    Record other = *theirs.findByRef(QStringLiteral("5"));
    other.setText(QStringLiteral("MonAM"), QStringLiteral("07:00"));
    QVERIFY(theirs.update(other));

    // ... and writing another cell keeps it.
    read.setText(QStringLiteral("TueAM"), QStringLiteral("13:00"));
    // Only TueAM was set on this copy, so only TueAM may be written. Writing the whole row would
    // put the old empty MonAM over "07:00".
    QVERIFY(mine.update(read));
    // The row is read afresh, since the copy in hand never learnt of the other program's change.
    const Record both = *mine.findByRef(QStringLiteral("5"));
    QCOMPARE(both.text(QStringLiteral("MonAM")), QStringLiteral("07:00"));
    QCOMPARE(both.text(QStringLiteral("TueAM")), QStringLiteral("13:00"));
}

// Runs the tests without a GUI, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(StorageTest)
#include "tst_storage.moc"
