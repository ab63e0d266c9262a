// The reads behind a week: its rows, its history, everyone's planner days of its dates, the
// allocator's tests and a department's latest week all search by an order. None of them walks a
// whole table that grows with every week of use.
#include "app/progresssink.h"
#include "rota/autoallocator.h"
#include "rota/weekload.h"
#include "data/serverengine.h"
#include "rotafixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Velstrom::Testing::RotaFixture;

class WeekQueriesTest : public QObject
{
    Q_OBJECT

private slots:
    void noFullScanOfAGrowingTable();
};

namespace {

const QStringList kGrowing = {u"Rotas"_s, u"ShiftHistory"_s, u"YearChart"_s};

// SQLite's plan of the statement: the step that scans a growing table whole (the table or a whole
// index of it), if any, and whether it touches one and sorts.
void sqlitePlan(Database& db, const QString& sql, QString* scansWhole, bool* touches, bool* sorts)
{
    QSqlQuery plan(db.connection());
    QVERIFY2(plan.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql), qPrintable(sql));
    for (qsizetype i = 0; i < sql.count(QLatin1Char('?')); ++i)
        plan.addBindValue(QVariant());
    QVERIFY2(plan.exec(), qPrintable(sql));
    while (plan.next()) {
        const QString step = plan.value(3).toString();
        for (const QString& table : kGrowing) {
            if (step.startsWith(QStringLiteral("SCAN ") + table + QLatin1Char(' ')) ||
                step == QStringLiteral("SCAN ") + table)
                *scansWhole = step;
            *touches = *touches || step.contains(QLatin1Char(' ') + table);
        }
        *sorts = *sorts || step.startsWith(QStringLiteral("USE TEMP B-TREE"));
    }
}

void walkServerPlan(const QJsonObject& node, QString* scansWhole, bool* touches, bool* sorts)
{
    const QString type = node.value(QStringLiteral("Node Type")).toString();
    const QString table = node.value(QStringLiteral("Relation Name")).toString();
    if (kGrowing.contains(table)) {
        *touches = true;
        // An index scan with no condition walks the whole index.
        if (type == QLatin1String("Seq Scan") ||
            ((type == QLatin1String("Index Scan") || type == QLatin1String("Index Only Scan")) &&
             !node.contains(QStringLiteral("Index Cond"))))
            *scansWhole = type + QStringLiteral(" on ") + table;
    }
    // An order serves every field but rowid, which breaks its ties: sorting by rowid what the
    // order found (an incremental sort over all the other keys) reads no further than the ties;
    // any other sort reads every match.
    const QJsonArray keys = node.value(QStringLiteral("Sort Key")).toArray();
    const bool tiesOnly =
        type == QLatin1String("Incremental Sort") &&
        keys.size() == node.value(QStringLiteral("Presorted Key")).toArray().size() + 1 &&
        keys.last().toString().startsWith(QLatin1String("rowid"));
    *sorts = *sorts || (type.endsWith(QLatin1String("Sort")) && !tiesOnly);
    for (const QJsonValue child : node.value(QStringLiteral("Plans")).toArray())
        walkServerPlan(child.toObject(), scansWhole, touches, sorts);
}

// The server's plan of the statement as every client runs it, prepared once with its values
// unknown. Sequential scans and sorts are priced out, so that one appears only where no order
// serves the statement: on tables this small the planner would otherwise pick them anyway.
void serverPlan(Database& db, const QString& sql, QString* scansWhole, bool* touches, bool* sorts)
{
    QString numbered;
    int parameters = 0;
    for (const QChar c : sql)
        numbered += c == QLatin1Char('?') ? QStringLiteral("$%1").arg(++parameters) : QString(c);
    QSqlQuery query(db.connection());
    QVERIFY2(query.exec(QStringLiteral("PREPARE planned AS ") + numbered), qPrintable(sql));
    QStringList unknown;
    for (int i = 0; i < parameters; ++i)
        unknown.append(QStringLiteral("NULL"));
    const QString arguments =
        unknown.isEmpty() ? QString() : QStringLiteral("(%1)").arg(unknown.join(u','));
    QVERIFY2(query.exec(QStringLiteral("EXPLAIN (FORMAT JSON) EXECUTE planned") + arguments),
             qPrintable(sql + QStringLiteral(": ") + query.lastError().text()));
    QVERIFY(query.next());
    const QJsonArray plans = QJsonDocument::fromJson(query.value(0).toString().toUtf8()).array();
    query.finish();
    QVERIFY(query.exec(QStringLiteral("DEALLOCATE planned")));
    QVERIFY(!plans.isEmpty());
    walkServerPlan(plans.first().toObject().value(QStringLiteral("Plan")).toObject(), scansWhole,
                   touches, sorts);
}

} // namespace

void WeekQueriesTest::noFullScanOfAGrowingTable()
{
    RotaFixture t(QDate(2027, 3, 31)); // a week across two months
    t.addStaff();
    HeadlessProgress progress(ProgressSink::Answer::Continue);
    AutoAllocator(t.week(), progress).run();
    loadWeek(t.week());
    t.week().history().latestRotaWeek(t.week().departmentRef(), 2027);
    t.week().goToFinalWeek();

    // Without statistics SQLite plans every table as a large one, which these grow to be. A
    // server's plans are generic ones, made with the values not yet known.
    Database& db = t.app().database;
    const bool server = onServer(db);
    if (server)
        QVERIFY(db.exec(QStringLiteral("SET plan_cache_mode = force_generic_plan")) &&
                db.exec(QStringLiteral("SET enable_seqscan = off")) &&
                db.exec(QStringLiteral("SET enable_sort = off")));
    const QStringList statements = db.cachedStatementTexts();
    QVERIFY(statements.size() > 20);
    for (const QString& sql : statements) {
        QString scansWhole;
        bool touches = false, sorts = false;
        if (server)
            serverPlan(db, sql, &scansWhole, &touches, &sorts);
        else
            sqlitePlan(db, sql, &scansWhole, &touches, &sorts);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(scansWhole.isEmpty(), qPrintable(scansWhole + QStringLiteral(" in ") + sql));
        // Sorting everything a search matches to keep only the first few reads what the order
        // should have spared.
        QVERIFY2(!(touches && sorts && sql.contains(QStringLiteral(" LIMIT "))), qPrintable(sql));
    }
}

QTEST_GUILESS_MAIN(WeekQueriesTest)
#include "tst_weekqueries.moc"
