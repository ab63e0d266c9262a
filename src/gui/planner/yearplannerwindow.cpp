/*
 * Shows one department's planner for a chosen owner and year, with the year chart above the weekly
 * notes of the selected day's week. The YearPlanner holds the data: edits go to it first, and
 * reloadChart then reads the days back into the chart. Commands pass through canHandle and handle,
 * while clicks on the chart, the header boxes and the memo arrive by signals. Typed notes stay in
 * the memo until commitNotes writes them, so that call has to come before the week or year changes
 * or the memo is reloaded. The flags m_updatingBoxes and m_loadingNotes keep values set by code
 * from being taken for the user's input.
 */
#include "yearplannerwindow.h"

#include "app/actionbox.h"
#include "app/appcontext.h"
#include "app/commandtable.h"
#include "app/undohistory.h"
#include "app/framewindow.h"
#include "app/applyterms.h"
#include "app/windowplacement.h"
#include "app/windowstate.h"
#include "config/pickerdialog.h"
#include "config/propertywindow.h"
#include "data/namelinks.h"
#include "plannerlegendbar.h"
#include "plannerprinting.h"
#include "rota/footnotedialog.h"
#include "rota/weeklynotespanel.h"
#include "storedcolour.h"
#include "yearchart.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QVBoxLayout>

namespace Velstrom {

namespace {

// These letters are the stored form of the panel flags, and kTrue is also what option YP3 is
// compared with. Changing them would change how settings already saved are read.
const QString kTrue = QStringLiteral("T");
const QString kFalse = QStringLiteral("F");
// The tab numbers must match the order of the addTab calls in buildBody.
constexpr int kPlannerTab = 0;
constexpr int kRotaTab = 1;

QString flag(bool on)
{
    return on ? kTrue : kFalse;
}

} // namespace

// For a department the planner cannot use, the constructor returns before a single widget is
// built. The caller has to test isValid() before anything else and drop the window if it fails, as
// open() does, because the other methods use the chart and the boxes without checking them.
YearPlannerWindow::YearPlannerWindow(AppContext& app, QSettings& windowState,
                                     const QString& departmentName,
                                     const YearPlannerWindowServices& services, QWidget* parent)
    : ChildWindow(parent), m_app(app), m_windowState(windowState), m_services(services),
      m_planner(std::make_unique<YearPlanner>(app, departmentName))
{
    setObjectName(QStringLiteral("YearPlannerWindow"));
    // The object is deleted once it closes, so closeEvent is the last point at which notes and
    // window state can be saved.
    setAttribute(Qt::WA_DeleteOnClose);
    m_undo = new UndoHistory(m_app, m_services.commands, this);
    connect(m_undo, &UndoHistory::stateChanged, this, &YearPlannerWindow::commandStateChanged);
    // An applied undo or redo changes stored data behind the widgets, so both the days and the
    // notes are read again.
    connect(m_undo, &UndoHistory::applied, this, [this] {
        reloadChart();
        loadNotes();
    });
    if (!m_planner->isValid())
        return;
    termsChanged();
    // Kept as a replaceable function so that a colour can be supplied without the dialog.
    // QColorDialog returns an invalid colour on cancel, which becomes nullopt here, so
    // chooseColour can tell a cancel from a choice.
    askColour = [this](const QColor& initial) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(initial, this, tr("Choose Color"));
        return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
    };
    // The chart speaks the user's language unless option YP3 says English.
    buildHeader();
    buildBody();
    buildPopupMenu();
    // Without a print service m_printing stays null, and canHandle then refuses the print
    // commands.
    if (m_services.printing)
        m_printing =
            std::make_unique<PlannerPrinting>(*this, *m_services.printing, m_services.notice);
    rebuildOwners();
    refresh();
}

// The title doubles as the key by which open() finds a department's window, so its pattern must
// stay the same as the caption built there.
void YearPlannerWindow::termsChanged()
{
    setWindowTitle(tr("%1 - %2").arg(m_app.terms.yearPlanner, m_planner->departmentName()));
}

YearPlannerWindow::~YearPlannerWindow() = default;

