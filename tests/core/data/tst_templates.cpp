/*
 * Checks how bracketed fields in templates turn into text, and which month and day names go into
 * them. The tests go from the plain bracket scanner with a toy resolver, through person names, to
 * the full expander fed with terms, calendar names, a date order and a fixed clock. One database
 * and one options store, made before the first test, serve the whole run. Whether names come out
 * in English or in the system language hangs on the YP3 option in that store, so a test that
 * depends on it writes it before making its CalendarNames.
 */
#include "app/clock.h"
#include "data/bracketfields.h"
#include "data/calendarnames.h"
#include "data/database.h"
#include "data/optionsstore.h"
#include "data/table.h"
#include "data/templateexpander.h"
#include "data/terms.h"
#include "testdatabase.h"

#include <QTest>

#include <memory>

using namespace Velstrom;

namespace {

// The system language for these tests is French, so that names from the user's language can be
// told apart from the built-in English ones. It has to be set before Qt first reads the locale.
[[maybe_unused]] const bool kFrenchSystem = [] {
    // LC_ALL takes precedence over LANG and the other LC_ variables. As the initializer of a
    // namespace-scope constant this runs before main, and so before the application object exists.
    qputenv("LC_ALL", "fr_FR.UTF-8");
    return true;
}();

} // namespace

class TestTemplates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void bracketFields_data();
    void bracketFields();
    void personName_data();
    void personName();

    void expand_data();
    void expand();

    void builtInNames_data();
    void builtInNames();
    void systemNames_data();
    void systemNames();
    void namesFollowTheOptionWhenMade();

private:
    bool setYp3(const QString& value);

    // The store is made on this database, so it is declared second: members are destroyed in
    // reverse order and the store goes first.
    std::unique_ptr<Testing::TestDatabase> m_database;
    std::unique_ptr<OptionsStore> m_options;
};

// Qt Test calls this once before the other slots and runs none of them if it fails, so the tests
// can use m_options without a null check. The YP3 row is inserted before the store is made on the
// database.
void TestTemplates::initTestCase()
{
    m_database = std::make_unique<Testing::TestDatabase>(Testing::TestDatabase::Contents::Empty);
    Table options(m_database->db(), Schema::options());
    Record row = options.newRecord();
    row.setRef(QStringLiteral("1"));
    row.setText(QStringLiteral("ID"), QStringLiteral("YP3"));
    row.setText(QStringLiteral("Category"), QStringLiteral("YP"));
    row.setText(QStringLiteral("Value"), QStringLiteral("F"));
    QVERIFY2(options.insert(row), qPrintable(options.lastError()));
    m_options = std::make_unique<OptionsStore>(m_database->db(), QString());
}

// The value stays for later tests and data rows, as nothing puts it back. Callers wrap the result
// in QVERIFY so that a failed write is not mistaken for a wrong name.
bool TestTemplates::setYp3(const QString& value)
{
    return m_options->setOption(QStringLiteral("YP3"), value);
}

void TestTemplates::bracketFields_data()
{
    QTest::addColumn<QString>("templ");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("plain text") << "Week 12.HTM" << "Week 12.HTM";
    QTest::newRow("fields and text") << "<[A]-[B]>" << "<alpha-beta>";
    QTest::newRow("small letters") << "[a] [b]" << "alpha beta";
    QTest::newRow("unknown name") << "x[NOSUCH]y" << "xy";
    QTest::newRow("empty field") << "x[]y" << "xy";
    // Text before the open bracket is kept and everything from the bracket on is dropped, which
    // leaves the blank after "and".
    QTest::newRow("unclosed field") << "[A] and [B and more" << "alpha and ";
    // The second [ throws away the "A" gathered so far, so only B is resolved.
    QTest::newRow("bracket inside a field restarts it") << "[A[B]" << "beta";
    // The second ] resolves the name A again, giving alpha twice.
    QTest::newRow("stray ] repeats the last field") << "[A]]" << "alphaalpha";
    QTest::newRow("stray ] before any field") << "x]y" << "xy";
    // clang-format on
}

