// Questions come before a command's write transaction: while the user decides, another copy of
// the program can write; and a question asked inside a transaction is refused and fails the
// command whole.
#include "rota/cellcommands.h"
#include "rota/daycells.h"
#include "rota/rowcommands.h"

#include "data/optionsstore.h"
#include "rotafixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Velstrom::Testing::RotaFixture;

namespace {

// The rows below call this inside the stretch where questions are counted, so it must ask nothing
// itself. It writes the history before placing the duty, since the placement draws on it.
void allocateDuty(RotaFixture& t, const char* person, const char* duty, int position)
{
    const QString p = t.key(QLatin1String(person));
    QVERIFY(t.week().runCommand([&] {
        t.week().history().recordDayDuty(t.week().personWeek(p), position,
                                         t.key(QLatin1String(duty)));
        DayCells(t.week()).placeDuty(p, t.key(QLatin1String(duty)), position);
        DayCells(t.week()).syncRowWithHistory(p);
    }));
}

// Goes through the same command the user has, with Monday selected. Calling it twice gives a
// person two assignments, and neither call may ask a question, or the count in the test would be
// wrong.
void allocateShift(RotaFixture& t, const char* person, const char* shift)
{
    QVERIFY(CellCommands(t.week()).allocateManually(
        CellSelection::day(t.key(QLatin1String(person)), 1), CellCommands::PickKind::Assignment,
        t.key(QLatin1String(shift))));
}

// A second connection to the same file, as another copy of the program has: it writes an
// option in a transaction of its own, waiting no longer than a moment for the lock.
class OtherCopy
{
public:
    explicit OtherCopy(const QString& file)
    {
        OpenOptions options;
        // If a command held the write lock while asking, the write would fail after 200 ms instead
        // of stalling the test.
        options.busyTimeoutMs = 200;
        QVERIFY(m_db.open(file, options));
        m_options = std::make_unique<OptionsStore>(m_db, m_programDir.path());
    }
    // True means that the transaction began, the option was written and the commit went through.
    // The chain stops at the first failure, so a failed write is not committed.
    bool write(const QString& value)
    {
        TransactionGuard guard(m_db);
        return guard.isActive() && m_options->setOption(QStringLiteral("ROT13"), value) &&
               guard.commit();
    }

private:
    QTemporaryDir m_programDir;
    Database m_db;
    // Declared last and therefore destroyed first: the store works on m_db and on the folder,
    // which both have to outlive it.
    std::unique_ptr<OptionsStore> m_options;
};

using RotaCommand = std::function<bool(RotaFixture&)>;

} // namespace

// Proves that commands ask their questions while no write transaction is open. The first test runs
// several commands and, from inside each question, writes an option through a second connection,
// which succeeds if the database is not locked. The second asks on purpose inside a transaction
// and expects a refusal, a rollback and a single error message. The commands travel as functions
// in the data table, so each row does its own setup on a fresh fixture.
class QuestionsTest : public QObject
{
    Q_OBJECT

private slots:
    void anotherCopyWritesWhileAQuestionIsOpen_data();
    void anotherCopyWritesWhileAQuestionIsOpen();
    void aQuestionInsideATransactionFailsTheCommand();
};

