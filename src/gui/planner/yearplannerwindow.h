#pragma once

#include "app/childwindow.h"
#include "config/plannercaller.h"
#include "planner/yearplanner.h"

#include <QColor>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QMenu;
class QSpinBox;
class QSplitter;
class QTabBar;

namespace Velstrom {

class ActionNotice;
class AppContext;
class CommandTable;
class FootnoteDialog;
class FrameWindow;
class PickerDialog;
class PlannerLegendBar;
class UndoHistory;
class PlannerPrinting;
class PrintService;
class PropertyWindow;
class WeeklyNotesEdit;
class WeeklyNotesPanel;
class YearChart;

// What the planner window borrows from the program around it. A service left empty is a window
// the program does not have: its commands stay off.
struct YearPlannerWindowServices
{
    PickerDialog* picker = nullptr;
    CommandTable* commands = nullptr;
    // The selected days' page and the summary reports: the one property window, made when it is
    // first wanted.
    std::function<PropertyWindow*()> properties;
    std::function<void(const QString& department)> openRota;
    PrintService* printing = nullptr;
    ActionNotice* notice = nullptr; // "Printing..."
};

// One department's year planner: the heading with the owner box (the department's own planner,
// then its people) and the year, the year chart of that owner and year, the legend of the
// department's standard days, the status line, and the weekly notes of the week last clicked.
// Every change goes through the planner engine; the window chooses the days and shows the
// result.
class YearPlannerWindow : public ChildWindow
{
    Q_OBJECT

public:
    static constexpr int kDefaultNotesHeight = 120;

    YearPlannerWindow(AppContext& app, QSettings& windowState, const QString& departmentName,
                      const YearPlannerWindowServices& services, QWidget* parent = nullptr);
    ~YearPlannerWindow() override;

    // Opens or brings forward the department's planner in the frame, on the owner and year when
    // given (a year below 1000 is none); nothing for an unknown department.
    static YearPlannerWindow* open(FrameWindow& frame, const QString& departmentName,
                                   const QString& ownerRef = QString(), int year = 0);

    bool isValid() const { return m_planner->isValid(); }

    bool canHandle(Command command) const override;
    void handle(Command command) override;
    bool isChecked(Command command) const override;
    QString caption(Command command) const override;
    UndoHistory* undoHistory() const { return m_undo; }
    QStringList otherInfo() const override;
    QString helpTopic() const override { return QStringLiteral("YearPlannerView"); }
    void termsChanged() override;
    void saveDesktopEntry(QSettings& settings) override;

    void restoreState();
    void saveState();
    void activated();
    void deactivated();

    // Owner and year
    void setYear(int year);
    // False when the key is neither the department nor one of its people.
    bool selectOwner(const QString& ownerRef);
    // Standard days, legend, chart and notes read again.
    void refresh();
    void reloadChart();

    // Commands on the selected days
    void applyStandardDay(qint64 standardDay);
    void pickStandardDay();
    void chooseColour();
    void deleteCells();
    void copyCells();
    void cutCells();
    void pasteCells();
    void footnote();

    // The property window's pages over this planner: the selected days, the three reports.
    void selectedDaysProperties();
    void availabilitySummary();
    void standardDaySummary();
    void nationalHolidays();

    void setHeaderShown(bool on);
    void setLegendShown(bool on);
    void setNotesShown(bool on);

    // How "Choose Color" asks for a colour; an empty answer is Cancel.
    std::function<std::optional<QColor>(const QColor& initial)> askColour;

    YearPlanner& planner() { return *m_planner; }
    YearChart* chart() const { return m_chart; }
    PlannerLegendBar* legendBar() const { return m_legend; }
    QLabel* statusLine() const { return m_status; }
    QLabel* heading() const { return m_heading; }
    QLabel* headingCaption() const { return m_caption; }
    QComboBox* ownerBox() const { return m_owners; }
    QSpinBox* yearBox() const { return m_year; }
    QTabBar* tabs() const { return m_tabs; }
    QWidget* headerPanel() const { return m_header; }
    QWidget* notesPanel() const;
    WeeklyNotesEdit* notesMemo() const;
    QString notesCaption() const;
    int selectedWeek() const { return m_selectedWeek; }
    QMenu* popupMenu() const { return m_menu; }
    QMenu* standardDaysMenu() const { return m_standardDaysMenu; }
    FootnoteDialog* footnoteDialog();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildHeader();
    void buildBody();
    void buildPopupMenu();
    void rebuildOwners();
    void rebuildStandardDays();
    void updateHeadings();
    void showStatus(const ChartDay& day);
    void selectWeekOf(const ChartDay& day);
    void loadNotes();
    void enterNotes();
    void commitNotes();
    void afterChange(const PlannerChange& change);
    void selectionChanged();
    PlannerCaller caller();

    AppContext& m_app;
    QSettings& m_windowState;
    YearPlannerWindowServices m_services;
    std::unique_ptr<YearPlanner> m_planner;
    std::unique_ptr<PlannerPrinting> m_printing;

    QWidget* m_header = nullptr;
    QLabel* m_heading = nullptr;
    QLabel* m_caption = nullptr;
    QComboBox* m_owners = nullptr;
    QSpinBox* m_year = nullptr;
    QTabBar* m_tabs = nullptr;
    QSplitter* m_splitter = nullptr;
    YearChart* m_chart = nullptr;
    PlannerLegendBar* m_legend = nullptr;
    QLabel* m_status = nullptr;
    WeeklyNotesPanel* m_notes = nullptr;
    QLabel* m_notesCaption = nullptr;
    QMenu* m_menu = nullptr;
    UndoHistory* m_undo = nullptr;
    QMenu* m_standardDaysMenu = nullptr;
    FootnoteDialog* m_footnoteDialog = nullptr;

    bool m_headerShown = true;
    bool m_legendShown = true;
    bool m_notesShown = true;
    int m_notesHeight = kDefaultNotesHeight;
    int m_selectedWeek = 0;
    ChartDay m_weekDay; // the day the notes' week was chosen on
    bool m_loadingNotes = false;
    bool m_notesChanged = false;
    bool m_notesEntered = false;
    bool m_updatingBoxes = false;
};

} // namespace Velstrom
