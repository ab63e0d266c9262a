// The reads behind a week: its rows, its history, everyone's planner days of its dates, the
// allocator's tests and a department's latest week all search by an order. None of them walks a
// whole table that grows with every week of use.
#include "app/progresssink.h"
#include "rota/autoallocator.h"
#include "rota/weekload.h"
#include "rotafixture.h"

#include <QSqlQuery>
#include <QTest>

using namespace Velstrom;
using Velstrom::Testing::RotaFixture;

class WeekQueriesTest : public QObject
{
    Q_OBJECT

private slots:
    void noFullScanOfAGrowingTable();
};

void WeekQueriesTest::noFullScanOfAGrowingTable()
{
    RotaFixture t(QDate(2027, 3, 31)); // a week across two months
    t.addStaff();
    HeadlessProgress progress(ProgressSink::Answer::Continue);
    AutoAllocator(t.week(), progress).run();
    loadWeek(t.week());
    t.week().history().latestRotaWeek(t.week().departmentRef(), 2027);
    t.week().goToFinalWeek();

    // Without statistics SQLite plans every table as a large one, which these grow to be.
    const QStringList growing = {"Rotas", "ShiftHistory", "YearChart"};
    Database& db = t.app().database;
    const QStringList statements = db.cachedStatementTexts();
    QVERIFY(statements.size() > 20);
    for (const QString& sql : statements) {
        QSqlQuery plan(db.connection());
        QVERIFY2(plan.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql), qPrintable(sql));
        for (qsizetype i = 0; i < sql.count(QLatin1Char('?')); ++i)
            plan.addBindValue(QVariant());
        QVERIFY2(plan.exec(), qPrintable(sql));
        bool onGrowingTable = false;
        bool sorts = false;
        while (plan.next()) {
            const QString step = plan.value(3).toString();
            for (const QString& table : growing) {
                // A full scan, of the table or of a whole index of it.
                QVERIFY2(!step.startsWith(QStringLiteral("SCAN ") + table + QLatin1Char(' ')) &&
                             step != QStringLiteral("SCAN ") + table,
                         qPrintable(step + QStringLiteral(" in ") + sql));
                onGrowingTable = onGrowingTable || step.contains(QLatin1Char(' ') + table);
            }
            sorts = sorts || step.startsWith(QStringLiteral("USE TEMP B-TREE"));
        }
        // Sorting everything a search matches to keep only the first few reads what the order
        // should have spared.
        QVERIFY2(!(onGrowingTable && sorts && sql.contains(QStringLiteral(" LIMIT "))),
                 qPrintable(sql));
    }
}

QTEST_GUILESS_MAIN(WeekQueriesTest)
#include "tst_weekqueries.moc"
