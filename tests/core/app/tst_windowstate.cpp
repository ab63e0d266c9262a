// Window places, texts and grid columns kept between runs, and the work-area rule.
#include "app/prompter.h"
#include "app/windowstate.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;

// Each slot runs against its own empty ini file, so nothing stored by one test reaches the next.
// Most tests save through WindowStateStore and load again, some overwriting single values through
// m_settings in between to imitate a damaged store. The last two work on plain rectangles and need
// no store.
class WindowStateTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fewerTextsLeaveOldValuesButLoadTheNewCount();
    void valueThatIsNotANumberStopsTheLoad_data();
    void valueThatIsNotANumberStopsTheLoad();
    void missingStateLoadsNothing();
    void emptyVendorIsReportedAndWritesNothing();
    void windowNamesWithSeparatorsStayOneDesktopEntry();
    void gridComesBackAsSavedWhateverTheStoreOrder();
    void gridSkipsFieldsItNoLongerHas();
    void gridThatCannotBeAppliedIsDeleted_data();
    void gridThatCannotBeAppliedIsDeleted();
    void workAreaPullsTheWindowIn_data();
    void workAreaPullsTheWindowIn();
    void restoredPlaceLandsOnTheNearestScreen_data();
    void restoredPlaceLandsOnTheNearestScreen();

private:
    // Spells out the group in which the store must keep a window's values: vendor and program
    // prefix, then the key, then the window, so path("Lists") ends in FormState/Lists. Because it
    // is written by hand, a change of layout in the store shows up as a failing test.
    QString path(const QString& window, const QString& key = QStringLiteral("FormState")) const
    {
        return QStringLiteral("SOFTWARE/Quenbrook/Velstrom/") + key + QLatin1Char('/') + window;
    }

    // Both objects are owned here, made in init() and deleted in cleanup(), because one test
    // object serves all the slots.
    QTemporaryDir* m_dir = nullptr;
    QSettings* m_settings = nullptr;
};

void WindowStateTest::init()
{
    // The directory comes first, since the ini file's path is taken from it.
    m_dir = new QTemporaryDir;
    m_settings = new QSettings(m_dir->filePath(QStringLiteral("state.ini")), QSettings::IniFormat);
}

void WindowStateTest::cleanup()
{
    // QSettings writes pending changes when it is destroyed, and QTemporaryDir deletes its folder,
    // so the settings have to go while the folder still exists.
    delete m_settings;
    delete m_dir;
}

void WindowStateTest::fewerTextsLeaveOldValuesButLoadTheNewCount()
{
    WindowStateStore store(*m_settings, QStringLiteral("Lists"));
    // The braces give width, height, left, top and state, in that order, as the comparisons below
    // confirm.
    QVERIFY(store.save({800, 600, 10, 20, 0}, {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}));
    QVERIFY(store.save({640, 480, 30, 40, 2}, {u"x"_s, u"y"_s, u"z"_s}));

    StoredWindowState state;
    // The list is not empty on purpose: load() appends what it reads and leaves the caller's own
    // entries in front.
    QStringList texts{QStringLiteral("kept")};
    QVERIFY(store.load(state, texts));
    QCOMPARE(texts, QStringList({u"kept"_s, u"x"_s, u"y"_s, u"z"_s}));
    QCOMPARE(state.width, 640);
    QCOMPARE(state.height, 480);
    QCOMPARE(state.left, 30);
    QCOMPARE(state.top, 40);
    QCOMPARE(state.state, 2);
    // The texts are numbered from 1, so the first save put "e" in OtherInfo5. The second save of
    // three texts does not remove it, and load() must still stop after "z" and not bring back "d"
    // and "e".
    QCOMPARE(m_settings->value(path(QStringLiteral("Lists")) + QStringLiteral("/OtherInfo5")),
             QVariant(QStringLiteral("e")));
}

void WindowStateTest::valueThatIsNotANumberStopsTheLoad_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("read"); // which values came through, in reading order

    // A damaged height is the one number that does not end the load: it reads as 0 and the values
    // after it still arrive.
    QTest::newRow("height falls to 0") << "Height" << true << "W H T L S";
    QTest::newRow("width") << "Width" << false << "";
    // Values are read as width, height, top, left, state. With Left damaged the first three are
    // already in the caller's struct, and neither left nor state follows.
    QTest::newRow("left keeps what came before") << "Left" << false << "W H T";
    QTest::newRow("state") << "State" << false << "W H T L";
}