void TestTemplates::bracketFields()
{
    QFETCH(QString, templ);
    QFETCH(QString, expected);

    // Case is ignored here in the resolver, so the "small letters" row holds without the scanner
    // changing the name.
    const auto resolver = [](const QString& name) {
        if (name.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("alpha");
        if (name.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("beta");
        // An empty result makes the field vanish, as in x[NOSUCH]y, which becomes xy.
        return QString();
    };
    QCOMPARE(expandBracketFields(templ, resolver), expected);
}

void TestTemplates::personName_data()
{
    QTest::addColumn<QString>("templ");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("default") << "[FIRSTNAME] [LASTNAME]" << "Ann Lee";
    QTest::newRow("last, first") << "[LASTNAME], [FIRSTNAME]" << "Lee, Ann";
    QTest::newRow("title") << "[Title] [lastname]" << "Dr Lee";
    // The template yields nothing at all, and an empty name is replaced by first and last name.
    QTest::newRow("unknown fields fall back") << "[NICKNAME]" << "Ann Lee";
    QTest::newRow("empty template falls back") << "" << "Ann Lee";
    // "Ann " with its trailing blank is not empty, so there is no fall back.
    QTest::newRow("unclosed field") << "[FIRSTNAME] [LAST" << "Ann ";
    // clang-format on
}

void TestTemplates::personName()
{
    QFETCH(QString, templ);
    QFETCH(QString, expected);
    QCOMPARE(
        formatPersonName(templ, QStringLiteral("Ann"), QStringLiteral("Dr"), QStringLiteral("Lee")),
        expected);
}

void TestTemplates::expand_data()
{
    QTest::addColumn<QString>("templ");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("week");
    // Rows must stream the exact column type, which is why the date order is held in QChar
    // constants.
    QTest::addColumn<QChar>("dateOrder");
    QTest::addColumn<int>("weekStartDay");
    QTest::addColumn<QString>("expected");

    // clang-format off
    const QChar d = QLatin1Char('D');
    const QChar m = QLatin1Char('M');

    QTest::newRow("rota heading") << "[DEPARTMENT] Week [WEEKNO], [CURRENTYEAR]"
        << QDate(2009, 2, 2) << 6 << d << 1 << "Ward 7 Week 6, 2009";
    QTest::newRow("export file name") << "Week [WEEKNO]-[YEAR].HTM"
        << QDate(2009, 3, 16) << 12 << d << 1 << "Week 12-2009.HTM";
    // The week runs from 29 December 2008 to 4 January 2009. Being week 1 it counts towards 2009
    // for CURRENTYEAR, while YEAR and STARTYEAR stay with the first day.
    QTest::newRow("week 1 starting in December") << "[YEAR] [STARTYEAR] [CURRENTYEAR] [ENDYEAR]"
        << QDate(2008, 12, 29) << 1 << d << 1 << "2008 2008 2009 2009";
    // This week also ends in January, on 3 January 2010, but number 53 keeps it in the old year.
    QTest::newRow("December week 53") << "[CURRENTYEAR]"
        << QDate(2009, 12, 28) << 53 << d << 1 << "2009";
    QTest::newRow("Sun: December week 53") << "[CURRENTYEAR]"
        << QDate(2008, 12, 28) << 53 << d << 7 << "2008";
    QTest::newRow("Sun: December week 1") << "[CURRENTYEAR]"
        << QDate(2013, 12, 29) << 1 << d << 7 << "2014";
    QTest::newRow("day first") << "[STARTDATE] [WEEKSTARTDATE]"
        << QDate(2009, 3, 7) << 10 << d << 1 << "07/03/2009 07/03/2009";
    // The end is six days after the start: 7 March gives 13 March.
    QTest::newRow("month first") << "[STARTDATE] [WeekEndDate]"
        << QDate(2009, 3, 7) << 10 << m << 1 << "03/07/2009 03/13/2009";
    QTest::newRow("parts across the year end")
        << "[StartDay].[StartMonth] [STARTMONTHNAME] [STARTSHORTMONTHNAME] - "
           "[ENDDAY].[ENDMONTH] [ENDMONTHNAME] [ENDSHORTMONTHNAME] [ENDDATE]"
        << QDate(2008, 12, 29) << 1 << d << 1
        << "29.12 December Dec - 04.01 January Jan 04/01/2009";
    // These fields come from the clock, not from the week, so the February start has no influence.
    QTest::newRow("today")
        << "[TODAYSDATE] [TODAYSDAY] [TODAYSMONTH] [TODAYSYEAR] [TODAYSMONTHNAME] "
           "[TODAYSSHORTMONTHNAME]"
        << QDate(2009, 2, 2) << 6 << d << 1 << "05/09/2011 05 09 2011 September Sep";
    QTest::newRow("today month first") << "[todaysdate]"
        << QDate(2009, 2, 2) << 6 << m << 1 << "09/05/2011";
    QTest::newRow("terms")
        << "[YPCAPTION]/[YPSTANDARD] [ROTACAPTION]/[ROTASTANDARD] [STAFFCAPTION]/[STAFFSTANDARD] "
           "[SHIFTCAPTION]/[SHIFTSTANDARD] [DEPTCAPTION]/[DEPTSTANDARD] "
           "[DUTYCAPTION]/[DUTYSTANDARD]"
        << QDate(2009, 2, 2) << 6 << d << 1
        << "Leave Chart/Leave Chart Roster/Roster Crew/Crew Turn/Turn Unit/Unit Task/Task";
    QTest::newRow("unknown and unclosed") << "Week [weekno] [NOSUCH]x [DEPARTMENT"
        << QDate(2009, 2, 2) << 6 << d << 1 << "Week 6 x ";
    // clang-format on
}

void TestTemplates::expand()
{
    QFETCH(QString, templ);
    QFETCH(QDate, start);
    QFETCH(int, week);
    QFETCH(QChar, dateOrder);
    QFETCH(int, weekStartDay);
    QFETCH(QString, expected);

    // Six different words, so that a field taking the wrong term shows up.
    Terms terms;
    terms.yearPlanner = QStringLiteral("Leave Chart");
    terms.rota = QStringLiteral("Roster");
    terms.staff = QStringLiteral("Crew");
    terms.shift = QStringLiteral("Turn");
    terms.department = QStringLiteral("Unit");
    terms.duty = QStringLiteral("Task");
    // Month names are expected in English although the system language is French.
    QVERIFY(setYp3(QStringLiteral("F")));
    const CalendarNames names(m_options.get());
    // A minute before midnight: a slip into the next day would turn the expected 05 into 06.
    const FixedClock clock(QDateTime(QDate(2011, 9, 5), QTime(23, 59)));
    const TemplateExpander expander(terms, names, dateOrder, weekStartDay, clock);

    const TemplateContext context{QStringLiteral("Ward 7"), start, start.addDays(6), week};
    QCOMPARE(expander.expand(templ, context), expected);
}

void TestTemplates::builtInNames_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("month 1") << "month" << 1 << "January";
    QTest::newRow("month 12") << "month" << 12 << "December";
    QTest::newRow("short month 9") << "shortMonth" << 9 << "Sep";
    QTest::newRow("day 1") << "day" << 1 << "Monday";
    QTest::newRow("short day 7") << "shortDay" << 7 << "Sun";
    QTest::newRow("two letters 4") << "twoLetterDay" << 4 << "Th";
    // Numbers outside 1 to 12 for months and 1 to 7 for days give an empty name.
    QTest::newRow("month 13") << "month" << 13 << "";
    QTest::newRow("short month 0") << "shortMonth" << 0 << "";
    QTest::newRow("day 0") << "day" << 0 << "";
    QTest::newRow("short day 8") << "shortDay" << 8 << "";
    QTest::newRow("two letters 8") << "twoLetterDay" << 8 << "";
    // clang-format on
}

namespace {

// Any kind not matched above the last line gets two-letter names, so a misspelt kind in a data row
// would test those instead.
QString nameOf(const CalendarNames& names, const QString& kind, int number)
{
    if (kind == QLatin1String("month"))
        return names.monthName(number);
    if (kind == QLatin1String("shortMonth"))
        return names.shortMonthName(number);
    if (kind == QLatin1String("day"))
        return names.dayName(number);
    if (kind == QLatin1String("shortDay"))
        return names.shortDayName(number);
    return names.twoLetterDayName(number);
}

} // namespace

void TestTemplates::builtInNames()
{
    QFETCH(QString, kind);
    QFETCH(int, number);
    QFETCH(QString, expected);

    QVERIFY(setYp3(QStringLiteral("F")));
    QCOMPARE(nameOf(CalendarNames(m_options.get()), kind, number), expected);
}

void TestTemplates::systemNames_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("month 1") << "month" << 1 << "janvier";
    // Short names are expected as three letters without a full stop, though French abbreviations
    // can be longer, such as "févr.".
    QTest::newRow("short month 2") << "shortMonth" << 2 << QString::fromUtf8("fév");
    QTest::newRow("day 1") << "day" << 1 << "lundi";
    QTest::newRow("day 7") << "day" << 7 << "dimanche";
    QTest::newRow("short day 7") << "shortDay" << 7 << "dim";
    QTest::newRow("two letters 3") << "twoLetterDay" << 3 << "me";
    QTest::newRow("month 13") << "month" << 13 << "";
    QTest::newRow("day 0") << "day" << 0 << "";
    // clang-format on
}

