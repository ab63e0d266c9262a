// A grid's columns (order, hidden ones, widths) read from a table header and put back on a new
// one, as a rota window does between runs.
#include "app/windowplacement.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;

class WindowPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void gridColumnsComeBackOnANewHeader();
    void placeOffTheScreenComesBackOnIt_data();
    void placeOffTheScreenComesBackOnIt();
    void shrunkenWorkAreaTakesTheWindowIn();
};

void WindowPlacementTest::gridColumnsComeBackOnANewHeader()
{
    const QStringList fields{u"PeopleName"_s, u"MonAM"_s, u"TueAM"_s, u"BriefNote"_s};
    QStandardItemModel model(3, int(fields.size()));
    QTableView before;
    before.setModel(&model);
    QHeaderView* header = before.horizontalHeader();
    header->setSectionsMovable(true);
    header->moveSection(3, 0);         // BriefNote first
    header->setSectionHidden(2, true); // TueAM hidden
    header->resizeSection(0, 140);
    header->resizeSection(1, 77);

    const GridLayout layout = gridLayoutOf(header, fields);
    QCOMPARE(layout.first().field, QStringLiteral("BriefNote"));

    QTableView after;
    after.setModel(&model);
    applyGridLayout(after.horizontalHeader(), fields, layout);
    QHeaderView* restored = after.horizontalHeader();
    for (int logical = 0; logical < int(fields.size()); ++logical) {
        QCOMPARE(restored->visualIndex(logical), header->visualIndex(logical));
        QCOMPARE(restored->isSectionHidden(logical), header->isSectionHidden(logical));
        if (!header->isSectionHidden(logical))
            QCOMPARE(restored->sectionSize(logical), header->sectionSize(logical));
    }
}

// A place stored on a screen that has gone, or at a larger scale, is restored within the work
// area of the screen there is.
void WindowPlacementTest::placeOffTheScreenComesBackOnIt_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::newRow("far right") << QRect(4000, 100, 400, 300);
    QTest::newRow("above") << QRect(10, -2000, 400, 300);
    QTest::newRow("larger than the screen") << QRect(0, 0, 5000, 4000);
}

void WindowPlacementTest::placeOffTheScreenComesBackOnIt()
{
    QFETCH(QRect, stored);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    StoredWindowState state;
    state.width = stored.width();
    state.height = stored.height();
    state.left = stored.left();
    state.top = stored.top();
    state.state = 0;
    applyStoredState(&window, state);
    QVERIFY2(area.contains(window.geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                              .arg(window.x())
                                                              .arg(window.y())
                                                              .arg(window.width())
                                                              .arg(window.height())));
}

// The frame and the dialogs follow the work area when it shrinks; a minimised window is left.
void WindowPlacementTest::shrunkenWorkAreaTakesTheWindowIn()
{
    const QRect area(100, 80, 600, 500);
    QWidget window;
    window.setGeometry(40, 60, 900, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    fitWindowIntoWorkArea(&window, area);
    QCOMPARE(window.geometry(), QRect(100, 80, 600, 300));

    window.setGeometry(40, 60, 900, 300);
    window.showMinimized();
    fitWindowIntoWorkArea(&window, area);
    QCOMPARE(window.geometry().width(), 900);
}

QTEST_MAIN(WindowPlacementTest)
#include "tst_windowplacement.moc"