void WindowStateTest::valueThatIsNotANumberStopsTheLoad()
{
    QFETCH(QString, value);
    QFETCH(bool, whole);
    QFETCH(QString, read);

    WindowStateStore store(*m_settings, QStringLiteral("Mainform"));
    QVERIFY(store.save({800, 600, 10, 20, 0}, {QStringLiteral("WindowListOff")}));
    // A complete save comes first and one value is then overwritten behind the store's back, so
    // the row's damaged value is the only reason a load can stop.
    m_settings->setValue(path(QStringLiteral("Mainform")) + QLatin1Char('/') + value,
                         QStringLiteral("wide"));

    StoredWindowState state;
    QStringList texts;
    QCOMPARE(store.load(state, texts), whole);
    QStringList came;
    // These conditions ask whether a value was read, not whether it differs from 0. The state was
    // saved as 0 and still has to give an "S" in the full row.
    if (state.width)
        came << QStringLiteral("W");
    if (state.height)
        came << QStringLiteral("H");
    if (state.top)
        came << QStringLiteral("T");
    if (state.left)
        came << QStringLiteral("L");
    if (state.state)
        came << QStringLiteral("S");
    QCOMPARE(came.join(QLatin1Char(' ')), read);
    if (value == QLatin1String("Height"))
        QCOMPARE(state.height, 0);
    // The texts are read after all the numbers, so a load that stops at a number leaves the list
    // empty, even for State, the last of them.
    QCOMPARE(texts.isEmpty(), !whole);
}

void WindowStateTest::missingStateLoadsNothing()
{
    WindowStateStore store(*m_settings, QStringLiteral("Never saved"));
    StoredWindowState state;
    QStringList texts;
    QVERIFY(!store.load(state, texts));
    QVERIFY(!state.width && !state.state);
}

void WindowStateTest::emptyVendorIsReportedAndWritesNothing()
{
    RecordingPrompter prompter;
    WindowStateStore store(*m_settings, QStringLiteral("Lists"), &prompter);
    // With no vendor name there is no complete group to write to, so both calls below have to
    // fail.
    store.setVendorName(QString());
    QVERIFY(!store.save({800, 600, 0, 0, 0}, {}));
    StoredWindowState state;
    QStringList texts;
    QVERIFY(!store.load(state, texts));
    // The list holds the same message twice, once from save() and once from load(): each call
    // reports for itself.
    QCOMPARE(prompter.texts(),
             QStringList(
                 2, QStringLiteral("VendorName and SoftwareName properties must be filled in.")));
    QVERIFY(m_settings->allKeys().isEmpty());
}

void WindowStateTest::windowNamesWithSeparatorsStayOneDesktopEntry()
{
    // QSettings takes "/" as a group separator, so an unescaped "A&E / Resus" would split into
    // nested groups and be listed under half its name. The backslash and percent sign test that
    // the store's way of writing such names can be read back without loss.
    const QStringList names{QStringLiteral("Weekly Rota - A&E / Resus"),
                            QStringLiteral("Year Planner - Ward 7\\North 100%"),
                            QStringLiteral("Configuration")};
    for (const QString& name : names) {
        WindowStateStore store(*m_settings, name);
        store.setKeyName(WindowStateStore::desktopKey());
        QVERIFY(store.save({300, 200, 0, 0, 2}, {name}));
    }
    // Listing and removing cover the whole desktop group, so a store that saved none of the three
    // windows itself still sees and deletes them all.
    WindowStateStore desktop(*m_settings, QString());
    QStringList entries = desktop.desktopEntries();
    // Both lists are sorted because only the set of names matters here, not the order in which the
    // settings return them.
    entries.sort();
    QStringList expected = names;
    expected.sort();
    QCOMPARE(entries, expected);

    WindowStateStore store(*m_settings, names.first());
    store.setKeyName(WindowStateStore::desktopKey());
    StoredWindowState state;
    QStringList texts;
    QVERIFY(store.load(state, texts));
    QCOMPARE(texts, QStringList{names.first()});

    desktop.removeDesktop();
    QVERIFY(desktop.desktopEntries().isEmpty());
}

