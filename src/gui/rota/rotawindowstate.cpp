/*
 * Keeps the look of the rota window between sessions: notes height, visible columns and panels,
 * view and column widths. otherInfo writes the settings as a list of texts known only by their
 * place, and restoreState reads them back by the same indexes. Column widths travel separately,
 * under a name for each grid. Closing commits the notes, saves the state and then accepts, unless
 * a print is still running.
 */
#include "rotawindow.h"

#include "rotagridview.h"
#include "rotaweekmodel.h"
#include "weeklynotespanel.h"

#include "app/windowplacement.h"
#include "app/windowstate.h"
#include "rota/weekgrid.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QSettings>
#include <QSplitter>

#include <algorithm>

namespace Velstrom {

namespace {

constexpr int kDefaultNotesHeight = 120;

// restoreState compares with these exactly: a column is shown only for "T", while the notes and
// the header are hidden only for "F".
const QString kTrue = QStringLiteral("T");
const QString kFalse = QStringLiteral("F");

QString flagText(bool on)
{
    return on ? kTrue : kFalse;
}

const QString kRotaGrid = QStringLiteral("RotaGrid");
const QString kRotaData = QStringLiteral("Rotas");
const QString kCoverGrid = QStringLiteral("DutyGrid");
const QString kCoverData = QStringLiteral("DutyList");

} // namespace

QStringList RotaWindow::otherInfo() const
{
    // The live height counts only while the notes are shown and laid out; otherwise the remembered
    // one is stored, so that hiding the notes does not lose it.
    const int notesHeight =
        m_notesShown && m_notes->height() > 0 ? m_notes->height() : m_notesHeight;
    // The order is the stored format. A new entry belongs at the end, with its own count test in
    // restoreState, or older lists would be read wrongly.
    return {m_week->departmentName(),
            QString::number(notesHeight),
            flagText(isColumnShown(RotaColumn::kComment)),
            flagText(m_notesShown),
            flagText(m_headerShown),
            flagText(isColumnShown(RotaColumn::kNormalHours)),
            flagText(isColumnShown(RotaColumn::kOvertimeHours)),
            QString::number(int(m_week->view())),
            flagText(isColumnShown(RotaColumn::kOtherHours))};
}

void RotaWindow::restoreState()
{
    WindowStateStore store(m_windowState, stateName());
    StoredWindowState ignored;
    QStringList texts;
    store.load(ignored, texts);
    // Each block below needs its own number of texts, so a shorter list is read as far as it goes:
    // five texts restore up to the header and leave the hours columns alone.
    const qsizetype count = texts.size();
    if (count > 1) {
        bool number = false;
        const int height = texts.at(1).toInt(&number);
        m_notesHeight = number ? height : kDefaultNotesHeight;
    }
    if (count > 4) {
        setColumnShown(RotaColumn::kComment, texts.at(2) == kTrue);
        setNotesShown(texts.at(3) != kFalse);
        setHeaderShown(texts.at(4) != kFalse);
    }
    if (count > 6) {
        setColumnShown(RotaColumn::kNormalHours, texts.at(5) == kTrue);
        setColumnShown(RotaColumn::kOvertimeHours, texts.at(6) == kTrue);
    }
    if (count > 7 && !texts.at(7).isEmpty()) {
        // Brought into 0 to 2 before the cast: "7" becomes 2, "-1" becomes 0, and text that is not
        // a number reads as 0.
        const int view = std::clamp(texts.at(7).toInt(), 0, 2);
        m_model->setView(RotaView(view));
    }
    if (count > 8)
        setColumnShown(RotaColumn::kOtherHours, texts.at(8) == kTrue);
    // The upper part asks for at least 100 pixels: a window 600 high with notes of 120 gives 480,
    // one 180 high gives 100 instead of 60.
    m_splitter->setSizes({qMax(100, height() - m_notesHeight), m_notesHeight});

    // Columns cannot move, so of a stored layout only the widths count.
    auto applyWidths = [&store](RotaGridView* grid, const QString& name, const QString& data,
                                const QStringList& fields) {
        GridLayout layout = gridLayoutOf(grid->horizontalHeader(), fields);
        store.loadGrid(name, data, layout);
        for (const GridColumn& column : std::as_const(layout)) {
            // Widths are matched by field name. An unknown field gives -1 and is skipped, as is a
            // width of 0, which would make the column invisible.
            const int c = int(fields.indexOf(column.field));
            if (c >= 0 && column.width > 0)
                grid->setColumnWidth(c, column.width);
        }
    };
    applyWidths(m_grid, kRotaGrid, kRotaData, rotaFieldNames());
    applyWidths(m_coverGrid, kCoverGrid, kCoverData, coverFieldNames());
    emit commandStateChanged();
}

void RotaWindow::saveState()
{
    WindowStateStore store(m_windowState, stateName());
    // When the window sits inside a parent widget, it is the parent's size and place that are
    // stored.
    const QWidget* placed = parentWidget() ? parentWidget() : this;
    store.save({placed->width(), placed->height(), placed->x(), placed->y(),
                placed->isMaximized()   ? 2
                : placed->isMinimized() ? 1
                                        : 0},
               otherInfo());
    store.saveGrid(kRotaGrid, kRotaData,
                   gridLayoutOf(m_grid->horizontalHeader(), rotaFieldNames()));
    store.saveGrid(kCoverGrid, kCoverData,
                   gridLayoutOf(m_coverGrid->horizontalHeader(), coverFieldNames()));
}

void RotaWindow::saveDesktopEntry(QSettings& settings)
{
    commitNotes();
    ChildWindow::saveDesktopEntry(settings);
    WindowStateStore store(settings, stateName());
    store.saveGrid(kRotaGrid, kRotaData,
                   gridLayoutOf(m_grid->horizontalHeader(), rotaFieldNames()));
}

void RotaWindow::closeEvent(QCloseEvent* event)
{
    // The pages of a range are made between the window's events; the window stays till then.
    if (m_week->isPrinting()) {
        event->ignore();
        return;
    }
    commitNotes();
    saveState();
    event->accept();
}

} // namespace Velstrom
