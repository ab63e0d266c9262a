#pragma once

#include "app/childwindow.h"
#include "rota/rotaweek.h"
#include "rotaheader.h"

#include <QDate>
#include <QFont>
#include <QHash>
#include <QSet>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QStackedWidget;

namespace Velstrom {

class ActionNotice;
class AppContext;
class CommandTable;
class DutyCoverModel;
class EditDisplayTextDialog;
class FootnoteDialog;
class FrameWindow;
class PickerDialog;
class PropertyWindow;
class PopupCalendar;
class PrintService;
class ProgressSink;
class RotaExporting;
class RotaPrinting;
class RotaGridView;
class RotaWeekModel;
class UndoHistory;
class WeeklyNotesEdit;
class WeeklyNotesPanel;
class WeekCheckDialog;

// What the rota window borrows from the program around it. A service left empty is a window the
// program does not have yet: its commands stay disabled. The command table is not optional: the
// window's pop-up menus show its commands.
struct RotaWindowServices
{
    CommandTable* commands = nullptr;
    ProgressSink* progress = nullptr;
    ActionNotice* notice = nullptr;
    PickerDialog* picker = nullptr;
    PrintService* printing = nullptr;
    // The one property window, made when it is first wanted.
    std::function<PropertyWindow*()> properties;
    std::function<void()> openConfiguration;
    std::function<void(const QString& department, const QString& ownerRef, int year)>
        openYearPlanner;
};

// One department's weekly rota: the header with the week and its navigation, the grid of the
// week's people (or its duty cover), the weekly notes, and the panel shown while the week has
// nobody on it. Every change goes through the week model of the rota engine; the window only
// chooses what to change and shows the result.
class RotaWindow : public ChildWindow
{
    Q_OBJECT

public:
    RotaWindow(AppContext& app, QSettings& windowState, const QString& departmentName,
               const RotaWindowServices& services, QWidget* parent = nullptr);
    ~RotaWindow() override;

    // Opens or brings forward the department's window in the frame; nothing for an unknown name.
    static RotaWindow* open(FrameWindow& frame, const QString& departmentName);

    bool isValid() const { return m_week->isValid(); }

    bool canHandle(Command command) const override;
    void handle(Command command) override;
    bool isChecked(Command command) const override;
    QString caption(Command command) const override;
    QString helpTopic() const override { return QStringLiteral("RotaView"); }
    void termsChanged() override;
    QStringList otherInfo() const override;
    void saveDesktopEntry(QSettings& settings) override;

    // Applies the saved texts and grid columns; the window's state comes back as it was left.
    void restoreState();
    void saveState();
    // The window came to the front of the frame, or left it.
    void activated();
    void deactivated();

    // The week
    void showWeek();
    void goToDate(const QDate& date);
    void nextWeek();
    void priorWeek();
    void goToCalendarDate();
    void goToThisWeek();
    void goToFinalWeek();
    void setView(RotaView view);
    // Gives the keyboard to the shown week.
    void focusWeek();
    RotaView view() const { return m_week->view(); }

    // Commands of the grid and the frame
    void addStaff();
    void autoAllocate();
    void fillWithDefault();
    void allocateManually();
    void unallocateAssignments();
    void unallocateDuties();
    void clearWeek();
    void footnote();
    void applyStandardDay(qint64 standardDay);
    void pickStandardDay();
    void showShiftHistory();
    // The property window on the current person's row, or on its allocation page.
    void showRowProperties();
    void showAllocation(const QString& rowRef, const QString& level);
    void calculateHours();
    // Lists what breaks a working-time limit in the week; a click goes to the cell.
    void checkWeek();
    void editCells(const QString& typed = QString());
    void cutCells();
    void copyCells();
    void pasteCells();
    void deleteCells();
    void deleteStaff();
    void deleteRota();

    // Panels and columns that the frame's view items show and hide.
    void setHeaderShown(bool on);
    void setNotesShown(bool on);
    void setColumnShown(int column, bool on);
    bool isColumnShown(int column) const;

    CellSelection currentSelection() const;
    // Puts the current cell on a person's day, or drags a range over days, as the mouse would.
    void selectCell(const QString& personRef, int column);
    void selectDays(const QString& personRef, int fromPosition, int toPosition);

