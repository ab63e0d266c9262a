#include "rotawindow.h"

#include "weekcheckdialog.h"

#include "dutycovermodel.h"
#include "editdisplaytextdialog.h"
#include "footnotedialog.h"
#include "popupcalendar.h"
#include "rotaexporting.h"
#include "rotaheader.h"
#include "rotaprinting.h"
#include "rotagridview.h"
#include "rotaweekmodel.h"
#include "weeklynotespanel.h"

#include "app/actionbox.h"
#include "app/actionnotice.h"
#include "app/appcontext.h"
#include "app/commandtable.h"
#include "app/framewindow.h"
#include "app/progressdialog.h"
#include "app/undohistory.h"
#include "app/windowstate.h"
#include "config/pickerdialog.h"
#include "config/propertywindow.h"
#include "data/calendarnames.h"
#include "data/namelinks.h"
#include "data/schema.h"
#include "data/table.h"
#include "rota/autoallocator.h"
#include "rota/cellclipboard.h"
#include "rota/cellcommands.h"
#include "rota/celledits.h"
#include "rota/daycells.h"
#include "rota/hoursworked.h"
#include "rota/rotaheadings.h"
#include "rota/rotaannotations.h"
#include "rota/rowcommands.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Velstrom {

namespace {

constexpr int kDefaultNotesHeight = 120;

const QString kTrue = QStringLiteral("T");
const QString kFalse = QStringLiteral("F");

QString flagText(bool on)
{
    return on ? kTrue : kFalse;
}

// The grid's columns under the names their fields have always had, so saved layouts carry over.
const QStringList& rotaFields()
{
    static const QStringList fields = {QStringLiteral("PeopleName"),
                                       QStringLiteral("ShiftName"),
                                       QStringLiteral("caMon"),
                                       QStringLiteral("caTue"),
                                       QStringLiteral("caWed"),
                                       QStringLiteral("caThu"),
                                       QStringLiteral("caFri"),
                                       QStringLiteral("caSat"),
                                       QStringLiteral("caSun"),
                                       QStringLiteral("BriefNote"),
                                       QStringLiteral("TotalActualHours"),
                                       QStringLiteral("TotalOvertime"),
                                       QStringLiteral("TotalOtherHours")};
    return fields;
}

const QStringList& coverFields()
{
    static const QStringList fields = {QStringLiteral("ShiftName"),   QStringLiteral("caHours"),
                                       QStringLiteral("caMonPeople"), QStringLiteral("caTuePeople"),
                                       QStringLiteral("caWedPeople"), QStringLiteral("caThuPeople"),
                                       QStringLiteral("caFriPeople"), QStringLiteral("caSatPeople"),
                                       QStringLiteral("caSunPeople")};
    return fields;
}

const QString kRotaGrid = QStringLiteral("RotaGrid");
const QString kRotaData = QStringLiteral("Rotas");
const QString kCoverGrid = QStringLiteral("DutyGrid");
const QString kCoverData = QStringLiteral("DutyList");

QString captionFor(const AppContext& app, const QString& departmentName)
{
    return app.terms.weeklyRota + QStringLiteral(" - ") + departmentName;
}

int columnSlot(int column)
{
    return column - RotaColumn::kComment;
}

} // namespace