// ---- building

void YearPlannerWindow::buildHeader()
{
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("plannerHeader"));
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(0);
    m_heading = new QLabel(m_header);
    m_heading->setObjectName(QStringLiteral("plannerHeading"));
    QFont big = m_heading->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    m_heading->setFont(big);
    m_caption = new QLabel(m_header);
    m_caption->setObjectName(QStringLiteral("plannerCaption"));
    m_owners = new QComboBox(m_header);
    m_owners->setObjectName(QStringLiteral("ownerBox"));
    m_owners->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Headings come from templates and the owners are people: the user's own words.
    for (QWidget* own : std::initializer_list<QWidget*>{m_heading, m_caption, m_owners})
        exemptFromTerms(own);
    m_year = new QSpinBox(m_header);
    m_year->setObjectName(QStringLiteral("yearBox"));
    m_year->setRange(YearPlanner::kFirstYear, YearPlanner::kLastYear);
    // Set before valueChanged is connected below, so filling the box does not start a load.
    m_year->setValue(m_planner->year());
    // With tracking off, valueChanged waits until typing is finished. Typing 2025 loads one year
    // instead of reacting to the digits on the way.
    m_year->setKeyboardTracking(false);
    row->addWidget(m_heading, 0, Qt::AlignVCenter);
    row->addSpacing(10);
    row->addWidget(m_caption, 0, Qt::AlignVCenter);
    row->addSpacing(5);
    row->addWidget(m_owners, 0, Qt::AlignVCenter);
    row->addSpacing(5);
    row->addWidget(m_year, 0, Qt::AlignVCenter);
    row->addStretch(1);

    // Clearing and refilling the box also moves its index, and an emptied box reports -1. Neither
    // is a choice of the user, so neither may reach setOwner.
    connect(m_owners, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_updatingBoxes || index < 0)
            return;
        commitNotes();
        m_planner->setOwner(m_owners->itemData(index).toString());
        reloadChart();
    });
    connect(m_year, &QSpinBox::valueChanged, this, [this](int year) {
        if (!m_updatingBoxes)
            setYear(year);
    });
}

void YearPlannerWindow::buildBody()
{
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("plannerTabs"));
    // Built-in words: the configured ones come with every window's captions.
    m_tabs->addTab(tr("Year Planner"));
    m_tabs->addTab(tr("Rota"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    // Listens for the click rather than the change of tab, so that setting the index from code
    // never opens the rota. A click beside the tabs gives -1 and is ignored.
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index == kRotaTab && m_services.openRota)
            m_services.openRota(m_planner->departmentName());
    });
    // Putting the index back raises this signal a second time, now with kPlannerTab, and it ends
    // there.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        // The tab opens the rota; the planner stays what this window shows.
        if (index != kPlannerTab)
            m_tabs->setCurrentIndex(kPlannerTab);
    });

    auto* chartArea = new QWidget(this);
    auto* chartLayout = new QVBoxLayout(chartArea);
    chartLayout->setContentsMargins(4, 0, 4, 0);
    chartLayout->setSpacing(2);
    m_chart = new YearChart(chartArea);
    m_chart->setContextMenuPolicy(Qt::CustomContextMenu);
    m_status = new QLabel(chartArea);
    m_status->setObjectName(QStringLiteral("plannerStatus"));
    exemptFromTerms(m_status);
    m_status->setFrameShape(QFrame::StyledPanel);
    m_status->setFrameShadow(QFrame::Sunken);
    // Reserves a text line plus 6 pixels even while the text is empty, so the chart keeps its
    // height as the mouse moves on and off the days.
    m_status->setMinimumHeight(m_status->fontMetrics().height() + 6);
    m_legend = new PlannerLegendBar(chartArea);
    chartLayout->addWidget(m_chart, 1);
    chartLayout->addWidget(m_status);
    chartLayout->addWidget(m_legend);

    m_notes = new WeeklyNotesPanel(this);
    m_notesCaption = m_notes->caption();
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("plannerSplitter"));
    m_splitter->setHandleWidth(3);
    // The notes cannot be dragged down to nothing; they disappear only through setNotesShown,
    // which keeps m_notesShown true to what is on screen.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(chartArea);
    m_splitter->addWidget(m_notes);
    // Extra height goes to the chart when the window grows, and the notes keep theirs.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_tabs);
    layout->addWidget(m_splitter, 1);

    connect(m_chart, &YearChart::dayHovered, this, &YearPlannerWindow::showStatus);
    connect(m_chart, &YearChart::daySelected, this, [this](const ChartDay& day) {
        showStatus(day);
        selectWeekOf(day);
        selectionChanged();
    });
    connect(m_chart, &YearChart::footnoteClick, this, [this] { footnote(); });
    // The menu shows shared commands, so their state is brought up to date for the present
    // selection before it pops up.
    connect(m_chart, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        selectionChanged();
        if (m_services.commands)
            m_services.commands->updateState();
        m_menu->popup(m_chart->mapToGlobal(at));
    });

    WeeklyNotesEdit* memo = m_notes->memo();
    connect(memo, &WeeklyNotesEdit::entered, this, &YearPlannerWindow::enterNotes);
    connect(memo, &WeeklyNotesEdit::left, this, &YearPlannerWindow::commitNotes);
    // setPlainText and clear raise textChanged just as typing does. Without the flag, showing
    // another week would mark its notes as edited and write them back.
    connect(memo, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loadingNotes)
            m_notesChanged = true;
    });
}