    RotaWeek& week() { return *m_week; }
    UndoHistory* undoHistory() const { return m_undo; }
    RotaWeekModel* model() const { return m_model; }
    DutyCoverModel* coverModel() const { return m_coverModel; }
    RotaGridView* grid() const { return m_grid; }
    RotaGridView* coverGrid() const { return m_coverGrid; }
    WeeklyNotesEdit* notesMemo() const;
    QWidget* notesPanel() const;
    QComboBox* viewSelector() const { return m_header->viewSelector(); }
    QWidget* headerPanel() const { return m_header; }
    QWidget* emptyPanel() const { return m_emptyPanel; }
    QLabel* headerTitle() const { return m_header->title(); }
    QLabel* headerSubtitle() const { return m_header->subtitle(); }
    QMenu* gridMenu() const { return m_gridMenu; }
    FootnoteDialog* footnoteDialog();
    RotaPrinting* printing() const { return m_printing.get(); }
    RotaExporting* exporting() const { return m_exporting.get(); }
    EditDisplayTextDialog* editDialog();
    WeekCheckDialog* checkDialog() const { return m_checkDialog; }
    QString hintAt(int line, int column, bool topCorner);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildHeader();
    void buildGrids();
    void buildEmptyPanel();
    void buildGridMenu();
    void showGridMenu(const QPoint& at);
    void fillStandardDaysMenu();
    void applyDayColumnWidths();
    void fitNameColumns();
    // Reads the week again and puts the current cell (and range) back where it was.
    void reloadKeepingCell();
    void showPanels();
    // The model's view changed: the header, the grids and the panels follow it.
    void showView(RotaView view);
    void loadNotes();
    void enterNotes();
    void commitNotes();
    void changeWeek(const std::function<bool()>& move);
    bool hasRows() const;
    QString currentPersonRef() const;
    void afterClipboardChange();
    // Runs a core command on the grid's selection (or the current person) of a week with rows,
    // then shows its outcome.
    // Asks before a command takes allocations off; the user may tell it not to ask again.
    bool confirmRemoving(const QString& silenceKey, const QString& question);
    void onSelection(const std::function<void(const CellSelection&)>& command);
    void onPerson(const std::function<void(const QString&)>& command);

    AppContext& m_app;
    QSettings& m_windowState;
    RotaWindowServices m_services;
    std::unique_ptr<RotaWeek> m_week;
    bool m_hints = true;
    UndoHistory* m_undo = nullptr;
    QSet<int> m_widthChosen; // name and shift columns the user sized by hand
    // The widths of names and shifts in the grid's bold font, kept from week to week: most come
    // back in the next week. Measured again when the font changes.
    QHash<QString, int> m_boldWidths;
    QFont m_boldWidthsFont;

    RotaHeader* m_header = nullptr;
    QSplitter* m_splitter = nullptr;
    QStackedWidget* m_grids = nullptr;
    RotaWeekModel* m_model = nullptr;
    DutyCoverModel* m_coverModel = nullptr;
    RotaGridView* m_grid = nullptr;
    RotaGridView* m_coverGrid = nullptr;
    WeeklyNotesPanel* m_notes = nullptr;
    QWidget* m_emptyPanel = nullptr;
    QLabel* m_emptyText = nullptr;       // nobody on the week
    QLabel* m_readFailureText = nullptr; // the week could not be read
    QPushButton* m_addStaffButton = nullptr;
    QPushButton* m_configureButton = nullptr;
    QPushButton* m_plannerButton = nullptr;
    QMenu* m_gridMenu = nullptr;
    QMenu* m_standardDays = nullptr;
    QMenu* m_coverMenu = nullptr;
    PopupCalendar* m_calendar = nullptr;
    FootnoteDialog* m_footnoteDialog = nullptr;
    EditDisplayTextDialog* m_editDialog = nullptr;
    WeekCheckDialog* m_checkDialog = nullptr;
    std::unique_ptr<RotaPrinting> m_printing;
    std::unique_ptr<RotaExporting> m_exporting;

    bool m_headerShown = true;
    bool m_notesShown = true;
    int m_notesHeight = 120;
    bool m_columnShown[4] = {false, false, false, false}; // comment, normal, overtime, other
    bool m_loadingNotes = false;
    bool m_notesChanged = false;
    bool m_notesEntered = false;
};

} // namespace Velstrom