RotaWindow::RotaWindow(AppContext& app, QSettings& windowState, const QString& departmentName,
                       const RotaWindowServices& services, QWidget* parent)
    : ChildWindow(parent), m_app(app), m_windowState(windowState), m_services(services),
      m_week(std::make_unique<RotaWeek>(app, departmentName))
{
    Q_ASSERT(m_services.commands);
    setObjectName(QStringLiteral("RotaWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(captionFor(m_app, m_week->departmentName()));
    m_hints = m_app.options.getOption(QStringLiteral("ROT13"), kTrue) == kTrue;
    m_undo = new UndoHistory(m_app, m_services.commands, this);
    connect(m_undo, &UndoHistory::stateChanged, this, &RotaWindow::commandStateChanged);
    connect(m_undo, &UndoHistory::applied, this, [this] {
        reloadKeepingCell();
        loadNotes();
    });
    // Without a configuration window the week offers none.
    if (m_services.openConfiguration)
        m_week->openConfiguration = [this] { m_services.openConfiguration(); };
    // The cell commands open the allocation page after their change is written.
    if (m_services.properties)
        m_week->showAllocation = [this](const QString& rowRef, const QString& level) {
            showAllocation(rowRef, level);
        };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildHeader();
    buildGrids();
    buildEmptyPanel();
    layout->addWidget(m_header);
    layout->addWidget(m_splitter, 1);
    buildGridMenu();
    if (m_services.printing)
        m_printing = std::make_unique<RotaPrinting>(*this, *m_services.printing, m_services.notice);
    m_exporting = std::make_unique<RotaExporting>(*this, m_services.progress, m_services.notice);
    resize(900, 560);
    // A new window shows today's week.
    m_week->showWeek(m_app.clock.today());
}

RotaWindow::~RotaWindow() = default;

// ---- building

void RotaWindow::buildHeader()
{
    m_header = new RotaHeader(*m_services.commands, this);
    connect(m_header, &RotaHeader::menuRequested, this, &RotaWindow::commandStateChanged);
    connect(m_header, &RotaHeader::viewChosen, this,
            [this](int index) { setView(RotaView(index)); });
}

void RotaWindow::buildGrids()
{
    m_model = new RotaWeekModel(*m_week, this);
    m_model->setColourStyle(m_app.state.colorStyle);
    m_coverModel = new DutyCoverModel(*m_week, this);
    connect(m_model, &RotaWeekModel::viewChanged, this, &RotaWindow::showView);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setHandleWidth(3);
    m_splitter->setChildrenCollapsible(false);
    m_grids = new QStackedWidget(m_splitter);

    m_grid = new RotaGridView(true, m_grids);
    m_grid->setObjectName(QStringLiteral("rotaGrid"));
    m_grid->setModel(m_model);
    m_grid->setColumnWidth(RotaColumn::kName, 100);
    m_grid->setColumnWidth(RotaColumn::kAssignment, 70);
    // 75 pixels held a day's times in the fonts the rota was designed for; ours may be wider.
    // Measured in bold: a bold duty's times must fit as well.
    QFont bold = m_grid->font();
    bold.setBold(true);
    const int dayWidth =
        std::max(75, QFontMetrics(bold).horizontalAdvance(QStringLiteral("00:00 - 00:00")) + 8);
    for (int c = RotaColumn::kFirstDay; c <= RotaColumn::kLastDay; ++c)
        m_grid->setColumnWidth(c, dayWidth);
    for (int c = RotaColumn::kComment; c < RotaColumn::kCount; ++c)
        m_grid->setColumnHidden(c, true);
    // Who and which shift stay in view when the days scroll sideways.
    m_grid->setFrozenColumns(RotaColumn::kFirstDay);
    // A name or shift column the user widened or narrowed with the mouse keeps that width.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if ((column == RotaColumn::kName || column == RotaColumn::kAssignment) &&
            (QApplication::mouseButtons() & Qt::LeftButton))
            m_widthChosen.insert(column);
    });
    // The reasons of a working-time mark show anywhere in the cell; the corner hints follow the
    // hints option.
    m_grid->setHintProvider([this](const QModelIndex& index, RotaGridView::Corner corner) {
        if (corner == RotaGridView::Corner::None)
            return index.data(RotaWeekModel::WorkingTimeRole).toString();
        if (!m_hints)
            return QString();
        return hintAt(index.row(), index.column(), corner == RotaGridView::Corner::TopRight);
    });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, &RotaWindow::showGridMenu);
    connect(m_grid, &RotaGridView::editRequested, this,
            [this](const QString& typed) { editCells(typed); });
    connect(m_grid, &RotaGridView::footnoteCornerClicked, this,
            [this](const QModelIndex&) { footnote(); });
    connect(m_grid, &RotaGridView::titleClicked, this, [this](int column) {
        if (column == RotaColumn::kName || column == RotaColumn::kAssignment)
            m_model->orderBy(column);
    });
    // A double click opens the line's property pages, as Properties does; without them it
    // edits the cell.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] {
        if (canHandle(Command::Properties))
            showRowProperties();
        else
            editCells(QString());
    });
    // The allocation corner of the shift column opens the week's shifts, a day's its duties.
    connect(m_grid, &RotaGridView::allocationCornerClicked, this, [this](const QModelIndex& index) {
        if (!m_week->showAllocation)
            return;
        const Record& row = m_model->rowAt(index.row());
        m_week->showAllocation(row.ref(),
                               index.column() == RotaColumn::kAssignment
                                   ? QStringLiteral("0")
                                   : QString::number(RotaColumn::position(index.column())));
    });

    m_coverGrid = new RotaGridView(false, m_grids);
    m_coverGrid->setObjectName(QStringLiteral("dutyGrid"));
    m_coverGrid->setModel(m_coverModel);
    m_coverGrid->setShowGrid(false);
    m_coverGrid->setColumnWidth(DutyCoverModel::kDuty, 100);
    m_coverGrid->setColumnWidth(DutyCoverModel::kHours, 100);
    for (int c = DutyCoverModel::kFirstDay; c < DutyCoverModel::kCount; ++c)
        m_coverGrid->setColumnWidth(c, 100);
    m_coverMenu = new QMenu(this);
    m_coverMenu->setObjectName(QStringLiteral("dutyGridMenu"));
    m_services.commands->addTo(
        m_coverMenu, {Command::ViewDutyHours, Command::ViewDutyNames, Command::ViewDutyCover});
    m_coverGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_coverGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        emit commandStateChanged();
        m_coverMenu->exec(m_coverGrid->viewport()->mapToGlobal(at));
    });

    m_grids->addWidget(m_grid);
    m_grids->addWidget(m_coverGrid);
    m_notes = new WeeklyNotesPanel(m_splitter);
    m_splitter->addWidget(m_grids);
    m_splitter->addWidget(m_notes);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);

    WeeklyNotesEdit* memo = m_notes->memo();
    connect(memo, &WeeklyNotesEdit::entered, this, &RotaWindow::enterNotes);
    connect(memo, &WeeklyNotesEdit::left, this, &RotaWindow::commitNotes);
    connect(memo, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loadingNotes)
            m_notesChanged = true;
    });
}

