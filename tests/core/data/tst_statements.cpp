// The connection's statement cache and what tells caches of rows that they are out of date.
#include "data/database.h"
#include "data/serverengine.h"
#include "data/table.h"
#include "testdatabase.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Velstrom::Testing::TestDatabase;

class StatementsTest : public QObject
{
    Q_OBJECT

private slots:
    void aHeldStatementOutlivesAFullCache();
    void aHeldStatementIsNeverHandedOutTwice();
    void tableReadsReuseTheirStatements();
    void foreignChangesMoveForOthersAndRollbacksOnly();
    void readRowsGiveWhatTheDriverGivesAndFailAloud();
};

namespace {

// Three option rows read one at a time through a held statement.
QStringList readIds(QSqlQuery& query)
{
    QStringList ids;
    while (query.next())
        ids.append(query.value(0).toString());
    return ids;
}

const QString kFirstThree = QStringLiteral(
    "SELECT \"ID\" FROM \"Velstrom\" WHERE \"ID\" IN ('LOG1', 'LOG2', 'ROT1') ORDER BY \"ID\"");

} // namespace

void StatementsTest::aHeldStatementOutlivesAFullCache()
{
    TestDatabase t;
    Database& db = t.db();
    PreparedStatement held = db.prepared(kFirstThree);
    QVERIFY(held && held->exec());
    QVERIFY(held->next());
    // Far more statements than the cache keeps, while the first is half read.
    for (int i = 0; i < 1000; ++i) {
        PreparedStatement other = db.prepared(QStringLiteral("SELECT %1").arg(i));
        QVERIFY(other && other->exec() && other->next());
        QCOMPARE(other->value(0).toInt(), i);
    }
    QVERIFY(db.cachedStatementCount() <= 400);
    QCOMPARE(held->value(0).toString(), QStringLiteral("LOG1"));
    QCOMPARE(readIds(*held), (QStringList{u"LOG2"_s, u"ROT1"_s}));
}

void StatementsTest::aHeldStatementIsNeverHandedOutTwice()
{
    TestDatabase t;
    Database& db = t.db();
    PreparedStatement outer = db.prepared(kFirstThree);
    QVERIFY(outer && outer->exec() && outer->next());
    {
        // The same text asked for again while the first is being read: a statement of its own.
        PreparedStatement inner = db.prepared(kFirstThree);
        QVERIFY(inner);
        QVERIFY(inner.get() != outer.get());
        QVERIFY(inner->exec());
        QCOMPARE(readIds(*inner), (QStringList{u"LOG1"_s, u"LOG2"_s, u"ROT1"_s}));
    }
    QCOMPARE(readIds(*outer), (QStringList{u"LOG2"_s, u"ROT1"_s}));
    // Once let go, the cached statement is the one handed out again.
    QSqlQuery* cached = outer.get();
    outer = PreparedStatement();
    QCOMPARE(db.prepared(kFirstThree).get(), cached);
}

void StatementsTest::tableReadsReuseTheirStatements()
{
    TestDatabase t;
    Table options(t.db(), Schema::options());
    QVERIFY(options.first(Selection().onOrder(QStringLiteral("ID"), {QStringLiteral("DEPT")})));
    const int afterFirst = t.db().cachedStatementCount();
    for (const QString id : {u"LOG1"_s, u"ROT1"_s, u"log2"_s})
        QVERIFY(options.first(Selection().onOrder(QStringLiteral("ID"), {id})).has_value());
    QCOMPARE(t.db().cachedStatementCount(), afterFirst);
    // An empty number is compared as NULL: a statement of its own, not the same one bound to ''.
    QVERIFY(options.count(Selection().where(QStringLiteral("Width"), 5)) > 0);
    QCOMPARE(options.count(Selection().where(QStringLiteral("Width"), QVariant())), 0);
    QCOMPARE(t.db().cachedStatementCount(), afterFirst + 2);
}