// The standard days submenu is filled by rebuildStandardDays, not by the command table. Without a
// command table it is the only entry.
void YearPlannerWindow::buildPopupMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("plannerMenu"));
    m_standardDaysMenu = m_menu->addMenu(tr("&Standard Days (Ctrl+S)"));
    m_standardDaysMenu->menuAction()->setObjectName(QStringLiteral("StandardDaysSub"));
    if (!m_services.commands)
        return;
    m_services.commands->addTo(m_menu, {Command::AvailabilitySummary, Command::StandardDaySummary,
                                        Command::NationalHolidays, std::nullopt, Command::Footnote,
                                        Command::ChooseColor, Command::Refresh, Command::Print,
                                        std::nullopt, Command::Cut, Command::Copy, Command::Paste,
                                        Command::DeleteCells, std::nullopt, Command::Properties});
}

void YearPlannerWindow::rebuildOwners()
{
    // Held over the whole rebuild, because the first addItem already makes a row current and would
    // otherwise switch the planner to that owner.
    m_updatingBoxes = true;
    const QString current = m_planner->ownerRef();
    m_owners->clear();
    for (const PlannerOwner& owner : m_planner->owners())
        m_owners->addItem(owner.caption, owner.ref);
    // The owner is found again by reference, since its row may have moved. A reference that is no
    // longer listed gives -1, and the box shows the first row.
    const int index = m_owners->findData(current);
    m_owners->setCurrentIndex(index < 0 ? 0 : index);
    m_updatingBoxes = false;
}

void YearPlannerWindow::rebuildStandardDays()
{
    // Clearing the menu deletes the old actions together with their connections, so repeated
    // refreshes do not pile up handlers.
    m_standardDaysMenu->clear();
    int position = 0;
    for (const PlannerStandardDay& day : m_planner->standardDays()) {
        QAction* item = m_standardDaysMenu->addAction(day.name);
        item->setObjectName(QStringLiteral("StandardDaysSub%1").arg(++position));
        item->setData(day.ref);
        // The reference is captured by value, because the loop's day is gone by the time the item
        // is clicked.
        connect(item, &QAction::triggered, this, [this, ref = day.ref] { applyStandardDay(ref); });
    }
    m_standardDaysMenu->setEnabled(!m_planner->standardDays().isEmpty());
}

// ---- the frame