void RotaWindow::buildEmptyPanel()
{
    // It takes the grid's place, so a week without staff keeps its weekly notes below.
    m_emptyPanel = new QWidget(m_grids);
    m_emptyPanel->setObjectName(QStringLiteral("emptyWeekPanel"));
    auto* text =
        new QLabel(QStringLiteral("No staff have been added to this weeks rota."), m_emptyPanel);
    auto* add = new QPushButton(QStringLiteral("Add Staff..."), m_emptyPanel);
    add->setObjectName(QStringLiteral("addStaffButton"));
    m_configureButton = new QPushButton(QStringLiteral("Configure..."), m_emptyPanel);
    m_plannerButton = new QPushButton(QStringLiteral("Year Planner..."), m_emptyPanel);
    m_configureButton->setEnabled(bool(m_services.openConfiguration));
    m_plannerButton->setEnabled(bool(m_services.openYearPlanner));
    connect(add, &QPushButton::clicked, this, &RotaWindow::addStaff);
    connect(m_configureButton, &QPushButton::clicked, this,
            [this] { m_services.openConfiguration(); });
    connect(m_plannerButton, &QPushButton::clicked, this, [this] {
        m_services.openYearPlanner(m_week->departmentName(), currentPersonRef(), m_week->year());
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add);
    buttons->addWidget(m_configureButton);
    buttons->addWidget(m_plannerButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(m_emptyPanel);
    layout->addStretch();
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->addStretch(2);
    m_grids->addWidget(m_emptyPanel);
}

void RotaWindow::buildGridMenu()
{
    m_gridMenu = new QMenu(this);
    m_gridMenu->setObjectName(QStringLiteral("rotaGridMenu"));
    const CommandTable& commands = *m_services.commands;
    const QAction* standardDays = commands.action(Command::ApplyStandardDays);
    m_standardDays = m_gridMenu->addMenu(
        tr("Standard Days (%1)").arg(standardDays->shortcut().toString(QKeySequence::NativeText)));
    m_standardDays->menuAction()->setObjectName(QStringLiteral("standardDaysMenu"));
    commands.addTo(m_gridMenu, {std::nullopt,
                                Command::AddStaff,
                                Command::AutoAllocate,
                                Command::FillDefault,
                                Command::PersonYearPlanner,
                                std::nullopt,
                                Command::AllocateManually,
                                Command::UnallocateShifts,
                                Command::UnallocateDuties,
                                Command::ClearWeek,
                                std::nullopt,
                                Command::Footnote,
                                Command::ShowHistory,
                                Command::CalculateHours,
                                Command::CheckWeek,
                                Command::QuickPrint,
                                std::nullopt,
                                Command::EditCells,
                                Command::Cut,
                                Command::Copy,
                                Command::Paste,
                                Command::DeleteCells,
                                std::nullopt,
                                Command::DeleteStaff,
                                Command::Properties});
}

// The department's standard days, read afresh: the configuration may have changed them.
void RotaWindow::fillStandardDaysMenu()
{
    m_standardDays->clear();
    const QList<Record> standardDays =
        Table(m_app.database, Schema::standardDays())
            .select(Selection().onOrder(QStringLiteral("DeptIndex"), {m_week->departmentRef()}));
    for (const Record& day : standardDays) {
        const qint64 ref = day.ref().toLongLong();
        connect(m_standardDays->addAction(day.text(QStringLiteral("StandardDay"))),
                &QAction::triggered, this, [this, ref] { applyStandardDay(ref); });
    }
    m_standardDays->menuAction()->setEnabled(!standardDays.isEmpty() && hasRows() &&
                                             m_week->view() != RotaView::DutyCover);
}

void RotaWindow::showGridMenu(const QPoint& at)
{
    emit commandStateChanged();
    fillStandardDaysMenu();
    m_gridMenu->exec(m_grid->viewport()->mapToGlobal(at));
}

// ---- the frame

RotaWindow* RotaWindow::open(FrameWindow& frame, const QString& departmentName)
{
    AppContext& app = frame.app();
    if (!NameLinks::department(app.database, departmentName))
        return nullptr;
    const QString caption = captionFor(app, departmentName);
    if (auto* existing = qobject_cast<RotaWindow*>(frame.findChildWindow(caption))) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(existing->parentWidget());
            sub && sub->isMinimized())
            sub->showNormal();
        frame.bringToFront(existing);
        return existing;
    }
    frame.createSharedWindows();
    RotaWindowServices services;
    services.progress = frame.progressDialog();
    services.notice = frame.actionBox();
    services.picker = frame.picker();
    services.printing = frame.printService();
    services.properties = frame.propertyWindow();
    services.commands = &frame.commands();
    // The frame knows which windows this version has: an opener it lacks leaves its command off.
    if (frame.canHandle(Command::Configure))
        services.openConfiguration = [&frame] { frame.openConfiguration(); };
    if (frame.canHandle(Command::OpenYearPlanner))
        services.openYearPlanner = [&frame](const QString& department, const QString& owner,
                                            int year) {
            frame.openYearPlanner(department, owner, year);
        };
    auto* window = new RotaWindow(app, frame.windowStateSettings(), departmentName, services);
    if (!window->isValid()) {
        delete window;
        return nullptr;
    }
    window->restoreState();
    QMdiSubWindow* sub = frame.addChildWindow(window);
    connect(sub, &QMdiSubWindow::windowStateChanged, window,
            [window](Qt::WindowStates before, Qt::WindowStates now) {
                const bool wasActive = before.testFlag(Qt::WindowActive);
                const bool isActive = now.testFlag(Qt::WindowActive);
                if (isActive && !wasActive)
                    window->activated();
                else if (wasActive && !isActive)
                    window->deactivated();
            });
    sub->showMaximized();
    window->showWeek();
    window->focusWeek();
    return window;
}

bool RotaWindow::canHandle(Command command) const
{
    const bool rows = hasRows();
    const bool grid = rows && m_week->view() != RotaView::DutyCover;
    switch (command) {
    case Command::AddStaff:
        return !rows || grid;
    case Command::PriorWeek:
    case Command::NextWeek:
    case Command::ChooseWeek:
    case Command::ThisWeek:
    case Command::FinalWeek:
        return true;
    case Command::ViewDutyHours:
    case Command::ViewDutyNames:
    case Command::ViewDutyCover:
    case Command::RotaTitleBar:
    case Command::RotaWeeklyNotes:
    case Command::RotaCommentsField:
    case Command::RotaNormalHours:
    case Command::RotaOvertimeHours:
    case Command::RotaOtherHours:
    case Command::CheckWeek:
        return rows;
    case Command::AutoAllocate:
    case Command::FillDefault:
    case Command::UnallocateShifts:
    case Command::UnallocateDuties:
    case Command::ClearWeek:
    case Command::Footnote:
    case Command::CalculateHours:
    case Command::EditCells:
    case Command::Cut:
    case Command::Copy:
    case Command::DeleteCells:
    case Command::DeleteStaff:
    case Command::DeleteRota:
        return grid;
    case Command::Paste:
        return grid && !CellClipboard::instance().isEmpty();
    case Command::AllocateManually:
    case Command::ApplyStandardDays:
        return grid && m_services.picker;
    case Command::PersonYearPlanner:
        return grid && bool(m_services.openYearPlanner);
    case Command::Print:
    case Command::QuickPrint:
    case Command::PrintPreview:
    case Command::ExportPdf:
        return rows && m_printing;
    case Command::ShowHistory:
        return m_services.properties != nullptr;
    case Command::Properties:
        return grid && m_services.properties && !currentPersonRef().isEmpty();
    case Command::ExportRota:
        // A range of weeks may hold weeks with staff even when the shown one has none.
        return true;
    case Command::Undo:
    case Command::Redo:
        return m_undo->canHandle(command);
    default:
        return false;
    }
}

