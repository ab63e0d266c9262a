#pragma once

namespace Velstrom {

// Every command of the frame's menus and tool bar. Most act on the window in front; the frame
// hands each only to a window of the kind it belongs to.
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
    Exit,
    // Edit
    Cut,
    Copy,
    Paste,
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
    ApplyStandardDays, // in both the rota and the planner menu
    FillDefault,
    AllocateManually,
    Unallocate,
    ClearWeek,
    RotaFootnote,
    ShowHistory,
    CalculateHours,
    EditCells,
    DeleteStaff,
    DeleteRota,
    RotaProperties,
    // Year planner
    AvailabilitySummary,
    StandardDaySummary,
    NationalHolidays,
    PlannerFootnote,
    ChooseColor,
    DeleteCells,
    Refresh,
    PlannerProperties,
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
    HelpTopic // the tool button: the page of the window in front
};

enum class ChildKind
{
    Rota,
    YearPlanner,
    Configuration
};

// Which commands suit the window in front: none (or the configuration window), a rota showing
// its grid, a rota whose week has no lines, a rota showing duty cover, a year planner.
enum class CommandMode
{
    None,
    Configuration,
    Rota,
    RotaEmpty,
    DutyCover,
    YearPlanner
};

// The kinds of window a command is handed to; a command the frame carries out itself has none.
inline bool commandBelongsTo(Command command, ChildKind kind)
{
    switch (command) {
    case Command::Print:
    case Command::QuickPrint:
    case Command::Cut:
    case Command::Copy:
    case Command::Paste:
    case Command::ApplyStandardDays:
        return kind == ChildKind::Rota || kind == ChildKind::YearPlanner;
    case Command::ExportRota:
    case Command::ViewDutyHours:
    case Command::ViewDutyNames:
    case Command::ViewDutyCover:
    case Command::RotaTitleBar:
    case Command::RotaWeeklyNotes:
    case Command::RotaCommentsField:
    case Command::RotaNormalHours:
    case Command::RotaOvertimeHours:
    case Command::RotaOtherHours:
    case Command::AddStaff:
    case Command::AutoAllocate:
    case Command::FillDefault:
    case Command::AllocateManually:
    case Command::Unallocate:
    case Command::ClearWeek:
    case Command::RotaFootnote:
    case Command::ShowHistory:
    case Command::CalculateHours:
    case Command::EditCells:
    case Command::DeleteStaff:
    case Command::DeleteRota:
    case Command::RotaProperties:
        return kind == ChildKind::Rota;
    case Command::PlannerTitleBar:
    case Command::PlannerLegend:
    case Command::PlannerWeeklyNotes:
    case Command::AvailabilitySummary:
    case Command::StandardDaySummary:
    case Command::NationalHolidays:
    case Command::PlannerFootnote:
    case Command::ChooseColor:
    case Command::DeleteCells:
    case Command::Refresh:
    case Command::PlannerProperties:
        return kind == ChildKind::YearPlanner;
    default:
        return false;
    }
}

inline bool isForwarded(Command command)
{
    return commandBelongsTo(command, ChildKind::Rota) ||
           commandBelongsTo(command, ChildKind::YearPlanner);
}

} // namespace Velstrom