void WindowStateTest::gridComesBackAsSavedWhateverTheStoreOrder()
{
    // The fields are named so that their sorted order differs from their places.
    const GridLayout designed{{QStringLiteral("Name"), true, 100},
                              {QStringLiteral("Mon"), true, 70},
                              {QStringLiteral("Tue"), true, 70},
                              {QStringLiteral("Zeta"), true, 60},
                              {QStringLiteral("Alpha"), false, 60}};
    // Compared with the design, Zeta moves from the fourth place to the first, Alpha becomes
    // visible and Tue is hidden with width 0. Sorted by name the fields would run Alpha, Mon,
    // Name, Tue, Zeta, so a load that trusted key order would fail.
    const GridLayout arranged{{QStringLiteral("Zeta"), true, 45},
                              {QStringLiteral("Tue"), false, 0},
                              {QStringLiteral("Alpha"), true, 90},
                              {QStringLiteral("Name"), true, 150},
                              {QStringLiteral("Mon"), true, 74}};
    WindowStateStore store(*m_settings, QStringLiteral("Weekly Rota - Ward 7"));
    QVERIFY(store.saveGrid(QStringLiteral("RotaGrid"), QStringLiteral("Rotas"), arranged));

    // loadGrid() rewrites the layout it is given, so it starts from the designed columns, as a
    // freshly built grid would.
    GridLayout loaded = designed;
    store.loadGrid(QStringLiteral("RotaGrid"), QStringLiteral("Rotas"), loaded);
    QCOMPARE(loaded.size(), arranged.size());
    for (int i = 0; i < arranged.size(); ++i) {
        QCOMPARE(loaded.at(i).field, arranged.at(i).field);
        QCOMPARE(loaded.at(i).visible, arranged.at(i).visible);
        QCOMPARE(loaded.at(i).width, arranged.at(i).width);
    }
}

void WindowStateTest::gridSkipsFieldsItNoLongerHas()
{
    WindowStateStore store(*m_settings, QStringLiteral("Weekly Rota - Ward 7"));
    QVERIFY(store.saveGrid(QStringLiteral("RotaGrid"), QStringLiteral("Rotas"),
                           {{QStringLiteral("Gone"), true, 50},
                            {QStringLiteral("Mon"), false, 80},
                            {QStringLiteral("Name"), true, 120}}));

    // Gone was dropped from the grid and Notes was added since the save.
    GridLayout loaded{{QStringLiteral("Name"), true, 100},
                      {QStringLiteral("Mon"), true, 70},
                      {QStringLiteral("Notes"), false, 60}};
    store.loadGrid(QStringLiteral("RotaGrid"), QStringLiteral("Rotas"), loaded);
    QStringList order;
    for (const GridColumn& column : loaded)
        order << column.field;
    // Gone leaves no gap: Mon and Name, saved at places 1 and 2, move up to 0 and 1. Notes has no
    // stored place and follows them.
    QCOMPARE(order, QStringList({u"Mon"_s, u"Name"_s, u"Notes"_s}));
    QVERIFY(!loaded.at(0).visible);
    QVERIFY(loaded.at(1).visible);
    QCOMPARE(loaded.at(1).width, 120);
    QVERIFY(!loaded.at(2).visible); // no stored value: as designed
    QCOMPARE(loaded.at(2).width, 60);
}

void WindowStateTest::gridThatCannotBeAppliedIsDeleted_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("applies");
    // Values that are not numbers are skipped, as a field the grid lacks is; numbers no grid can
    // take make the whole key go.
    QTest::newRow("width not a number") << "aMon"
                                        << "z1=wide" << true;
    // An "aMon" without "=" in the other rows only names the field and writes nothing; here the
    // part after the comma is the damaged place.
    QTest::newRow("place not a number") << "aMon=1,x"
                                        << "" << true;
    QTest::newRow("negative width") << "aMon"
                                    << "z1=-40" << false;
    QTest::newRow("width past any screen") << "aMon"
                                           << "z1=99999999" << false;
    // The layout has two fields, so the only possible places are 0 and 1.
    QTest::newRow("place past the fields") << "aMon=1,7"
                                           << "" << false;
    QTest::newRow("negative place") << "aMon=1,-1"
                                    << "" << false;
}