YearPlannerWindow* YearPlannerWindow::open(FrameWindow& frame, const QString& departmentName,
                                           const QString& ownerRef, int year)
{
    AppContext& app = frame.app();
    if (!NameLinks::department(app.database, departmentName))
        return nullptr;
    const QString caption = tr("%1 - %2").arg(app.terms.yearPlanner, departmentName);
    // A department has one window. If it is open already, it takes the new year and owner and
    // comes to the front. A year below kFirstYear, such as 0, or an empty owner means keep the
    // present one.
    if (auto* existing = qobject_cast<YearPlannerWindow*>(frame.findChildWindow(caption))) {
        // Changing year and owner reloads the chart twice; with updates off it is painted once,
        // with both in place.
        existing->setUpdatesEnabled(false);
        if (year >= YearPlanner::kFirstYear)
            existing->setYear(year);
        if (!ownerRef.isEmpty())
            existing->selectOwner(ownerRef);
        existing->setUpdatesEnabled(true);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(existing->parentWidget());
            sub && sub->isMinimized())
            sub->showMaximized();
        frame.bringToFront(existing);
        return existing;
    }
    frame.createSharedWindows();
    YearPlannerWindowServices services;
    services.picker = frame.picker();
    services.commands = &frame.commands();
    // The property window and the rota are reached through the frame at the time of use. The
    // functions hold the frame by reference, so it must outlive this window.
    services.properties = [&frame] { return frame.propertyWindow(); };
    services.openRota = [&frame](const QString& department) { frame.openRota(department); };
    services.printing = frame.printService();
    services.notice = frame.actionBox();
    auto* window =
        new YearPlannerWindow(app, frame.windowStateSettings(), departmentName, services);
    if (!window->isValid()) {
        delete window;
        return nullptr;
    }
    // Restores the panels and the notes height only. The owner and year among the saved texts are
    // not read there, so the arguments below decide them.
    window->restoreState();
    if (year >= YearPlanner::kFirstYear)
        window->setYear(year);
    if (!ownerRef.isEmpty())
        window->selectOwner(ownerRef);
    QMdiSubWindow* sub = frame.addChildWindow(window);
    // Activation is one bit of the window state, and the signal also comes for minimising or
    // maximising. Comparing the bit before and after reacts only when it really changed.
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
    window->activated();
    return window;
}

// handle() asks this again before acting and relies on the answer: the print cases, for example,
// use m_printing without a test of their own. Footnote is offered even with no day selected,
// because footnote() then tells the user what to select.
bool YearPlannerWindow::canHandle(Command command) const
{
    const bool selected = !m_chart->selection().isEmpty();
    switch (command) {
    case Command::Footnote:
    case Command::Refresh:
    case Command::PlannerTitleBar:
    case Command::PlannerLegend:
    case Command::PlannerWeeklyNotes:
        return true;
    case Command::ChooseColor:
    case Command::Cut:
    case Command::Copy:
    case Command::DeleteCells:
        return selected;
    case Command::Paste:
        return !PlannerClipboard::instance().isEmpty();
    case Command::ApplyStandardDays:
        return m_services.picker && !m_planner->standardDays().isEmpty();
    case Command::AvailabilitySummary:
    case Command::Properties:
        return m_services.properties && selected;
    case Command::StandardDaySummary:
    case Command::NationalHolidays:
        return bool(m_services.properties);
    case Command::Print:
    case Command::QuickPrint:
    case Command::PrintPreview:
    case Command::ExportPdf:
        return m_printing != nullptr;
    case Command::Undo:
    case Command::Redo:
        return m_undo->canHandle(command);
    default:
        return false;
    }
}

QString YearPlannerWindow::caption(Command command) const
{
    return m_undo->caption(command);
}

