/*
 * Carries out the commands given in the rota window, from adding staff to checking the week. A
 * command takes the current selection or person, asks for a choice or a confirmation where it
 * needs one, and passes the change to a short-lived command object built on m_week. The grid does
 * not follow the week by itself here, so a command that changes data ends with reloadKeepingCell.
 * onSelection and onPerson wrap the guard, the command and the reload for the simpler cases.
 * Several commands also hold an UndoHistory::Step for as long as they run.
 */
#include "rotawindow.h"

#include "editdisplaytextdialog.h"
#include "footnotedialog.h"
#include "rotagridview.h"
#include "rotaweekmodel.h"
#include "weekcheckdialog.h"

#include "app/actionnotice.h"
#include "app/appcontext.h"
#include "app/progresssink.h"
#include "app/undohistory.h"
#include "config/pickerdialog.h"
#include "config/propertywindow.h"
#include "data/calendarnames.h"
#include "data/schema.h"
#include "rota/autoallocator.h"
#include "rota/cellclipboard.h"
#include "rota/cellcommands.h"
#include "rota/celledits.h"
#include "rota/daycells.h"
#include "rota/hoursworked.h"
#include "rota/rotaannotations.h"
#include "rota/rowcommands.h"

#include <QLocale>

namespace Velstrom {

void RotaWindow::addStaff()
{
    // Declared first, the step is destroyed last, so it spans the change of view, the adding and
    // the reload.
    const UndoHistory::Step step(*m_undo, Command::AddStaff);
    // The steps below put the current cell and the focus in m_grid, so the duty cover view is left
    // before staff are added.
    if (m_week->view() == RotaView::DutyCover)
        setView(RotaView::DutyHours);
    {
        // The optional holds a notice only when the window has a notice service. The inner braces
        // end the notice once addStaff returns, before the grid is reloaded.
        std::optional<ActionNoticeScope> notice;
        if (m_services.notice)
            notice.emplace(*m_services.notice, tr("Updating %1...").arg(m_app.terms.rota));
        m_week->addStaff();
    }
    reloadKeepingCell();
    if (hasRows()) {
        // A cell that is still current after the reload is kept; only without one does the first
        // day of row 0 become current.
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
    // Without a progress service the headless sink on the stack stands in, built with Cancel as
    // its answer. Both it and the reference are declared before the allocator, which uses them for
    // the whole run.
    ProgressSink& progress =
        m_services.progress ? *m_services.progress : static_cast<ProgressSink&>(nobody);
    AutoAllocator allocator(*m_week, progress);
    // The run saves its work before it waits for the user, at a problem or at the end: the week
    // shows it then, so that the manager sees the rota the pause or the Finished is about.
    progress.setBeforeWaiting([this] { reloadKeepingCell(); });
    const AutoAllocator::Outcome outcome = allocator.run();
    // The callback captures this window, and a sink that belongs to the services lives on after
    // the run, so the callback is taken off as soon as run returns.
    progress.setBeforeWaiting({});
    reloadKeepingCell();
    if (outcome != AutoAllocator::Outcome::Cancelled)
        return;
    // tr puts the count in place of %n and arg then fills %1: after 3 allocations the untranslated
    // text says "the 3 allocation(s) made before it stay on the ...".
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
    // The picker offers assignments and duties in one dialog, so the kind has to go along with
    // selectedRef to tell the command which of the two the reference means.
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
        // Exactly one assignment is asked about here; with none or several the command runs
        // straight away. Answering anything but Yes leaves only the lambda, so onSelection still
        // reloads the grid.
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
    // Notes still being typed are committed before the step opens, which keeps them out of the
    // Properties step.
    commitNotes();
    const UndoHistory::Step step(*m_undo, Command::Properties);
    if (m_services.properties()->showRotaWeekRow(row->ref(), m_week.get()) &&
        m_services.properties()->exec() == QDialog::Accepted) {
        // The days' standard days are applied again over what the pages left.
        const QString person = row->text(QStringLiteral("PeopleRef"));
        m_week->runCommand([&] {
            DayCells cells(*m_week);
            // The row is read again because the accepted pages may have changed it; the copy taken
            // before the dialog would give the old standard days.
            const auto saved = m_week->row(person);
            // Positions 1 to 7 are the days of the week. A person no longer in the week ends the
            // loop at once, and a day whose field is empty, not a number or 0 is skipped.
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
    // How the dialog was closed is not looked at: the reload below follows in every case, even
    // when showAllocation returns false and no dialog opens.
    if (m_services.properties()->showAllocation(rowRef, level, m_week.get()))
        m_services.properties()->exec();
    reloadKeepingCell();
}

void RotaWindow::showShiftHistory()
{
    // Who held which shift, by person: the view a rota's user asks it for.
    if (m_services.properties()->showAssignmentHistory(m_week->departmentName(), 1))
        m_services.properties()->exec();
}

void RotaWindow::clearWeek()
{
    onPerson([this](const QString& person) {
        RowCommands rows(*m_week);
        const auto row = m_week->row(person);
        // The question is put only for a person who has allocations to lose; otherwise the week is
        // cleared without asking.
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
    // Made on first use and then kept for later footnotes; as its parent, the window deletes it.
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
    const QString title =
        tr("%1 - %2").arg(row.text(QStringLiteral("PeopleName")),
                          m_model->headerData(selection.column, Qt::Horizontal).toString());
    FootnoteDialog* dialog = footnoteDialog();
    const auto result = dialog->ask(
        title, annotations.footnote(selection.personRef, RotaColumn::position(selection.column)));
    // Only Cancelled stops here. Any other result writes resultText as it stands, so the dialog
    // has to have set it by then.
    if (result == FootnoteDialog::Cancelled)
        return;
    annotations.setFootnote(selection, dialog->resultText());
    reloadKeepingCell();
}

// Shared end of the standard day commands: pickStandardDay comes here with the reference chosen in
// the picker, turned into a number.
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
    // The selection is taken before the dialog opens, so the texts go to the cells that were
    // selected then. cellTextsFor decides from the row and column whether the dialog shows one box
    // or two.
    const CellSelection selection = currentSelection();
    const Record& row = m_model->rowAt(current.row());
    const CellTexts texts = cellTextsFor(row, current.column());
    EditDisplayTextDialog* dialog = editDialog();
    dialog->prepare(
        tr("%1 - %2").arg(m_model->headerData(current.column(), Qt::Horizontal).toString(),
                          row.text(QStringLiteral("PeopleName"))),
        texts.twoBoxes, texts.width, texts.first, texts.second, typed);
    if (dialog->exec() != QDialog::Accepted)
        return;
    editCellTexts(*m_week, selection, dialog->firstText(), dialog->secondText());
    reloadKeepingCell();
}

void RotaWindow::afterClipboardChange()
{
    // Cut, copy and paste all end here, so that whoever listens can bring the state of commands
    // such as Paste in line with the clipboard.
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
    // Copying leaves the week as it is, so this does not go through onSelection, which would
    // reload the grid.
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
        // Positions of the days whose allocations the paste would replace; an empty list means
        // there is nothing to ask about.
        const QList<int> allocated = commands.allocatedDaysUnderPaste(selection);
        if (!allocated.isEmpty()) {
            const CalendarNames names(&m_app.options);
            QStringList days;
            // A position counts from the start of the week, so weekdayOf turns it into a weekday
            // before it is named. The names are joined in the manner of the default locale, in
            // American English as "Monday, Tuesday, and Wednesday".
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

// Returns true only for a plain Yes, so any other answer keeps the data. Each caller passes its
// own silenceKey, which tells the prompter which question this is.
bool RotaWindow::confirmRemoving(const QString& silenceKey, const QString& text)
{
    Prompter::Question question;
    question.text = text;
    question.silenceKey = silenceKey;
    return m_app.prompter.ask(question) == Prompter::Answer::Yes;
}

// Runs a command on the current selection, then reloads even if the command returned early. The
// selection is passed by reference for the length of the call, so a command must not keep it.
void RotaWindow::onSelection(const std::function<void(const CellSelection&)>& command)
{
    if (!hasRows())
        return;
    command(currentSelection());
    reloadKeepingCell();
}

void RotaWindow::onPerson(const std::function<void(const QString&)>& command)
{
    // The reference is held in a local, so the command works on one person throughout even if the
    // current cell moves meanwhile.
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
        // The dialog is made and connected once and reused for later checks. Connecting on every
        // check would make one click select the cell several times.
        m_checkDialog = new WeekCheckDialog(this);
        connect(m_checkDialog, &WeekCheckDialog::goToCell, this,
                [this](const QString& personRef, int position) {
                    // Position 0 stands for the whole row and leads to the name column; a position
                    // such as 3 leads to the column of that day.
                    selectCell(personRef,
                               position > 0 ? RotaColumn::column(position) : RotaColumn::kName);
                    m_grid->setFocus();
                });
    }
    m_checkDialog->showCheck(*m_week, check);
}

// Picks the hint by column, by mark and by whether the pointer is in the top corner, where
// footnotes answer. The first case that applies wins, and an empty string means there is no hint.
QString RotaWindow::hintAt(int line, int column, bool topCorner)
{
    if (line < 0 || line >= m_model->rowCount())
        return {};
    const QModelIndex index = m_model->index(line, column);
    const QString person = m_model->personRef(line);
    // This has to come before the day test below, which gives an empty hint for a column that is
    // not a day.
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
    // Both halves of the day are tested, so two broken texts give two lines; with none the joined
    // result is empty.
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