void QuestionsTest::anotherCopyWritesWhileAQuestionIsOpen_data()
{
    QTest::addColumn<RotaCommand>("command");
    QTest::addColumn<int>("questions");

    // The lambda is wrapped in RotaCommand because the type put into the row has to match the type
    // of the column; a bare lambda has a type of its own. The second value is the number of
    // questions expected.
    QTest::newRow("un-allocate several shifts") << RotaCommand([](RotaFixture& t) {
        allocateShift(t, "p_priya", "s_early");
        allocateShift(t, "p_priya", "s_late");
        return CellCommands(t.week()).unallocateAssignments(
            CellSelection::day(t.key(u"p_priya"_s), 1));
    }) << 1;
    QTest::newRow("un-allocate several duties of a day") << RotaCommand([](RotaFixture& t) {
        allocateDuty(t, "p_priya", "d_early", 3);
        allocateDuty(t, "p_priya", "d_twilight", 3);
        return CellCommands(t.week()).unallocateDuties(CellSelection::day(t.key(u"p_priya"_s), 3));
    }) << 1;
    // Days 2 and 4 hold two duties each and day 3 none, so a range from 2 to 4 asks twice. Both
    // questions have to come before the first write.
    QTest::newRow("delete a range, a question per day") << RotaCommand([](RotaFixture& t) {
        for (int p : {2, 4}) {
            allocateDuty(t, "p_priya", "d_early", p);
            allocateDuty(t, "p_priya", "d_twilight", p);
        }
        CellSelection range = CellSelection::day(t.key(u"p_priya"_s), 2);
        range.rangeFrom = RotaColumn::column(2);
        range.rangeTo = RotaColumn::column(4);
        range.column = range.rangeTo;
        return CellCommands(t.week()).deleteCells(range);
    }) << 2;
    QTest::newRow("delete a person from the week") << RotaCommand([](RotaFixture& t) {
        return RowCommands(t.week()).deletePersonFromWeek(t.key(u"p_priya"_s), true);
    }) << 1;
}

void QuestionsTest::anotherCopyWritesWhileAQuestionIsOpen()
{
    QFETCH(RotaCommand, command);
    QFETCH(int, questions);
    RotaFixture t;
    t.addStaff();
    OtherCopy other(t.app().database.filePath());
    QStringList written;
    // Runs while a question is open. The value is the number of writes so far, "0" and then "1",
    // so the last one can be recognised in the option afterwards. A write that meets a lock adds
    // nothing to the list.
    t.prompter().setWhileAsking([&] {
        QVERIFY(!Database::writeTransactionOpen());
        const QString value = QString::number(written.size());
        if (other.write(value))
            written.append(value);
    });
    t.prompter().setAnswer(Prompter::Answer::Yes);
    t.prompter().clear();

    QVERIFY(command(t));

    // One successful write for each expected question; a lock held during any of them would make
    // the list shorter.
    QCOMPARE(written.size(), questions);
    QCOMPARE(t.prompter().messages().size(), questions);
    // The other copy's change stands beside the command's own.
    QCOMPARE(t.app().options.getOption(QStringLiteral("ROT13"), QString()), written.last());
}

void QuestionsTest::aQuestionInsideATransactionFailsTheCommand()
{
    RotaFixture t;
    t.addStaff();
    t.prompter().clear();
    // The switch is static and outlives this test, so it has to be turned back on below, before
    // the checks, where a failing QVERIFY would leave the function.
    Prompter::setAssertOnLockedQuestion(false); // what a release build does
    const Record before = t.row(u"p_kwame"_s);
    // Starts as Yes, so the Cancel checked below can have come from ask alone.
    Prompter::Answer answer = Prompter::Answer::Yes;

    const bool done = t.week().runCommand([&] {
        // Changes the row before the question, so that the rollback has something to undo. The
        // comparison of the whole record below depends on it.
        RowCommands(t.week()).clearPersonWeek(t.key(u"p_kwame"_s));
        answer = t.app().prompter.ask(QStringLiteral("Carry on?"));
    });
    Prompter::setAssertOnLockedQuestion(true);

    QVERIFY(!done);
    QCOMPARE(answer, Prompter::Answer::Cancel);
    QVERIFY(!Database::writeTransactionOpen());
    QCOMPARE(t.row(u"p_kwame"_s).storageValues(), before.storageValues());
    // Nobody was asked; the failure is told once, after the rollback.
    QCOMPARE(t.prompter().messages().size(), 1);
    QCOMPARE(t.prompter().messages().first().kind, QStringLiteral("error"));
    QVERIFY(t.prompter().texts().first().contains(QStringLiteral("nothing was changed")));
}

QTEST_MAIN(QuestionsTest)
#include "tst_questions.moc"