void YearPlannerWindow::handle(Command command)
{
    if (!canHandle(command))
        return;
    // Notes typed a moment ago are a step of their own, before whatever comes next.
    commitNotes();
    // Undo and redo leave before the Step below is opened, so that walking through the history is
    // not itself recorded as a step.
    if (command == Command::Undo || command == Command::Redo) {
        m_undo->handle(command);
        return;
    }
    // The step stays open until the function returns, so whatever the command writes falls within
    // it.
    const UndoHistory::Step step(*m_undo, command);
    switch (command) {
    case Command::Footnote:
        footnote();
        break;
    case Command::Refresh:
        refresh();
        break;
    case Command::PlannerTitleBar:
        setHeaderShown(!m_headerShown);
        break;
    case Command::PlannerLegend:
        setLegendShown(!m_legendShown);
        break;
    case Command::PlannerWeeklyNotes:
        setNotesShown(!m_notesShown);
        break;
    case Command::ChooseColor:
        chooseColour();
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
    case Command::ApplyStandardDays:
        pickStandardDay();
        break;
    case Command::Properties:
        selectedDaysProperties();
        break;
    case Command::AvailabilitySummary:
        availabilitySummary();
        break;
    case Command::StandardDaySummary:
        standardDaySummary();
        break;
    case Command::NationalHolidays:
        nationalHolidays();
        break;
    case Command::Print:
    case Command::QuickPrint:
        m_printing->print();
        break;
    case Command::PrintPreview:
        m_printing->preview();
        break;
    case Command::ExportPdf:
        m_printing->exportPdf();
        break;
    default:
        break;
    }
}

bool YearPlannerWindow::isChecked(Command command) const
{
    switch (command) {
    case Command::PlannerTitleBar:
        return m_headerShown;
    case Command::PlannerLegend:
        return m_legendShown;
    case Command::PlannerWeeklyNotes:
        return m_notesShown;
    default:
        return false;
    }
}

// ---- saved state

QStringList YearPlannerWindow::otherInfo() const
{
    // While the notes are shown, their real height is saved, including what the user dragged. A
    // hidden panel's height says nothing useful, so the remembered m_notesHeight is saved instead.
    const int notesHeight =
        m_notesShown && m_notes->height() > 0 ? m_notes->height() : m_notesHeight;
    // The order is the storage format: restoreState reads the height at index 3 and the legend,
    // notes and header flags at 4, 5 and 6. New values belong at the end, or older saved states
    // would be misread.
    return {m_planner->departmentName(),
            m_planner->isDepartmentPlanner() ? QString() : m_planner->ownerRef(),
            m_year->text(),
            QString::number(notesHeight),
            flag(m_legendShown),
            flag(m_notesShown),
            flag(m_headerShown)};
}

void YearPlannerWindow::restoreState()
{
    WindowStateStore store(m_windowState, stateName());
    StoredWindowState ignored;
    QStringList texts;
    store.load(ignored, texts);
    // A shorter list, as when nothing was saved yet, leaves the defaults alone. The height is read
    // before the flags because setNotesShown sizes the splitter with it.
    if (texts.size() > 3) {
        bool number = false;
        const int height = texts.at(3).toInt(&number);
        m_notesHeight = number ? height : kDefaultNotesHeight;
    }
    if (texts.size() > 6) {
        // Only the exact letter F hides a panel; an empty or unknown text shows it.
        setLegendShown(texts.at(4) != kFalse);
        setNotesShown(texts.at(5) != kFalse);
        setHeaderShown(texts.at(6) != kFalse);
    }
    // With a height of 600 and notes of 120 the chart gets 480. At 150 it would get 30, so it is
    // given 100, and the splitter scales 100 and 120 to the space there is.
    m_splitter->setSizes({qMax(100, height() - m_notesHeight), m_notesHeight});
}

void YearPlannerWindow::saveState()
{
    WindowStateStore store(m_windowState, stateName());
    // The geometry belongs to the surrounding subwindow when there is one, since that is what the
    // user moves and sizes.
    store.save(capturedGeometry(parentWidget() ? parentWidget() : this), otherInfo());
}

void YearPlannerWindow::saveDesktopEntry(QSettings& settings)
{
    commitNotes();
    ChildWindow::saveDesktopEntry(settings);
}

void YearPlannerWindow::closeEvent(QCloseEvent* event)
{
    commitNotes();
    saveState();
    event->accept();
}

// Everything is read again at each activation, so changes made elsewhere in the meantime appear.
// The refresh replaces the memo's text, which is why deactivated() writes the notes when the
// window loses its turn.
void YearPlannerWindow::activated()
{
    m_tabs->setCurrentIndex(kPlannerTab);
    refresh();
    m_chart->setFocus();
    emit commandStateChanged();
}

void YearPlannerWindow::deactivated()
{
    commitNotes();
}

