/*
 * Edits one row of the rota week that the host window holds. The constructor binds controls to
 * record fields by name, load fetches the row into m_record through RotaRowEdit, and show fills
 * the controls from it. Typed texts stay in the controls until commit passes them, with m_record,
 * to RotaRowEdit for saving. The week is asked from the host each time instead of being kept, and
 * may be null.
 */
#include "rotarowpage.h"

#include "app/appcontext.h"
#include "config/colorbutton.h"
#include "config/propertywindow.h"
#include "data/calendarnames.h"
#include "data/table.h"
#include "rota/hoursworked.h"
#include "rota/rotarowedit.h"
#include "rota/rotaweek.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Velstrom {

namespace {

// The order matters: index i means the same column here, in kTotals and in the headings Normal,
// Overtime and Other.
const QStringList kHourSuffixes = {QStringLiteral("ActualHours"), QStringLiteral("Overtime"),
                                   QStringLiteral("OtherHours")};
const QStringList kTotals = {QStringLiteral("TotalActualHours"), QStringLiteral("TotalOvertime"),
                             QStringLiteral("TotalOtherHours")};

} // namespace

RotaRowPage::RotaRowPage(PropertyWindow& host) : PropertyPage(host, PageId::RotaRow)
{
    const TableDef& table = Schema::rotas();
    QTabWidget* tabs = makeSubPages();

    // ---- Details: three texts, each with its boldness and colour, and the notes
    auto* details = new QWidget(tabs);
    auto* grid = new QGridLayout(details);
    const QList<std::tuple<QString, QString, QString, QString>> texts = {
        {tr("Name"), QStringLiteral("PeopleName"), QStringLiteral("NameBold"),
         QStringLiteral("NameColor")},
        {tr("Shift"), QStringLiteral("ShiftName"), QStringLiteral("ShiftBold"),
         QStringLiteral("ShiftColor")},
        {tr("Comment"), QStringLiteral("BriefNote"), QStringLiteral("BriefNoteBold"),
         QStringLiteral("BriefNoteColor")}};
    // Grid row counter; after the three texts it stands at 3, where the notes go.
    int line = 0;
    for (const auto& [caption, field, bold, colour] : texts) {
        grid->addWidget(new QLabel(caption, details), line, 0);
        grid->addWidget(lineEdit(table, field), line, 1);
        auto* boldBox = new QCheckBox(tr("Bold"), details);
        bind(boldBox, bold);
        grid->addWidget(boldBox, line, 2);
        auto* colourButton = new ColorButton(details);
        bind(colourButton, colour);
        grid->addWidget(new QLabel(tr("Color"), details), line, 3);
        grid->addWidget(colourButton, line, 4);
        ++line;
    }
    grid->addWidget(new QLabel(tr("Notes"), details), line, 0, Qt::AlignTop);
    grid->addWidget(notesEdit(QStringLiteral("Notes")), line, 1, 1, 4);
    grid->setColumnStretch(1, 1);
    tabs->addTab(details, tr("Details"));

    // ---- Working Days
    auto* days = new QWidget(tabs);
    auto* dayGrid = new QGridLayout(days);
    dayGrid->addWidget(new QLabel(tr("Display Text"), days), 0, 1, 1, 2, Qt::AlignHCenter);
    dayGrid->addWidget(new QLabel(tr("Available"), days), 1, 0);
    dayGrid->addWidget(new QLabel(tr("Start"), days), 1, 1);
    dayGrid->addWidget(new QLabel(tr("Finish"), days), 1, 2);
    dayGrid->addWidget(new QLabel(tr("Color"), days), 1, 3);
    dayGrid->addWidget(new QLabel(tr("Bold"), days), 1, 4);
    // p is a position in the rota week, 1 to 7, not a fixed weekday. Grid rows 0 and 1 hold
    // headings, so position p sits in row p + 1, while the lists filled below hold it at index p -
    // 1: position 3 is in row 4 and at index 2.
    for (int p = 1; p <= 7; ++p) {
        auto* available = new QCheckBox(days);
        bind(available, dayField(p, QStringLiteral("Available")));
        QLineEdit* start = lineEdit(table, dayField(p, QStringLiteral("AM")));
        QLineEdit* finish = lineEdit(table, dayField(p, QStringLiteral("PM")));
        auto* colour = new ColorButton(days);
        bind(colour, dayField(p, QStringLiteral("Color")));
        auto* bold = new QCheckBox(days);
        bind(bold, dayField(p, QStringLiteral("Bold")));
        auto* standardDay = new QToolButton(days);
        standardDay->setObjectName(QStringLiteral("standardDayMenu%1").arg(p));
        standardDay->setIcon(QIcon::fromTheme(QStringLiteral("x-office-calendar")));
        standardDay->setToolTip(tr("Standard Days"));
        standardDay->setPopupMode(QToolButton::InstantPopup);
        standardDay->setMenu(new QMenu(standardDay));
        // The menu is filled each time it is about to open, so it needs no refresh when another
        // row or week is loaded.
        connect(standardDay->menu(), &QMenu::aboutToShow, this,
                [this, p] { fillStandardDayMenu(p); });
        dayGrid->addWidget(available, p + 1, 0);
        dayGrid->addWidget(start, p + 1, 1);
        dayGrid->addWidget(finish, p + 1, 2);
        dayGrid->addWidget(colour, p + 1, 3);
        dayGrid->addWidget(bold, p + 1, 4);
        dayGrid->addWidget(standardDay, p + 1, 5);
        m_available.append(available);
        m_dayColours.append(colour);
        m_standardDays.append(standardDay);
    }
    dayGrid->setColumnStretch(6, 1);
    dayGrid->setRowStretch(9, 1);
    tabs->addTab(days, tr("Working Days"));

    // ---- Working Hours
    auto* hours = new QWidget(tabs);
    auto* hourGrid = new QGridLayout(hours);
    const QStringList headings = {tr("Normal"), tr("Overtime"), tr("Other")};
    for (int i = 0; i < 3; ++i)
        hourGrid->addWidget(new QLabel(headings.at(i), hours), 0, i + 1);
    for (int p = 1; p <= 7; ++p) {
        // Left empty for captionDays, which finds the label by its grid position (p, 0) and casts
        // it to QLabel; nothing else may take that cell.
        hourGrid->addWidget(new QLabel(hours), p, 0);
        for (int i = 0; i < 3; ++i) {
            QLineEdit* edit = lineEdit(table, dayField(p, kHourSuffixes.at(i)));
            edit->setMaximumWidth(70);
            hourGrid->addWidget(edit, p, i + 1);
        }
    }
    m_total = new QToolButton(hours);
    m_total->setObjectName(QStringLiteral("totalButton"));
    m_total->setText(tr("Total"));
    connect(m_total, &QToolButton::clicked, this, &RotaRowPage::totalTheHours);
    hourGrid->addWidget(m_total, 8, 0);
    for (int i = 0; i < 3; ++i) {
        QLineEdit* total = lineEdit(table, kTotals.at(i));
        total->setMaximumWidth(70);
        hourGrid->addWidget(total, 8, i + 1);
        m_hourTotals.append(total);
    }
    hourGrid->setColumnStretch(4, 1);
    hourGrid->setRowStretch(9, 1);
    tabs->addTab(hours, tr("Working Hours"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tabs);
    // Comes last, when the controls of all three tabs exist.
    watchEdits();
}

QString RotaRowPage::caption() const
{
    return app().terms.rota;
}

QStringList RotaRowPage::listColumns() const
{
    return {tr("Name")};
}

QList<ListEntry> RotaRowPage::listEntries()
{
    QList<ListEntry> entries;
    // Without a week the list is empty. The ref is the key that openEntry gets back.
    if (RotaWeek* week = host().rotaWeek())
        for (const Record& row : week->rows())
            entries.append({{row.text(QStringLiteral("PeopleName"))}, row.ref()});
    return entries;
}

bool RotaRowPage::openEntry(const QString& ref)
{
    // Goes through the host's open operation, not straight to load, so heading, list mark and
    // flags follow the new row.
    return host().showRotaWeekRow(ref, host().rotaWeek());
}

// Day controls are positions of the rota week, captioned with the day each stands for.
void RotaRowPage::captionDays()
{
    // Not checked for null here: show, the only caller, has already returned when there is no
    // week.
    RotaWeek* week = host().rotaWeek();
    const CalendarNames names(&app().options);
    // No member keeps the hours grid, so it is reached through the Total button, which lies in the
    // same tab.
    auto* hourGrid = static_cast<QGridLayout*>(m_total->parentWidget()->layout());
    for (int p = 1; p <= 7; ++p) {
        const QString name = names.shortDayName(week->weekdayOf(p));
        m_available.at(p - 1)->setText(name);
        static_cast<QLabel*>(hourGrid->itemAtPosition(p, 0)->widget())->setText(name);
    }
}

bool RotaRowPage::load(const QString& rowRef)
{
    // With no week, or no such row in it, m_record becomes a null record, which commit, reload and
    // chooseStandardDay then pass over. show still runs, so the page does not go on from the
    // previous row.
    RotaWeek* week = host().rotaWeek();
    const auto row = week ? RotaRowEdit(*week).open(rowRef) : std::nullopt;
    m_record = row ? *row : Record();
    show();
    return row.has_value();
}

void RotaRowPage::reload()
{
    // Loading fills the controls again, so typed texts that were not saved are lost.
    if (!m_record.isNull())
        load(m_record.ref());
}

void RotaRowPage::show()
{
    if (!host().rotaWeek())
        return;
    // Captions depend on the week alone, so they are set even when no row is loaded.
    captionDays();
    showRecord(m_record);
    if (m_record.isNull())
        return;
    // A day with a standard day shows the standard day's colour over its own.
    const FillingGuard filling(m_filling);
    // Has to follow showRecord, which fills the colour buttons from the record; the other way
    // round the day's own colour would cover the standard day's.
    RotaRowEdit edit(*host().rotaWeek());
    for (int p = 1; p <= 7; ++p)
        m_dayColours.at(p - 1)->setValue(edit.dayColour(m_record, p));
}

// The department's standard days, read afresh: the configuration may have changed them.
void RotaRowPage::fillStandardDayMenu(int position)
{
    QMenu* menu = m_standardDays.at(position - 1)->menu();
    // Clearing deletes the actions the menu owns, and their connections with them, so entries do
    // not pile up from one opening to the next.
    menu->clear();
    RotaWeek* week = host().rotaWeek();
    if (!week)
        return;
    for (const Record& day :
         Table(app().database, Schema::standardDays())
             .select(Selection().onOrder(QStringLiteral("DeptIndex"), {week->departmentRef()}))) {
        // Taken out as a number and captured by value, because the action is triggered long after
        // this loop's record is gone.
        const qint64 ref = day.ref().toLongLong();
        connect(menu->addAction(day.text(QStringLiteral("StandardDay"))), &QAction::triggered, this,
                [this, position, ref] { chooseStandardDay(position, ref); });
    }
}

void RotaRowPage::chooseStandardDay(int position, qint64 standardDay)
{
    RotaWeek* week = host().rotaWeek();
    if (!week || m_record.isNull())
        return;
    // The standard day's texts go over the day's; what else was typed stays.
    const Record before = m_record;
    RotaRowEdit edit(*week);
    // Changes m_record, which is why a copy was taken first: comparing the two shows which texts
    // the standard day replaced.
    edit.applyStandardDay(m_record, position, standardDay);
    {
        const FillingGuard filling(m_filling);
        for (const char* suffix : {"AM", "PM"}) {
            const QString field = dayField(position, QLatin1String(suffix));
            // A text the standard day left alone is not written to its field. If the record's
            // start was 9:00 and the user typed 8:30, 8:30 stays while the record still says 9:00,
            // but gives way once the standard day makes it 7:00.
            if (m_record.text(field) == before.text(field))
                continue;
            // Found by object name, which must equal the record's field name; a field without such
            // a control is skipped.
            if (auto* text = findChild<QLineEdit*>(field))
                text->setText(m_record.text(field));
        }
        m_dayColours.at(position - 1)->setValue(edit.dayColour(m_record, position));
    }
    // Called after the guard's block has ended, so the change counts as the user's edit and not as
    // filling.
    reportEdit();
}

void RotaRowPage::totalTheHours()
{
    // Sums a copy, so m_record keeps its hours until the row is saved. Typed hours go over the
    // copy's first: if the record has 8 for a day and 9 has been typed, 9 is counted, while
    // untouched days count as recorded.
    Record summed = m_record;
    for (const TypedValue& value : typedValues())
        for (int p = 1; p <= 7; ++p)
            for (const QString& suffix : kHourSuffixes)
                if (value.field == dayField(p, suffix))
                    summed.setText(value.field, value.text);
    totalHours(summed);
    // The sums only go into the total fields; like typed text, they reach the row with the next
    // save.
    for (int i = 0; i < 3; ++i)
        m_hourTotals.at(i)->setText(summed.text(kTotals.at(i)));
    reportEdit();
}

SaveResult RotaRowPage::commit(bool modified)
{
    RotaWeek* week = host().rotaWeek();
    // Nothing to save counts as success, so the window's save carries on with its other pages.
    if (!modified || m_record.isNull() || !week)
        return SaveResult::ok();
    const SaveResult result = RotaRowEdit(*week).save(m_record, typedValues());
    // A refused save leaves the old heading; a successful one shows the name the record now holds.
    if (result)
        host().setHeading(m_record.text(QStringLiteral("PeopleName")));
    return result;
}

void RotaRowPage::cancelEdits()
{
    // Undoes by reading the row again; with no row loaded this does nothing.
    reload();
}

} // namespace Velstrom
