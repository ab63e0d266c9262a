// A grid's columns (order, hidden ones, widths) read from a table header and put back on a new
// one, as a rota window does between runs.
#include "app/windowplacement.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace Velstrom;

class WindowPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void gridColumnsComeBackOnANewHeader();
};

void WindowPlacementTest::gridColumnsComeBackOnANewHeader()
{
    const QStringList fields{"PeopleName", "MonAM", "TueAM", "BriefNote"};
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

QTEST_MAIN(WindowPlacementTest)
#include "tst_windowplacement.moc"