// ---- owner, year, loading

void YearPlannerWindow::setYear(int year)
{
    if (year < YearPlanner::kFirstYear || year > YearPlanner::kLastYear)
        return;
    // weeklyNotes is asked by week number alone, so the text has to be written while the planner
    // is still on the old year.
    commitNotes();
    m_planner->setYear(year);
    // When the call came from the box, the values already agree and nothing is set. Otherwise the
    // flag stops the box from calling setYear again.
    if (m_year->value() != year) {
        m_updatingBoxes = true;
        m_year->setValue(year);
        m_updatingBoxes = false;
    }
    m_chart->setYear(year);
    reloadChart();
    loadNotes();
}

bool YearPlannerWindow::selectOwner(const QString& ownerRef)
{
    // The list is rebuilt first so that an owner added since the last time can be found. An empty
    // reference stands for the department itself, which the box lists under departmentRef().
    rebuildOwners();
    const int index =
        m_owners->findData(ownerRef.isEmpty() ? m_planner->departmentRef() : ownerRef);
    if (index < 0 || !m_planner->setOwner(ownerRef))
        return false;
    m_updatingBoxes = true;
    m_owners->setCurrentIndex(index);
    m_updatingBoxes = false;
    reloadChart();
    return true;
}

void YearPlannerWindow::refresh()
{
    // The planner goes first, because the legend, the standard days and the chart below are all
    // taken from it. The loadNotes at the end drops unsaved typing, so callers must commit notes
    // beforehand.
    m_planner->refresh();
    m_chart->setLocalLanguage(m_app.options.getOption(QStringLiteral("YP3"), QStringLiteral("T")) ==
                              kTrue);
    const QList<LegendEntry> legend = m_planner->legend();
    m_chart->setLegend(legend);
    m_legend->setEntries(legend);
    rebuildStandardDays();
    reloadChart();
    loadNotes();
    emit commandStateChanged();
}

void YearPlannerWindow::reloadChart()
{
    // Reads only the days again; legend, standard days and notes stay as they are. The year is set
    // first so that the days land on the calendar they belong to.
    m_chart->setYear(m_planner->year());
    m_chart->setDays(m_planner->loadChart());
    updateHeadings();
}

void YearPlannerWindow::updateHeadings()
{
    m_heading->setText(m_planner->heading(m_selectedWeek));
    m_caption->setText(m_planner->headingCaption(m_selectedWeek));
}

void YearPlannerWindow::showStatus(const ChartDay& day)
{
    m_status->setText(day.isNull() ? QString()
                                   : m_planner->statusText(day, m_chart->cell(day.month, day.day)));
}

void YearPlannerWindow::selectionChanged()
{
    emit commandStateChanged();
}

// ---- weekly notes

QWidget* YearPlannerWindow::notesPanel() const
{
    return m_notes;
}

WeeklyNotesEdit* YearPlannerWindow::notesMemo() const
{
    return m_notes->memo();
}

QString YearPlannerWindow::notesCaption() const
{
    return m_notesCaption->text();
}

// A null day keeps the week shown so far. Another day of the same week still passes the test,
// because the notes caption is made from the day and not just from the week.
void YearPlannerWindow::selectWeekOf(const ChartDay& day)
{
    if (day.isNull())
        return;
    const int week = m_planner->weekOf(day);
    if (week == m_selectedWeek && day == m_weekDay)
        return;
    // commitNotes writes to m_selectedWeek, so it must run before that changes, or the old week's
    // text would land in the new week.
    commitNotes();
    m_selectedWeek = week;
    m_weekDay = day;
    updateHeadings();
    loadNotes();
}

void YearPlannerWindow::loadNotes()
{
    m_loadingNotes = true;
    if (m_selectedWeek > 0) {
        m_notesCaption->setText(m_planner->notesCaption(m_weekDay));
        // A week without a notes row shows nothing until the memo is entered.
        m_notes->memo()->setPlainText(m_planner->weeklyNotes(m_selectedWeek).text());
    } else {
        m_notesCaption->setText(tr("Weekly Notes"));
        m_notes->memo()->clear();
    }
    // The memo now matches what is stored, so both marks start afresh for this week.
    m_loadingNotes = false;
    m_notesChanged = false;
    m_notesEntered = false;
}