bool RotaWindow::isChecked(Command command) const
{
    switch (command) {
    case Command::ViewDutyHours:
        return m_week->view() == RotaView::DutyHours;
    case Command::ViewDutyNames:
        return m_week->view() == RotaView::DutyNames;
    case Command::ViewDutyCover:
        return m_week->view() == RotaView::DutyCover;
    case Command::RotaTitleBar:
        return m_headerShown;
    case Command::RotaWeeklyNotes:
        return m_notesShown;
    case Command::RotaCommentsField:
        return isColumnShown(RotaColumn::kComment);
    case Command::RotaNormalHours:
        return isColumnShown(RotaColumn::kNormalHours);
    case Command::RotaOvertimeHours:
        return isColumnShown(RotaColumn::kOvertimeHours);
    case Command::RotaOtherHours:
        return isColumnShown(RotaColumn::kOtherHours);
    default:
        return false;
    }
}

QString RotaWindow::caption(Command command) const
{
    return m_undo->caption(command);
}

void RotaWindow::handle(Command command)
{
    if (!canHandle(command))
        return;
    // Notes typed a moment ago are a step of their own, before whatever comes next.
    commitNotes();
    if (command == Command::Undo || command == Command::Redo) {
        m_undo->handle(command);
        return;
    }
    const UndoHistory::Step step(*m_undo, command);
    switch (command) {
    case Command::PriorWeek:
        priorWeek();
        break;
    case Command::NextWeek:
        nextWeek();
        break;
    case Command::ChooseWeek:
        goToCalendarDate();
        break;
    case Command::ThisWeek:
        goToThisWeek();
        break;
    case Command::FinalWeek:
        goToFinalWeek();
        break;
    case Command::ViewDutyHours:
        setView(RotaView::DutyHours);
        break;
    case Command::ViewDutyNames:
        setView(RotaView::DutyNames);
        break;
    case Command::ViewDutyCover:
        setView(RotaView::DutyCover);
        break;
    case Command::RotaTitleBar:
        setHeaderShown(!m_headerShown);
        break;
    case Command::RotaWeeklyNotes:
        setNotesShown(!m_notesShown);
        break;
    case Command::RotaCommentsField:
    case Command::RotaNormalHours:
    case Command::RotaOvertimeHours:
    case Command::RotaOtherHours: {
        const int column = command == Command::RotaCommentsField   ? RotaColumn::kComment
                           : command == Command::RotaNormalHours   ? RotaColumn::kNormalHours
                           : command == Command::RotaOvertimeHours ? RotaColumn::kOvertimeHours
                                                                   : RotaColumn::kOtherHours;
        setColumnShown(column, !isColumnShown(column));
        break;
    }
    case Command::AddStaff:
        addStaff();
        break;
    case Command::AutoAllocate:
        autoAllocate();
        break;
    case Command::CheckWeek:
        checkWeek();
        break;
    case Command::FillDefault:
        fillWithDefault();
        break;
    case Command::AllocateManually:
        allocateManually();
        break;
    case Command::ApplyStandardDays:
        pickStandardDay();
        break;
    case Command::UnallocateShifts:
        unallocateAssignments();
        break;
    case Command::UnallocateDuties:
        unallocateDuties();
        break;
    case Command::ClearWeek:
        clearWeek();
        break;
    case Command::ShowHistory:
        showShiftHistory();
        break;
    case Command::Properties:
        showRowProperties();
        break;
    case Command::Footnote:
        footnote();
        break;
    case Command::CalculateHours:
        calculateHours();
        break;
    case Command::EditCells:
        editCells();
        break;
    case Command::Cut:
        cutCells();
        break;
    case Command::Copy:
        copyCells();
        break;
    case Command::Paste:
        pasteCells();
        break;
    case Command::DeleteCells:
        deleteCells();
        break;
    case Command::DeleteStaff:
        deleteStaff();
        break;
    case Command::DeleteRota:
        deleteRota();
        break;
    case Command::PersonYearPlanner:
        m_services.openYearPlanner(m_week->departmentName(), currentPersonRef(), m_week->year());
        break;
    case Command::Print:
    case Command::QuickPrint:
    case Command::PrintPreview:
    case Command::ExportPdf:
        // Notes typed a moment ago are part of the page.
        commitNotes();
        if (command == Command::Print)
            m_printing->printWeeks();
        else if (command == Command::QuickPrint)
            m_printing->printShownWeek();
        else if (command == Command::PrintPreview)
            m_printing->preview();
        else
            m_printing->exportPdf();
        break;
    case Command::ExportRota:
        commitNotes(); // notes typed a moment ago are part of the page
        m_exporting->exportWeeks();
        break;
    default:
        break;
    }
}

void RotaWindow::termsChanged()
{
    setWindowTitle(captionFor(m_app, m_week->departmentName()));
    showWeek();
    if (m_week->view() == RotaView::DutyCover && hasRows())
        m_coverModel->rebuild();
}

void RotaWindow::activated()
{
    // Another window (or another copy of the program) may have changed the week meanwhile.
    reloadKeepingCell();
    if (!m_notes->memo()->hasFocus())
        loadNotes();
    emit commandStateChanged();
}

void RotaWindow::deactivated()
{
    commitNotes();
}

// ---- saved state

