/*
 * Creates the widgets of the rota window and connects their signals to the window's methods. Two
 * item models read the same week object and feed two grids, which share one stack with the panel
 * for a week without staff; that stack sits above the notes in a vertical splitter. The empty
 * panel joins the stack, so the grids have to be built before it. User actions go from a grid,
 * button or menu to a window method, the model or the week, and a view change comes back through
 * the rota model. Both pop-up menus announce a command state change before they open.
 */
#include "rotawindow.h"

#include "dutycovermodel.h"
#include "rotagridview.h"
#include "rotaweekmodel.h"
#include "weeklynotespanel.h"

#include "app/appcontext.h"
#include "app/applyterms.h"
#include "app/commandtable.h"
#include "data/schema.h"
#include "data/table.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Velstrom {

void RotaWindow::buildHeader()
{
    m_header = new RotaHeader(*m_services.commands, this);
    connect(m_header, &RotaHeader::menuRequested, this, &RotaWindow::commandStateChanged);
    // The chosen index is cast straight to RotaView, so the selector's entries have to stand in
    // the order of that enum's values.
    connect(m_header, &RotaHeader::viewChosen, this,
            [this](int index) { setView(RotaView(index)); });
}

void RotaWindow::buildGrids()
{
    // Both models are handed the week by reference to the one object m_week owns, so it has to
    // exist before this runs and neither model needs a copy of its own.
    m_model = new RotaWeekModel(*m_week, this);
    m_model->setColourStyle(m_app.state.colorStyle);
    m_coverModel = new DutyCoverModel(*m_week, this);
    // The header, grids and panels follow the model's signal rather than the selector, so a view
    // change from any source that reaches the model updates them the same way.
    connect(m_model, &RotaWeekModel::viewChanged, this, &RotaWindow::showView);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setHandleWidth(3);
    // Dragging the handle can't squeeze the grid or the notes down to nothing; a pane disappears
    // only when code hides it.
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
    // The 8 pixels are added before the comparison: a text 60 wide gives 68 and the column stays
    // at 75, while a text 80 wide gives 88.
    const int dayWidth =
        std::max(75, QFontMetrics(bold).horizontalAdvance(QStringLiteral("00:00 - 00:00")) + 8);
    m_grid->setColumnWidths(RotaColumn::kFirstDay, RotaColumn::kLastDay, dayWidth);
    // These columns start hidden to agree with m_columnShown, whose entries all start as false.
    for (int c = RotaColumn::kComment; c < RotaColumn::kCount; ++c)
        m_grid->setColumnHidden(c, true);
    // Who and which shift stay in view when the days scroll sideways.
    m_grid->setFrozenColumns(RotaColumn::kFirstDay);
    // A name or shift column the user widened or narrowed with the mouse keeps that width.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        // sectionResized also fires when code sets a width, so the held left button is what tells
        // a drag from an automatic fit. The set takes the column once, however many signals one
        // drag sends.
        if ((column == RotaColumn::kName || column == RotaColumn::kAssignment) &&
            (QApplication::mouseButtons() & Qt::LeftButton))
            m_widthChosen.insert(column);
    });
    // The reasons of a working-time mark show anywhere in the cell; the corner hints follow the
    // hints option.
    m_grid->setHintProvider([this](const QModelIndex& index, RotaGridView::Corner corner) {
        // This case comes before the test of m_hints, so switching the hints off leaves the
        // working-time reasons visible.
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
        // Clicks on the other titles are ignored; the rows can be ordered by name or by shift
        // only.
        if (column == RotaColumn::kName || column == RotaColumn::kAssignment)
            m_model->orderBy(column);
    });
    // A double click opens the line's property pages, as Properties does; without them it
    // edits the cell.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] {
        // Asked at each double click, not once while building, so the choice follows the command's
        // present state.
        if (canHandle(Command::Properties))
            showRowProperties();
        else
            editCells(QString());
    });
    // The allocation corner of the shift column opens the week's shifts, a day's its duties.
    connect(m_grid, &RotaGridView::allocationCornerClicked, this, [this](const QModelIndex& index) {
        // The callback on the week may be unset, and then a click on the corner does nothing.
        if (!m_week->showAllocation)
            return;
        const Record& row = m_model->rowAt(index.row());
        // The second argument carries the level as text: "0" stands for the whole week's shifts,
        // and a day column passes its position instead.
        m_week->showAllocation(row.ref(),
                               index.column() == RotaColumn::kAssignment
                                   ? QStringLiteral("0")
                                   : QString::number(RotaColumn::position(index.column())));
    });

    m_coverGrid = new RotaGridView(false, m_grids);
    m_coverGrid->setObjectName(QStringLiteral("dutyGrid"));
    m_coverGrid->setModel(m_coverModel);
    m_coverGrid->setShowGrid(false);
    // The last column is given inclusively, hence kCount - 1.
    m_coverGrid->setColumnWidths(DutyCoverModel::kDuty, DutyCoverModel::kCount - 1, 100);
    m_coverMenu = new QMenu(this);
    m_coverMenu->setObjectName(QStringLiteral("dutyGridMenu"));
    m_services.commands->addTo(
        m_coverMenu, {Command::ViewDutyHours, Command::ViewDutyNames, Command::ViewDutyCover});
    m_coverGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_coverGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        emit commandStateChanged();
        m_coverMenu->exec(m_coverGrid->viewport()->mapToGlobal(at));
    });

    // The pages get their indexes in the order they are added: the rota grid 0, the duty cover 1,
    // and later the empty panel 2.
    m_grids->addWidget(m_grid);
    m_grids->addWidget(m_coverGrid);
    m_notes = new WeeklyNotesPanel(m_splitter);
    m_splitter->addWidget(m_grids);
    m_splitter->addWidget(m_notes);
    // Extra height goes to the grids when the window grows, and the notes keep theirs. The indexes
    // follow the order of the two addWidget calls above.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);

    WeeklyNotesEdit* memo = m_notes->memo();
    connect(memo, &WeeklyNotesEdit::entered, this, &RotaWindow::enterNotes);
    connect(memo, &WeeklyNotesEdit::left, this, &RotaWindow::commitNotes);
    // textChanged fires for text set by code as well as for typing. While m_loadingNotes is set, a
    // change is not counted as the user's edit.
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
    m_emptyText = new QLabel(tr("No staff have been added to this weeks rota."), m_emptyPanel);
    // Shown instead when the week could not be read; the storage's words stay its own.
    m_readFailureText = new QLabel(m_emptyPanel);
    m_readFailureText->setObjectName(QStringLiteral("weekReadFailure"));
    m_readFailureText->setWordWrap(true);
    m_readFailureText->setAlignment(Qt::AlignHCenter);
    // The two labels share one place in the layout's middle; the panel starts with the plain
    // message, and the failure text takes no room while hidden.
    m_readFailureText->hide();
    exemptFromTerms(m_readFailureText);
    m_addStaffButton = new QPushButton(tr("Add Staff..."), m_emptyPanel);
    m_addStaffButton->setObjectName(QStringLiteral("addStaffButton"));
    m_configureButton = new QPushButton(tr("Configure..."), m_emptyPanel);
    m_plannerButton = new QPushButton(tr("Year Planner..."), m_emptyPanel);
    // The click handlers below call these functions without testing them, and calling an empty
    // std::function throws. A disabled button sends no click, so this is what keeps an absent
    // service from being called.
    m_configureButton->setEnabled(bool(m_services.openConfiguration));
    m_plannerButton->setEnabled(bool(m_services.openYearPlanner));
    // Enter presses the button that has the keys, as in a dialog; outside one a push button
    // answers only the space bar unless it is told so.
    for (QPushButton* button : {m_addStaffButton, m_configureButton, m_plannerButton})
        button->setAutoDefault(true);
    connect(m_addStaffButton, &QPushButton::clicked, this, &RotaWindow::addStaff);
    connect(m_configureButton, &QPushButton::clicked, this,
            [this] { m_services.openConfiguration(); });
    connect(m_plannerButton, &QPushButton::clicked, this, [this] {
        // Department, person and year are read at the click, so the planner opens for the week
        // shown then and not for the one shown at building time.
        m_services.openYearPlanner(m_week->departmentName(), currentPersonRef(), m_week->year());
    });
    auto* buttons = new QHBoxLayout;
    // Equal stretches on both sides keep the three buttons together in the middle.
    buttons->addStretch();
    buttons->addWidget(m_addStaffButton);
    buttons->addWidget(m_configureButton);
    buttons->addWidget(m_plannerButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(m_emptyPanel);
    layout->addStretch();
    layout->addWidget(m_emptyText, 0, Qt::AlignHCenter);
    layout->addWidget(m_readFailureText);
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
    // The action is used without a null test, so the table must already hold this command. Its
    // shortcut is written into the submenu title once; a later change of shortcut does not reach
    // the title by itself.
    const QAction* standardDays = commands.action(Command::ApplyStandardDays);
    m_standardDays = m_gridMenu->addMenu(
        tr("Standard Days (%1)").arg(standardDays->shortcut().toString(QKeySequence::NativeText)));
    m_standardDays->menuAction()->setObjectName(QStringLiteral("standardDaysMenu"));
    // The submenu was added first and so stays above these entries. A std::nullopt names no
    // command and marks a break between groups.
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
    // Clearing deletes the actions the menu owns, and their connections go with them, so filling
    // it at every opening neither repeats entries nor applies a day twice.
    m_standardDays->clear();
    const QList<Record> standardDays =
        Table(m_app.database, Schema::standardDays())
            .select(Selection().onOrder(QStringLiteral("DeptIndex"), {m_week->departmentRef()}));
    for (const Record& day : standardDays) {
        // The number is captured by value because the record list is gone by the time an entry is
        // triggered.
        const qint64 ref = day.ref().toLongLong();
        connect(m_standardDays->addAction(day.text(QStringLiteral("StandardDay"))),
                &QAction::triggered, this, [this, ref] { applyStandardDay(ref); });
    }
    // The submenu opens only if the department has standard days, the week has rows and the view
    // is not duty cover; one failed condition is enough to grey it.
    m_standardDays->menuAction()->setEnabled(!standardDays.isEmpty() && hasRows() &&
                                             m_week->view() != RotaView::DutyCover);
}

void RotaWindow::showGridMenu(const QPoint& at)
{
    // Command states and the submenu have to be current before exec, which does not return until
    // the menu closes.
    emit commandStateChanged();
    fillStandardDaysMenu();
    // A scroll area reports the position relative to its viewport, so the viewport does the
    // mapping; mapping from the grid itself would shift the menu by the size of the headers.
    m_gridMenu->exec(m_grid->viewport()->mapToGlobal(at));
}

} // namespace Velstrom