void YearPlannerWindow::enterNotes()
{
    if (m_selectedWeek < 1 || m_selectedWeek > 54) {
        m_app.prompter.inform(
            tr("Please select one day of the week to apply weekly notes information."));
        // Focus leaves the memo, so the user does not type notes that belong to no week.
        m_chart->setFocus();
        return;
    }
    // The result of enter() is remembered, so coming back to the memo does not repeat it for the
    // same week. loadNotes clears the mark.
    if (!m_notesEntered)
        m_notesEntered = m_planner->weeklyNotes(m_selectedWeek).enter();
}

// With nothing typed this returns without opening an undo step, so it can be called freely ahead
// of other actions. The mark is cleared before the write, so a call that comes back here during it
// finds nothing to do.
void YearPlannerWindow::commitNotes()
{
    if (!m_notesChanged || m_selectedWeek < 1)
        return;
    m_notesChanged = false;
    const UndoHistory::Step step(*m_undo, Command::PlannerWeeklyNotes);
    m_planner->weeklyNotes(m_selectedWeek).setText(m_notes->memo()->toPlainText());
}

// ---- commands

void YearPlannerWindow::afterChange(const PlannerChange& change)
{
    Q_UNUSED(change);
    // The whole year is read back instead of patching the changed days, so the chart shows what
    // the planner really stored.
    reloadChart();
    emit commandStateChanged();
}

void YearPlannerWindow::applyStandardDay(qint64 standardDay)
{
    // The submenu calls this directly, without handle(), so the step is opened here as well.
    const UndoHistory::Step step(*m_undo, Command::ApplyStandardDays);
    const QList<ChartDay> days = m_chart->selection().days();
    if (days.isEmpty())
        return;
    afterChange(m_planner->applyStandardDay(days, standardDay));
}

void YearPlannerWindow::pickStandardDay()
{
    if (!m_services.picker)
        return;
    PickerDialog& picker = *m_services.picker;
    // The picker belongs to the frame and is shared, so it is filled for this department each time
    // before it opens.
    picker.pickStandardDay(m_planner->departmentName(), m_planner->departmentRef());
    if (picker.exec() != QDialog::Accepted || !picker.hasSelection())
        return;
    applyStandardDay(picker.selectedRef().toLongLong());
}

void YearPlannerWindow::chooseColour()
{
    const QList<ChartDay> days = m_chart->selection().days();
    if (days.isEmpty() || !askColour)
        return;
    // The dialog starts from the colour of the last selected day. A stored 0 means no colour, and
    // it then starts from white.
    const int current = m_chart->cell(days.last().month, days.last().day).colour;
    const auto chosen = askColour(current ? storedColour(current) : QColor(Qt::white));
    if (!chosen)
        return;
    afterChange(m_planner->applyColour(days, toStoredColour(*chosen)));
}

void YearPlannerWindow::deleteCells()
{
    const QList<ChartDay> days = m_chart->selection().days();
    if (!days.isEmpty())
        afterChange(m_planner->deleteDays(days));
}

void YearPlannerWindow::copyCells()
{
    PlannerClipboard::instance().copy(m_chart->days(), m_chart->selection().days());
    // Paste depends on the clipboard having content, so the command states must be asked for again
    // after a copy.
    emit commandStateChanged();
}

void YearPlannerWindow::cutCells()
{
    // The copy has to come first, since deleting empties the very days it reads.
    copyCells();
    deleteCells();
}

void YearPlannerWindow::pasteCells()
{
    const QList<PlannerClipboardEntry> copied = PlannerClipboard::instance().entries();
    const PlannerChange change = m_planner->paste(m_chart->selection().days(), copied);
    // After several copied days the selection moves to the last one pasted; a single copied day
    // leaves it alone, as does a paste that changed nothing. This precedes afterChange so that the
    // command states are announced for the new selection.
    if (copied.size() > 1 && !change.lastDay.isNull())
        m_chart->selectDay(change.lastDay);
    afterChange(change);
}