QStringList RotaWindow::otherInfo() const
{
    const int notesHeight =
        m_notesShown && m_notes->height() > 0 ? m_notes->height() : m_notesHeight;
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
        const int view = std::clamp(texts.at(7).toInt(), 0, 2);
        m_model->setView(RotaView(view));
    }
    if (count > 8)
        setColumnShown(RotaColumn::kOtherHours, texts.at(8) == kTrue);
    m_splitter->setSizes({qMax(100, height() - m_notesHeight), m_notesHeight});

    // Columns cannot move, so of a stored layout only the widths count.
    auto applyWidths = [&store](RotaGridView* grid, const QString& name, const QString& data,
                                const QStringList& fields) {
        GridLayout layout;
        for (int c = 0; c < fields.size(); ++c)
            layout.append({fields.at(c), !grid->isColumnHidden(c), grid->columnWidth(c)});
        store.loadGrid(name, data, layout);
        for (const GridColumn& column : std::as_const(layout)) {
            const int c = int(fields.indexOf(column.field));
            if (c >= 0 && column.width > 0)
                grid->setColumnWidth(c, column.width);
        }
    };
    applyWidths(m_grid, kRotaGrid, kRotaData, rotaFields());
    applyWidths(m_coverGrid, kCoverGrid, kCoverData, coverFields());
    emit commandStateChanged();
}

void RotaWindow::saveState()
{
    WindowStateStore store(m_windowState, stateName());
    const QWidget* placed = parentWidget() ? parentWidget() : this;
    store.save({placed->width(), placed->height(), placed->x(), placed->y(),
                placed->isMaximized()   ? 2
                : placed->isMinimized() ? 1
                                        : 0},
               otherInfo());
    auto layoutOf = [](const RotaGridView* grid, const QStringList& fields) {
        GridLayout layout;
        for (int c = 0; c < fields.size(); ++c)
            layout.append({fields.at(c), !grid->isColumnHidden(c), grid->columnWidth(c)});
        return layout;
    };
    store.saveGrid(kRotaGrid, kRotaData, layoutOf(m_grid, rotaFields()));
    store.saveGrid(kCoverGrid, kCoverData, layoutOf(m_coverGrid, coverFields()));
}

