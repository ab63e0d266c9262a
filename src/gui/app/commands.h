#pragma once

#include <QString>

namespace Velstrom {

// Every command of the program's menus, tool bar and pop-up menus. Each has one row in the
// command table (commandtable.cpp): its caption, hint, shortcut and icon. Which commands are on
// depends only on the windows' answers to CommandHandler::canHandle.
enum class Command
{
    // File
    OpenRota,
    OpenYearPlanner,
    Configure,
    CloseWindow,
    ExportRota,
    PrintSetup,
    Print,      // the print dialog of a rota; the planner's printing
    QuickPrint, // the tool button: a rota prints its week at once
    PrintPreview,
    ExportPdf,
    Exit,
    // Edit
    Undo, // the window's last change taken back; captioned from its undo stack
    Redo,
    Cut,
    Copy,
    Paste,
    DeleteCells,
    ShowToolBar,
    ShowStatusBar,
    ViewDutyHours,
    ViewDutyNames,
    ViewDutyCover,
    RotaTitleBar,
    RotaWeeklyNotes,
    RotaCommentsField,
    RotaNormalHours,
    RotaOvertimeHours,
    RotaOtherHours,
    PlannerTitleBar,
    PlannerLegend,
    PlannerWeeklyNotes,
    // Rota
    AddStaff,
    AutoAllocate,
    ApplyStandardDays, // the rota's and the planner's standard-day picker
    FillDefault,
    AllocateManually,
    UnallocateShifts,
    UnallocateDuties,
    ClearWeek,
    Footnote, // of the rota's or the planner's selected days
    ShowHistory,
    CalculateHours,
    CheckWeek, // the working-time limits and contracted hours of the shown week
    EditCells,
    DeleteStaff,
    DeleteRota,
    Properties, // of the rota's current line or the planner's selected days
    PersonYearPlanner,
    PriorWeek,
    NextWeek,
    ChooseWeek,
    ThisWeek,
    FinalWeek,
    // Year planner
    AvailabilitySummary,
    StandardDaySummary,
    NationalHolidays,
    ChooseColor,
    Refresh,
    // Window
    WindowList,
    MinimizeAll,
    ArrangeAll,
    // Help
    HelpContents,
    GettingStarted,
    HomePage,
    SupportPage,
    About,
    HelpTopic, // the tool button: the page of the window in front
};

// Something that carries out commands: the window in front, then the frame. A command is on
// exactly when one of them can handle it now; it goes to the first that can.
class CommandHandler
{
public:
    virtual ~CommandHandler() = default;

    virtual bool canHandle(Command command) const = 0;
    virtual void handle(Command command) = 0;
    // The tick of a command that shows a state (a view, a panel), asked only while it can be
    // handled.
    virtual bool isChecked(Command command) const
    {
        (void)command;
        return false;
    }
    // The caption of a command whose words follow the handler's state ("Undo Paste Cells"),
    // asked only while it can be handled; empty keeps the table's caption.
    virtual QString caption(Command command) const
    {
        (void)command;
        return {};
    }
};

} // namespace Velstrom