FootnoteDialog* YearPlannerWindow::footnoteDialog()
{
    // Created at first use and kept; as a child of the window it is deleted with it.
    if (!m_footnoteDialog)
        m_footnoteDialog = new FootnoteDialog(this);
    return m_footnoteDialog;
}

void YearPlannerWindow::footnote()
{
    // A click on a footnote mark arrives here without passing through handle(), so this method
    // opens its own step.
    const UndoHistory::Step step(*m_undo, Command::Footnote);
    const ChartSelection& selection = m_chart->selection();
    if (selection.isEmpty()) {
        m_app.prompter.inform(
            tr("Please select day(s) of the week to apply footnote information."));
        return;
    }
    // The last selected day supplies the title and the starting text, but the result goes to all
    // selected days. With three days selected, entry 2 fills the dialog and all three receive the
    // text.
    const ChartDay day = selection.entry(selection.size() - 1);
    FootnoteDialog* dialog = footnoteDialog();
    const auto result = dialog->ask(m_planner->footnoteTitle(day), m_planner->footnote(day));
    if (result == FootnoteDialog::Cancelled)
        return;
    m_planner->setFootnote(selection.days(), dialog->resultText());
    reloadChart();
}

// ---- the property window's pages

PlannerCaller YearPlannerWindow::caller()
{
    return {m_planner->owners(), m_planner->ownerRef(), m_chart->selection().days()};
}

void YearPlannerWindow::selectedDaysProperties()
{
    if (!m_services.properties || m_chart->selection().isEmpty())
        return;
    commitNotes();
    // False means the page has nothing to show, so the window is not opened and nothing is
    // reloaded.
    if (!m_services.properties()->showPlannerDays(m_planner->departmentName(),
                                                  m_planner->ownerCaption(), m_planner->ownerRef(),
                                                  m_chart->selection().days(), m_planner->year()))
        return;
    m_services.properties()->exec();
    // Days the page left with nothing on them go.
    m_planner->removeEmptyDays();
    refresh();
}

void YearPlannerWindow::availabilitySummary()
{
    if (!m_services.properties || m_chart->selection().isEmpty())
        return;
    if (m_services.properties()->showAvailabilitySummary(
            m_planner->departmentName(), m_planner->year(), m_chart->selection().days()))
        m_services.properties()->exec();
}

// No selection is required here, in line with canHandle; caller() passes on the selected days,
// which may be none.
void YearPlannerWindow::standardDaySummary()
{
    if (m_services.properties && m_services.properties()->showStandardDaySummary(
                                     m_planner->departmentName(), m_planner->year(), caller()))
        m_services.properties()->exec();
}

void YearPlannerWindow::nationalHolidays()
{
    if (!m_services.properties || !m_services.properties()->showNationalHolidays(
                                      m_planner->departmentName(), m_planner->year(), caller()))
        return;
    m_services.properties()->exec();
    // The page wrote its days at once.
    refresh();
}

// ---- panels

void YearPlannerWindow::setHeaderShown(bool on)
{
    // The flag is kept apart from the widget's visibility, because a child reports itself
    // invisible while its window is not yet shown, as during restoreState. Toggling, check marks
    // and saving all go by the flag.
    m_headerShown = on;
    m_header->setVisible(on);
    emit commandStateChanged();
}

void YearPlannerWindow::setLegendShown(bool on)
{
    m_legendShown = on;
    m_legend->setVisible(on);
    emit commandStateChanged();
}

void YearPlannerWindow::setNotesShown(bool on)
{
    // Text still in the memo is written before the panel disappears.
    if (!on)
        commitNotes();
    m_notesShown = on;
    m_notes->setVisible(on);
    // Done after the panel is made visible, because a splitter gives no room to a hidden child.
    // With a splitter 600 high and m_notesHeight at 150, the chart gets 450.
    if (on)
        m_splitter->setSizes({qMax(100, m_splitter->height() - m_notesHeight), m_notesHeight});
    emit commandStateChanged();
}

} // namespace Velstrom