void RotaWindow::saveDesktopEntry(QSettings& settings)
{
    commitNotes();
    ChildWindow::saveDesktopEntry(settings);
    WindowStateStore store(settings, stateName());
    GridLayout layout;
    for (int c = 0; c < rotaFields().size(); ++c)
        layout.append({rotaFields().at(c), !m_grid->isColumnHidden(c), m_grid->columnWidth(c)});
    store.saveGrid(kRotaGrid, kRotaData, layout);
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

// ---- panels and columns

void RotaWindow::setHeaderShown(bool on)
{
    m_headerShown = on;
    m_header->setVisible(on);
    emit commandStateChanged();
}

void RotaWindow::setNotesShown(bool on)
{
    if (!on)
        commitNotes();
    m_notesShown = on;
    m_notes->setVisible(on);
    if (on)
        m_splitter->setSizes({qMax(100, m_splitter->height() - m_notesHeight), m_notesHeight});
    emit commandStateChanged();
}

void RotaWindow::setColumnShown(int column, bool on)
{
    if (column < RotaColumn::kComment || column >= RotaColumn::kCount)
        return;
    m_columnShown[columnSlot(column)] = on;
    m_grid->setColumnHidden(column, !on);
    if (on && m_grid->columnWidth(column) < 20)
        m_grid->setColumnWidth(column, 75);
    emit commandStateChanged();
}

bool RotaWindow::isColumnShown(int column) const
{
    if (column < RotaColumn::kComment || column >= RotaColumn::kCount)
        return true;
    return m_columnShown[columnSlot(column)];
}

// ---- the week

bool RotaWindow::hasRows() const
{
    return m_model->rowCount() > 0;
}

QString RotaWindow::currentPersonRef() const
{
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? m_model->personRef(current.row()) : QString();
}

CellSelection RotaWindow::currentSelection() const
{
    return m_grid->selection(currentPersonRef());
}

void RotaWindow::selectCell(const QString& personRef, int column)
{
    const int line = m_model->lineOf(personRef);
    if (line >= 0)
        m_grid->setCurrentIndex(m_model->index(line, column));
    m_grid->clearCellRange();
}

void RotaWindow::selectDays(const QString& personRef, int fromPosition, int toPosition)
{
    const int line = m_model->lineOf(personRef);
    if (line >= 0)
        m_grid->selectRange(line, RotaColumn::column(fromPosition), RotaColumn::column(toPosition));
}

void RotaWindow::showWeek()
{
    const RotaHeadings headings = RotaHeadings::of(m_app, *m_week);
    m_header->setTitles(headings.first, headings.second);
    reloadKeepingCell();
    applyDayColumnWidths();
    fitNameColumns();
    loadNotes();
    if (m_notes->memo()->hasFocus())
        enterNotes();
}

void RotaWindow::applyDayColumnWidths()
{
    int width = m_grid->columnWidth(RotaColumn::kFirstDay);
    if (width < 70)
        width = 74;
    for (int c = RotaColumn::kFirstDay; c <= RotaColumn::kLastDay; ++c)
        m_grid->setColumnWidth(c, width);
}

void RotaWindow::fitNameColumns()
{
    // Wide enough for the week's longest name and shift (in bold: a bold name must fit too), up
    // to thirty characters (a longer one ends in an ellipsis with the whole in its hint); never
    // narrower than they are, and a width the user dragged stays.
    QFont bold = m_grid->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int most = metrics.averageCharWidth() * 30;
    for (int column : {RotaColumn::kName, RotaColumn::kAssignment}) {
        if (m_widthChosen.contains(column))
            continue;
        int widest = 0;
        for (int line = 0; line < m_model->rowCount(); ++line)
            widest = std::max(
                widest, metrics.horizontalAdvance(m_model->index(line, column).data().toString()));
        // Room for the cell's margins and a corner mark beside the text.
        const int wanted = std::min(widest + 14, most);
        if (wanted > m_grid->columnWidth(column))
            m_grid->setColumnWidth(column, wanted);
    }
}

void RotaWindow::reloadKeepingCell()
{
    const QString person = currentPersonRef();
    const QModelIndex current = m_grid->currentIndex();
    const int column = current.isValid() ? current.column() : RotaColumn::kFirstDay;
    const CellSelection selection = currentSelection();
    const int oldLine = current.isValid() ? current.row() : 0;

    m_model->reload();
    if (m_week->view() == RotaView::DutyCover && hasRows())
        m_coverModel->rebuild();
    if (hasRows()) {
        int line = m_model->lineOf(person);
        if (line < 0)
            line = std::min(oldLine, m_model->rowCount() - 1);
        if (selection.isMultiCell() && m_model->personRef(line) == person) {
            const int anchor =
                selection.rangeFrom == selection.column ? selection.rangeTo : selection.rangeFrom;
            m_grid->selectRange(line, anchor, selection.column);
        } else {
            m_grid->setCurrentIndex(m_model->index(line, column));
        }
    }
    showPanels();
}

void RotaWindow::showPanels()
{
    const bool rows = hasRows();
    m_header->setViewSelectorShown(rows);
    if (!rows)
        m_grids->setCurrentWidget(m_emptyPanel);
    else if (m_week->view() == RotaView::DutyCover)
        m_grids->setCurrentWidget(m_coverGrid);
    else
        m_grids->setCurrentWidget(m_grid);
    emit commandStateChanged();
}

void RotaWindow::changeWeek(const std::function<bool()>& move)
{
    commitNotes();
    if (move())
        showWeek();
}

void RotaWindow::goToDate(const QDate& date)
{
    changeWeek([this, &date] { return m_week->goToDate(date); });
}

void RotaWindow::nextWeek()
{
    changeWeek([this] { return m_week->nextWeek(); });
}

void RotaWindow::priorWeek()
{
    changeWeek([this] { return m_week->priorWeek(); });
}

void RotaWindow::goToThisWeek()
{
    changeWeek([this] {
        m_week->goToThisWeek();
        return true;
    });
}

void RotaWindow::goToFinalWeek()
{
    changeWeek([this] { return m_week->goToFinalWeek(); });
}

void RotaWindow::goToCalendarDate()
{
    if (!m_calendar) {
        m_calendar = new PopupCalendar(this);
        m_calendar->setFirstWeekday(m_app.state.weekStartDay);
    }
    if (m_calendar->isVisible()) {
        m_calendar->reject();
        return;
    }
    const QPoint at = m_header->calendarAnchor();
    if (const auto date = m_calendar->pick(at, m_week->firstDay()))
        goToDate(*date);
}

void RotaWindow::setView(RotaView view)
{
    if (!hasRows())
        return;
    std::optional<ActionNoticeScope> notice;
    if (view == RotaView::DutyCover && m_services.notice)
        notice.emplace(*m_services.notice,
                       QStringLiteral("Updating ") + m_app.terms.duties + QStringLiteral("..."));
    // Choosing the view shown again reads the duty cover afresh.
    if (view == m_week->view())
        showView(view);
    else
        m_model->setView(view);
    focusWeek();
}

void RotaWindow::focusWeek()
{
    // The keys go to what the week shows (its cells, or the empty week's first button), never
    // to the first box of the header, where an arrow key would change the view.
    QWidget* shown = m_grids->currentWidget();
    if (shown == m_emptyPanel)
        shown = m_emptyPanel->findChild<QPushButton*>(QStringLiteral("addStaffButton"));
    if (shown)
        shown->setFocus(Qt::OtherFocusReason);
}

void RotaWindow::showView(RotaView view)
{
    m_header->setView(int(view));
    if (view == RotaView::DutyCover) {
        if (hasRows())
            m_coverModel->rebuild();
    } else {
        m_grid->viewport()->update();
    }
    showPanels();
}

// ---- weekly notes

WeeklyNotesEdit* RotaWindow::notesMemo() const
{
    return m_notes->memo();
}

QWidget* RotaWindow::notesPanel() const
{
    return m_notes;
}

void RotaWindow::loadNotes()
{
    m_loadingNotes = true;
    m_notes->memo()->setPlainText(RotaAnnotations(*m_week).weeklyNotes());
    m_loadingNotes = false;
    m_notesChanged = false;
    m_notesEntered = false;
}

void RotaWindow::enterNotes()
{
    // A week nobody is on yet has notes too.
    if (m_notesEntered)
        return;
    // The memo always edits a stored row: the week's row is made the moment the user comes in.
    m_notesEntered = RotaAnnotations(*m_week).enterWeeklyNotes();
}

void RotaWindow::commitNotes()
{
    if (!m_notesChanged)
        return;
    m_notesChanged = false;
    const UndoHistory::Step step(*m_undo, Command::RotaWeeklyNotes);
    RotaAnnotations(*m_week).setWeeklyNotes(m_notes->memo()->toPlainText());
}

// ---- commands

void RotaWindow::addStaff()
{
    const UndoHistory::Step step(*m_undo, Command::AddStaff);
    if (m_week->view() == RotaView::DutyCover)
        setView(RotaView::DutyHours);
    {
        std::optional<ActionNoticeScope> notice;
        if (m_services.notice)
            notice.emplace(*m_services.notice,
                           QStringLiteral("Updating ") + m_app.terms.rota + QStringLiteral("..."));
        m_week->addStaff();
    }
    reloadKeepingCell();
    if (hasRows()) {
        if (!m_grid->currentIndex().isValid())
            m_grid->setCurrentIndex(m_model->index(0, RotaColumn::kFirstDay));
        m_grid->setFocus();
    }
}

void RotaWindow::autoAllocate()
{
    if (!hasRows())
        return;
    HeadlessProgress nobody(ProgressSink::Answer::Cancel);
    ProgressSink& progress =
        m_services.progress ? *m_services.progress : static_cast<ProgressSink&>(nobody);
    AutoAllocator allocator(*m_week, progress);
    const AutoAllocator::Outcome outcome = allocator.run();
    reloadKeepingCell();
    if (outcome != AutoAllocator::Outcome::Cancelled)
        return;
    const QString message = tr("Auto allocation cancelled: the %n allocation(s) made before it "
                               "stay on the %1.",
                               nullptr, allocator.allocationsMade())
                                .arg(m_app.terms.rota);
    // Whoever pressed Cancel saw the run stop; whoever went to another window did not.
    if (progress.cancelledByLeaving())
        m_app.prompter.inform(message);
    else
        showStatus(message);
}

void RotaWindow::fillWithDefault()
{
    RowCommands(*m_week).fillWithDefault();
    reloadKeepingCell();
}

void RotaWindow::allocateManually()
{
    if (!hasRows() || !m_services.picker)
        return;
    PickerDialog& picker = *m_services.picker;
    picker.pickAssignmentOrDuty(m_week->departmentRef());
    if (picker.exec() != QDialog::Accepted || !picker.hasSelection())
        return;
    const auto kind =
        picker.dutiesChosen() ? CellCommands::PickKind::Duty : CellCommands::PickKind::Assignment;
    CellCommands(*m_week).allocateManually(currentSelection(), kind, picker.selectedRef());
    reloadKeepingCell();
}

void RotaWindow::unallocateAssignments()
{
    onSelection([this](const CellSelection& selection) {
        // Several shifts get their own question from the command; none gets a message.
        const PersonWeek who = m_week->personWeek(selection.personRef);
        if (m_week->history().countAssignments(who) == 1) {
            const auto row = m_week->row(selection.personRef);
            if (row && !confirmRemoving(
                           QStringLiteral("UnallocateWholeWeek"),
                           tr("Un-allocating takes %1 off %2 for the whole week.\nUn-allocate it?")
                               .arg(m_week->history().assignmentNames(who),
                                    row->text(QStringLiteral("PeopleName")))))
                return;
        }
        CellCommands(*m_week).unallocateAssignments(selection);
    });
}

void RotaWindow::unallocateDuties()
{
    onSelection([this](const CellSelection& selection) {
        CellCommands(*m_week).unallocateDuties(selection);
    });
}

void RotaWindow::showRowProperties()
{
    const auto row = m_week->row(currentPersonRef());
    if (!row)
        return;
    commitNotes();
    const UndoHistory::Step step(*m_undo, Command::Properties);
    if (m_services.properties->showRotaWeekRow(row->ref(), m_week.get()) &&
        m_services.properties->exec() == QDialog::Accepted) {
        // The days' standard days are applied again over what the pages left.
        const QString person = row->text(QStringLiteral("PeopleRef"));
        m_week->runCommand([&] {
            DayCells cells(*m_week);
            const auto saved = m_week->row(person);
            for (int p = 1; saved && p <= 7; ++p)
                if (const qint64 day =
                        saved->text(dayField(p, QStringLiteral("StandardDay"))).toLongLong();
                    day != 0)
                    cells.applyStandardDayToCell(person, day, p);
        });
    }
    reloadKeepingCell();
}

void RotaWindow::showAllocation(const QString& rowRef, const QString& level)
{
    const UndoHistory::Step step(*m_undo, Command::Properties);
    if (m_services.properties->showAllocation(rowRef, level, m_week.get()))
        m_services.properties->exec();
    reloadKeepingCell();
}

void RotaWindow::showShiftHistory()
{
    // Who held which shift, by person: the view a rota's user asks it for.
    if (m_services.properties->showAssignmentHistory(m_week->departmentName(), 1))
        m_services.properties->exec();
}

void RotaWindow::clearWeek()
{
    onPerson([this](const QString& person) {
        RowCommands rows(*m_week);
        const auto row = m_week->row(person);
        if (row && rows.hasAllocations(person) &&
            !confirmRemoving(QStringLiteral("ClearWeekAllocations"),
                             tr("Clear Week takes every allocation of %1 off this week.\n"
                                "Clear the week?")
                                 .arg(row->text(QStringLiteral("PeopleName")))))
            return;
        rows.clearPersonWeek(person);
    });
}

FootnoteDialog* RotaWindow::footnoteDialog()
{
    if (!m_footnoteDialog)
        m_footnoteDialog = new FootnoteDialog(this);
    return m_footnoteDialog;
}

void RotaWindow::footnote()
{
    const UndoHistory::Step step(*m_undo, Command::Footnote);
    const CellSelection selection = currentSelection();
    if (selection.personRef.isEmpty())
        return;
    RotaAnnotations annotations(*m_week);
    if (!RotaColumn::isDay(selection.column)) {
        // Refused with the rota's own message; nothing is written.
        annotations.setFootnote(selection, QString());
        return;
    }
    const Record& row = m_model->rowAt(m_grid->currentIndex().row());
    const QString title = row.text(QStringLiteral("PeopleName")) + QStringLiteral(" - ") +
                          m_model->headerData(selection.column, Qt::Horizontal).toString();
    FootnoteDialog* dialog = footnoteDialog();
    const auto result = dialog->ask(
        title, annotations.footnote(selection.personRef, RotaColumn::position(selection.column)));
    if (result == FootnoteDialog::Cancelled)
        return;
    annotations.setFootnote(selection, dialog->resultText());
    reloadKeepingCell();
}

void RotaWindow::applyStandardDay(qint64 standardDay)
{
    const UndoHistory::Step step(*m_undo, Command::ApplyStandardDays);
    const CellSelection selection = currentSelection();
    if (selection.personRef.isEmpty())
        return;
    RotaAnnotations(*m_week).applyStandardDay(selection, standardDay);
    reloadKeepingCell();
}

void RotaWindow::pickStandardDay()
{
    if (!hasRows() || !m_services.picker)
        return;
    PickerDialog& picker = *m_services.picker;
    picker.pickStandardDay(m_week->departmentName(), m_week->departmentRef());
    if (picker.exec() != QDialog::Accepted || !picker.hasSelection())
        return;
    applyStandardDay(picker.selectedRef().toLongLong());
}

void RotaWindow::calculateHours()
{
    calculateHoursWorked(*m_week);
    reloadKeepingCell();
}

EditDisplayTextDialog* RotaWindow::editDialog()
{
    if (!m_editDialog)
        m_editDialog = new EditDisplayTextDialog(m_windowState, this);
    return m_editDialog;
}

void RotaWindow::editCells(const QString& typed)
{
    const UndoHistory::Step step(*m_undo, Command::EditCells);
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid() || m_week->view() == RotaView::DutyCover)
        return;
    const CellSelection selection = currentSelection();
    const Record& row = m_model->rowAt(current.row());
    const CellTexts texts = cellTextsFor(row, current.column());
    EditDisplayTextDialog* dialog = editDialog();
    dialog->prepare(m_model->headerData(current.column(), Qt::Horizontal).toString() +
                        QStringLiteral(" - ") + row.text(QStringLiteral("PeopleName")),
                    texts.twoBoxes, texts.width, texts.first, texts.second, typed);
    if (dialog->exec() != QDialog::Accepted)
        return;
    editCellTexts(*m_week, selection, dialog->firstText(), dialog->secondText());
    reloadKeepingCell();
}