void TestTemplates::systemNames()
{
    QFETCH(QString, kind);
    QFETCH(int, number);
    QFETCH(QString, expected);

    // Not every platform takes its system locale from LC_ALL; there the French names cannot be
    // expected.
    if (QLocale::system().language() != QLocale::French)
        QSKIP("the system language could not be set to French");
    QVERIFY(setYp3(QStringLiteral("T")));
    QCOMPARE(nameOf(CalendarNames(m_options.get()), kind, number), expected);
    // Without options the user's language is the choice.
    QCOMPARE(nameOf(CalendarNames(nullptr), kind, number), expected);
}

// Names read the option when made: those made after a change on the options page follow it.
void TestTemplates::namesFollowTheOptionWhenMade()
{
    if (QLocale::system().language() != QLocale::French)
        QSKIP("the system language could not be set to French");
    QVERIFY(setYp3(QStringLiteral("T")));
    // Both objects exist before either is asked for a name. The first still says "mars" after the
    // option has become F, so it holds on to the choice it was made with.
    const CalendarNames before(m_options.get());
    QVERIFY(setYp3(QStringLiteral("F")));
    const CalendarNames after(m_options.get());
    QCOMPARE(before.monthName(3), QStringLiteral("mars"));
    QCOMPARE(after.monthName(3), QStringLiteral("March"));
}

QTEST_GUILESS_MAIN(TestTemplates)
#include "tst_templates.moc"