void StatementsTest::foreignChangesMoveForOthersAndRollbacksOnly()
{
    TestDatabase t;
    Database& db = t.db();
    Database other;
    QVERIFY(other.open(t.filePath()));
    Table options(db, Schema::options());
    auto row = options.first(Selection().onOrder(QStringLiteral("ID"), {QStringLiteral("ROT9")}));
    QVERIFY(row);

    quint64 stamp = db.foreignChanges();
    QCOMPARE(db.foreignChanges(), stamp);

    // Our own committed write is ours to know about: no foreign change.
    const quint64 writes = db.tableWrites(Schema::options());
    row->setText(QStringLiteral("Value"), QStringLiteral("Person"));
    QVERIFY(db.begin() && options.update(*row) && db.commit());
    QCOMPARE(db.foreignChanges(), stamp);
    QCOMPARE(db.tableWrites(Schema::options()), writes + 1);

    // Another process's commit is.
    Table otherOptions(other, Schema::options());
    auto otherRow =
        otherOptions.first(Selection().onOrder(QStringLiteral("ID"), {QStringLiteral("ROT9")}));
    otherRow->setText(QStringLiteral("Value"), QStringLiteral("Colleague"));
    QVERIFY(other.begin() && otherOptions.update(*otherRow) && other.commit());
    QVERIFY(db.foreignChanges() != stamp);
    stamp = db.foreignChanges();

    // A rollback undoes writes that caches may have followed.
    QVERIFY(db.begin());
    row->setText(QStringLiteral("Value"), QStringLiteral("Nobody"));
    QVERIFY(options.update(*row));
    db.rollback();
    QVERIFY(db.foreignChanges() != stamp);
}

void StatementsTest::readRowsGiveWhatTheDriverGivesAndFailAloud()
{
    TestDatabase t;
    Database& db = t.db();
    // Every option read through Qt's driver and through readRows, one bound value narrowing the
    // second read, and an empty number beside a text: the same rows, values and types.
    const QString everyOption = Schema::options().selectAll + QStringLiteral(" ORDER BY \"ID\"");
    const QString someOptions =
        Schema::options().selectAll + QStringLiteral(" WHERE \"ID\" >= ? ORDER BY \"ID\"");
    const int optionFields = int(Schema::options().fields.size());
    struct Read
    {
        QString sql;
        QVariantList values;
        int columns;
        int fewestRows;
    };
    for (const auto& [sql, values, columns, fewestRows] :
         {Read{everyOption, {}, optionFields, 10}, Read{someOptions, {u"ROT"_s}, optionFields, 10},
          Read{u"SELECT CAST(NULL AS BIGINT), 'text'"_s, {}, 2, 1}}) {
        QSqlQuery plain(db.connection());
        QVERIFY(plain.prepare(sql));
        for (int i = 0; i < values.size(); ++i)
            plain.bindValue(i, values.at(i));
        QVERIFY(plain.exec());
        QList<QVector<QVariant>> expected;
        while (plain.next()) {
            QVector<QVariant> row;
            for (int i = 0; i < columns; ++i)
                row.append(plain.value(i));
            expected.append(row);
        }
        QList<QVector<QVariant>> read;
        QVERIFY(db.readRows(db.prepared(sql), values, columns,
                            [&](QVector<QVariant>& row) { read.append(std::move(row)); }));
        QVERIFY(expected.size() >= fewestRows);
        QCOMPARE(read.size(), expected.size());
        for (int r = 0; r < read.size(); ++r) {
            for (int i = 0; i < columns; ++i) {
                const QVariant& mine = read.at(r).at(i);
                const QVariant& theirs = expected.at(r).at(i);
                QCOMPARE(mine.isNull(), theirs.isNull());
                // An empty number reads as no text, as it does from a record.
                if (mine.isNull())
                    QCOMPARE(mine.toString(), QString());
                if (!theirs.isNull()) {
                    QCOMPARE(mine.typeId(), theirs.typeId());
                    QCOMPARE(mine, theirs);
                }
            }
        }
    }

    // A read that fails after its first row (an overflow on SQLite, a division by zero on a
    // server) says so, and counts as a failed statement.
    const QString failing =
        onServer(db) ? u"SELECT 1 / (2 - column1) FROM (VALUES (1), (2)) AS v"_s
                     : u"SELECT abs(column1) FROM (VALUES (1), (-9223372036854775808))"_s;
    const int failures = db.failureCount();
    int rows = 0;
    QVERIFY(!db.readRows(db.prepared(failing), {}, 1, [&](QVector<QVariant>&) { ++rows; }));
    QVERIFY(rows <= 1);
    QCOMPARE(db.failureCount(), failures + 1);
    QVERIFY2(!db.lastError().isEmpty(), qPrintable(db.lastError()));
    // The connection reads on after it.
    QVERIFY(Table(db, Schema::options()).count(Selection()) > 10);
}

QTEST_GUILESS_MAIN(StatementsTest)
#include "tst_statements.moc"