void RotaWindow::afterClipboardChange()
{
    emit commandStateChanged();
}

void RotaWindow::cutCells()
{
    onSelection(
        [this](const CellSelection& selection) { CellCommands(*m_week).cutCells(selection); });
    afterClipboardChange();
}

void RotaWindow::copyCells()
{
    if (!hasRows())
        return;
    CellCommands(*m_week).copyCells(currentSelection());
    afterClipboardChange();
}

void RotaWindow::pasteCells()
{
    if (CellClipboard::instance().isEmpty())
        return;
    onSelection([this](const CellSelection& selection) {
        CellCommands commands(*m_week);
        const QList<int> allocated = commands.allocatedDaysUnderPaste(selection);
        if (!allocated.isEmpty()) {
            const CalendarNames names(&m_app.options);
            QStringList days;
            for (int p : allocated)
                days.append(names.dayName(m_week->weekdayOf(p)));
            const auto row = m_week->row(selection.personRef);
            if (!confirmRemoving(
                    QStringLiteral("PasteOverAllocations"),
                    tr("The paste replaces what is allocated to %1 on %2.\nPaste over it?")
                        .arg(row->text(QStringLiteral("PeopleName")),
                             QLocale().createSeparatedList(days))))
                return;
        }
        commands.pasteCells(selection);
    });
    afterClipboardChange();
}