void WindowStateTest::gridThatCannotBeAppliedIsDeleted()
{
    QFETCH(QString, value);
    QFETCH(QString, number);
    QFETCH(bool, applies);
    WindowStateStore store(*m_settings, QStringLiteral("Weekly Rota - Ward 7"));
    QVERIFY(
        store.saveGrid(QStringLiteral("RotaGrid"), QStringLiteral("Rotas"),
                       {{QStringLiteral("Name"), true, 120}, {QStringLiteral("Mon"), false, 80}}));
    // Window, grid and the third name are joined without a separator into one key under
    // TableState.
    const QString group = QStringLiteral("SOFTWARE/Quenbrook/Velstrom/TableState/"
                                         "Weekly Rota - Ward 7RotaGridRotas");
    // Splits at the first "=": "aMon=1,7" stores "1,7" under aMon. Text without "=" is passed
    // over, which lets a row change just one value.
    auto put = [&](const QString& assignment) {
        if (assignment.contains(QLatin1Char('=')))
            m_settings->setValue(group + QLatin1Char('/') +
                                     assignment.section(QLatin1Char('='), 0, 0),
                                 assignment.section(QLatin1Char('='), 1));
    };
    put(value);
    put(number);

    // The design has the columns in the opposite order to the save, so the first field tells
    // whether the saved layout was applied.
    const GridLayout designed{{QStringLiteral("Mon"), true, 70},
                              {QStringLiteral("Name"), true, 100}};
    GridLayout loaded = designed;
    QCOMPARE(store.loadGrid(QStringLiteral("RotaGrid"), QStringLiteral("Rotas"), loaded), applies);
    // No direct keys left under the group means that the store deleted the layout. Without
    // endGroup() later keys would be looked up inside this group.
    m_settings->beginGroup(group);
    const bool keyLeft = !m_settings->childKeys().isEmpty();
    m_settings->endGroup();
    QCOMPARE(keyLeft, applies);
    // A refused layout must leave the caller's columns wholly as designed, including those whose
    // stored values were good.
    if (!applies) {
        QCOMPARE(loaded.at(0).field, designed.at(0).field);
        QCOMPARE(loaded.at(0).width, 70);
        QVERIFY(loaded.at(0).visible);
    } else {
        // Name in front shows that one skipped value does not cost the rest of the saved layout.
        QCOMPARE(loaded.at(0).field, QStringLiteral("Name"));
    }
}

void WindowStateTest::workAreaPullsTheWindowIn_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("fitted");
    // The area starts at y = 30, as below a panel, and ends at x = 1024 and y = 768.
    const QRect area(0, 30, 1024, 738);
    QTest::addColumn<QRect>("area");

    QTest::newRow("inside") << QRect(100, 100, 400, 300) << QRect(100, 100, 400, 300) << area;
    QTest::newRow("above and left") << QRect(-50, 0, 400, 300) << QRect(0, 30, 400, 300) << area;
    // Only the size is cut, to 1024 x 738. The corner stays at (10, 40), so the window still
    // reaches 10 pixels past the right and bottom edges.
    QTest::newRow("too large") << QRect(10, 40, 1280, 1024) << QRect(10, 40, 1024, 738) << area;
    // 900 + 400 = 1300 lies beyond 1024, yet the window stays: a corner is pulled in from the left
    // and the top only.
    QTest::newRow("off the right edge stays")
        << QRect(900, 100, 400, 300) << QRect(900, 100, 400, 300) << area;
}

void WindowStateTest::workAreaPullsTheWindowIn()
{
    QFETCH(QRect, window);
    QFETCH(QRect, fitted);
    QFETCH(QRect, area);
    QCOMPARE(fitIntoWorkArea(window, area), fitted);
}

void WindowStateTest::restoredPlaceLandsOnTheNearestScreen_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("placed");
    // Two screens side by side, each with a panel along its top.
    QTest::newRow("fits on the first") << QRect(100, 100, 800, 600) << QRect(100, 100, 800, 600);
    QTest::newRow("fits on the second") << QRect(2000, 200, 800, 600) << QRect(2000, 200, 800, 600);
    // From 1800 to 2700 the window has 120 pixels on the first screen and 780 on the second, so it
    // moves right to 1920, where the second begins.
    QTest::newRow("mostly on the second") << QRect(1800, 40, 900, 600) << QRect(1920, 40, 900, 600);
    // The second screen ends at 1920 + 1920 = 3840, and 3840 - 800 gives a left edge of 3040.
    // Unlike fitIntoWorkArea(), this rule also pulls windows in from the right.
    QTest::newRow("off every screen to the right")
        << QRect(5000, 300, 800, 600) << QRect(3040, 300, 800, 600);
    QTest::newRow("above every screen") << QRect(200, -900, 800, 600) << QRect(200, 30, 800, 600);
    // The size is cut to 1920 x 1050 before the place is settled, so the window fills the first
    // screen from its corner (0, 30).
    QTest::newRow("larger than a screen after a change of scale")
        << QRect(-10, 0, 2600, 1500) << QRect(0, 30, 1920, 1050);
}

void WindowStateTest::restoredPlaceLandsOnTheNearestScreen()
{
    QFETCH(QRect, stored);
    QFETCH(QRect, placed);
    const QList<QRect> areas{QRect(0, 30, 1920, 1050), QRect(1920, 30, 1920, 1050)};
    QCOMPARE(placeInWorkAreas(stored, areas), placed);
    // With no screens to choose from, the stored place comes back unchanged.
    QCOMPARE(placeInWorkAreas(stored, {}), stored);
}

// A guiless main creates a QCoreApplication only, which is enough for settings and rectangles, so
// the test runs without a display.
QTEST_GUILESS_MAIN(WindowStateTest)
#include "tst_windowstate.moc"