void RotaWindow::deleteCells()
{
    onSelection(
        [this](const CellSelection& selection) { CellCommands(*m_week).deleteCells(selection); });
}

void RotaWindow::deleteStaff()
{
    onPerson(
        [this](const QString& person) { RowCommands(*m_week).deletePersonFromWeek(person, true); });
}

bool RotaWindow::confirmRemoving(const QString& silenceKey, const QString& text)
{
    Prompter::Question question;
    question.text = text;
    question.silenceKey = silenceKey;
    return m_app.prompter.ask(question) == Prompter::Answer::Yes;
}

void RotaWindow::onSelection(const std::function<void(const CellSelection&)>& command)
{
    if (!hasRows())
        return;
    command(currentSelection());
    reloadKeepingCell();
}

void RotaWindow::onPerson(const std::function<void(const QString&)>& command)
{
    const QString person = currentPersonRef();
    if (person.isEmpty())
        return;
    command(person);
    reloadKeepingCell();
}

void RotaWindow::deleteRota()
{
    if (!hasRows())
        return;
    RowCommands(*m_week).deleteAllStaff();
    reloadKeepingCell();
}

void RotaWindow::checkWeek()
{
    if (!hasRows())
        return;
    const WeekCheck check = WeekCheck::run(*m_week);
    if (!m_checkDialog) {
        m_checkDialog = new WeekCheckDialog(this);
        connect(m_checkDialog, &WeekCheckDialog::goToCell, this,
                [this](const QString& personRef, int position) {
                    selectCell(personRef,
                               position > 0 ? RotaColumn::column(position) : RotaColumn::kName);
                    m_grid->setFocus();
                });
    }
    m_checkDialog->showCheck(*m_week, check);
}

QString RotaWindow::hintAt(int line, int column, bool topCorner)
{
    if (line < 0 || line >= m_model->rowCount())
        return {};
    const QModelIndex index = m_model->index(line, column);
    const QString person = m_model->personRef(line);
    if (column == RotaColumn::kAssignment && !topCorner &&
        index.data(RotaWeekModel::AssignmentsMarkRole).toBool())
        return m_week->history().assignmentNames(m_week->personWeek(person));
    if (!RotaColumn::isDay(column))
        return {};
    const int position = RotaColumn::position(column);
    if (!topCorner && index.data(RotaWeekModel::SplitMarkRole).toBool())
        return DayCells(*m_week).dayDutySummary(person, position);
    if (topCorner && index.data(RotaWeekModel::FootnoteMarkRole).toBool())
        return RotaAnnotations(*m_week).footnote(person, position);
    // Any text may stand in a day; one that was plainly meant as times but is not says so.
    const Record& row = m_model->rowAt(line);
    QStringList notes;
    for (const char* half : {"AM", "PM"}) {
        const QString text = row.text(dayField(position, QLatin1String(half)));
        if (isBrokenTimeRange(text))
            notes.append(tr("\"%1\" does not read as a time range such as 07:15 - 15:45; it is "
                            "kept as typed.")
                             .arg(text));
    }
    return notes.join(QLatin1Char('\n'));
}

} // namespace Velstrom
