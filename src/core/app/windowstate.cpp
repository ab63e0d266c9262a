/*
 * Keeps window geometry, grid columns and desktop entries in QSettings, and works out where a
 * restored window should be placed. Stored entries live below a base path built from vendor and
 * software, with names escaped so that they cannot split a path. save() and load() handle a
 * window, while saveGrid() and loadGrid() handle the columns of a grid within it. The store works
 * on a QSettings object it does not own, so each method that opens a group closes it again on
 * every way out. The free functions at the end are plain rectangle arithmetic and touch no
 * settings.
 */
#include "windowstate.h"

#include "prompter.h"

#include <QSettings>

#include <algorithm>

namespace Velstrom {

namespace {

// Values are stored as text, so they are parsed here. " 12 " gives 12, while a missing, empty or
// mixed value such as "12px" gives nullopt, which callers can tell from a real 0.
std::optional<int> number(const QVariant& value)
{
    bool ok = false;
    const int n = value.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

QString WindowStateStore::defaultVendor()
{
    return QStringLiteral("Quenbrook");
}

QString WindowStateStore::defaultSoftware()
{
    return QStringLiteral("Velstrom");
}

QString WindowStateStore::formStateKey()
{
    return QStringLiteral("FormState");
}

QString WindowStateStore::desktopKey()
{
    return QStringLiteral("Desktop");
}

WindowStateStore::WindowStateStore(QSettings& settings, const QString& windowName,
                                   Prompter* prompter)
    : m_settings(settings), m_prompter(prompter), m_vendor(defaultVendor()),
      m_software(defaultSoftware()), m_keyName(formStateKey()), m_windowName(windowName)
{
}

// QSettings takes slashes as group separators, so they are escaped. The percent sign must go
// first, or the signs added for the slashes would be escaped again: "a/b" becomes "a%2Fb", not
// "a%252Fb".
QString WindowStateStore::keyFor(const QString& name)
{
    QString key = name;
    key.replace(QLatin1Char('%'), QLatin1String("%25"));
    key.replace(QLatin1Char('/'), QLatin1String("%2F"));
    key.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    return key;
}

// Undoes keyFor() in the opposite order, with the percent sign last. A name that really contained
// "%2F" is stored as "%252F" and so comes back as "%2F", not as a slash.
QString WindowStateStore::nameFromKey(const QString& key)
{
    QString name = key;
    name.replace(QLatin1String("%2F"), QLatin1String("/"), Qt::CaseInsensitive);
    name.replace(QLatin1String("%5C"), QLatin1String("\\"), Qt::CaseInsensitive);
    name.replace(QLatin1String("%25"), QLatin1String("%"));
    return name;
}

// Guards the window and grid methods, because an empty name would leave a gap in the path. Without
// a prompter the refusal is silent.
bool WindowStateStore::namesFilled() const
{
    if (!m_vendor.isEmpty() && !m_software.isEmpty())
        return true;
    if (m_prompter)
        m_prompter->inform(
            QStringLiteral("VendorName and SoftwareName properties must be filled in."));
    return false;
}

QString WindowStateStore::basePath() const
{
    return QStringLiteral("SOFTWARE/") + keyFor(m_vendor) + QLatin1Char('/') + keyFor(m_software);
}

QString WindowStateStore::windowPath() const
{
    return basePath() + QLatin1Char('/') + keyFor(m_keyName) + QLatin1Char('/') +
           keyFor(m_windowName);
}

bool WindowStateStore::save(const WindowGeometry& geometry, const QStringList& otherInfo)
{
    if (!namesFilled())
        return false;
    m_settings.beginGroup(windowPath());
    m_settings.setValue(QStringLiteral("Width"), QString::number(geometry.width));
    m_settings.setValue(QStringLiteral("Height"), QString::number(geometry.height));
    m_settings.setValue(QStringLiteral("Left"), QString::number(geometry.left));
    m_settings.setValue(QStringLiteral("Top"), QString::number(geometry.top));
    m_settings.setValue(QStringLiteral("State"), QString::number(geometry.state));
    // The count tells load() how many entries to read, so entries left over from an earlier,
    // longer list are ignored.
    m_settings.setValue(QStringLiteral("OtherCount"), QString::number(otherInfo.size()));
    for (int i = 0; i < otherInfo.size(); ++i)
        m_settings.setValue(QStringLiteral("OtherInfo%1").arg(i + 1), otherInfo.at(i));
    m_settings.endGroup();
    // sync() writes the values out now, so that the status returned covers the writing too.
    m_settings.sync();
    return m_settings.status() == QSettings::NoError;
}

// Returns true only when width, top, left and state were all numbers. On false, some fields of
// state may already have been overwritten, so the caller should not use them. Entries are appended
// to otherInfo, which is not cleared first.
bool WindowStateStore::load(StoredWindowState& state, QStringList& otherInfo)
{
    if (!namesFilled())
        return false;
    m_settings.beginGroup(windowPath());
    const bool found = !m_settings.childKeys().isEmpty();
    bool whole = found;
    if (found) {
        auto read = [this](const char* name) {
            return number(m_settings.value(QLatin1String(name)));
        };
        // Each value that is not a number ends the reading, except the height, which falls to 0.
        whole = false;
        if ((state.width = read("Width"))) {
            state.height = read("Height").value_or(0);
            if ((state.top = read("Top")) && (state.left = read("Left")) &&
                (state.state = read("State"))) {
                // A missing, unreadable or negative count is taken as no entries and does not fail
                // the load.
                const int count = std::max(0, read("OtherCount").value_or(0));
                for (int i = 1; i <= count; ++i)
                    otherInfo.append(
                        m_settings.value(QStringLiteral("OtherInfo%1").arg(i)).toString());
                whole = true;
            }
        }
    }
    m_settings.endGroup();
    return whole;
}

// Stores two kinds of keys: "a" plus the field name holds visibility and place, "z" plus the place
// holds the width. A visible column Name, first in the grid and 120 wide, gives aName = "1,0" and
// z0 = "120".
bool WindowStateStore::saveGrid(const QString& gridName, const QString& dataName,
                                const GridLayout& layout)
{
    if (!namesFilled())
        return false;
    m_settings.beginGroup(basePath() + QStringLiteral("/TableState/") +
                          keyFor(m_windowName + gridName + dataName));
    // Empties the group first. loadGrid() takes the number of "a" keys as the range of valid
    // places, so keys of dropped columns would distort that check.
    m_settings.remove(QString());
    for (int position = 0; position < layout.size(); ++position) {
        const GridColumn& column = layout.at(position);
        m_settings.setValue(QLatin1Char('a') + column.field,
                            QLatin1String(column.visible ? "1," : "0,") +
                                QString::number(position));
    }
    for (int position = 0; position < layout.size(); ++position)
        m_settings.setValue(QStringLiteral("z%1").arg(position),
                            QString::number(layout.at(position).width));
    m_settings.endGroup();
    m_settings.sync();
    return m_settings.status() == QSettings::NoError;
}

bool WindowStateStore::loadGrid(const QString& gridName, const QString& dataName,
                                GridLayout& layout)
{
    if (!namesFilled())
        return false;
    const QString group =
        basePath() + QStringLiteral("/TableState/") + keyFor(m_windowName + gridName + dataName);
    m_settings.beginGroup(group);
    // A stored column as read back; position is empty when the text after the comma is not a
    // number.
    struct Placement
    {
        QString field;
        QString value;
        std::optional<int> position;
    };
    QList<Placement> placements;
    for (const QString& key : m_settings.childKeys()) {
        if (!key.startsWith(QLatin1Char('a')))
            continue;
        const QString value = m_settings.value(key).toString();
        // Takes what follows the last comma, so "1,3" gives place 3. Without a comma,
        // lastIndexOf() returns -1 and the whole text is read as the place.
        placements.append(
            {key.mid(1), value, number(value.mid(value.lastIndexOf(QLatin1Char(',')) + 1))});
    }
    // A place or a width that is a number no grid can take means the key is damaged: applying
    // part of it would leave a grid that is neither as saved nor as designed, so the key goes
    // and the grid keeps its designed columns (now and at the next start).
    const int stored = int(placements.size());
    constexpr int kWidestColumn = 0xFFFF;
    bool damaged = m_settings.status() != QSettings::NoError;
    for (const Placement& placement : std::as_const(placements)) {
        // A missing place or width is not damage: such a column just keeps its designed position
        // or width.
        if (placement.position && (*placement.position < 0 || *placement.position >= stored))
            damaged = true;
        else if (const auto width =
                     placement.position
                         ? number(m_settings.value(QStringLiteral("z%1").arg(*placement.position)))
                         : std::nullopt)
            damaged = damaged || *width < 0 || *width > kWidestColumn;
    }
    if (damaged) {
        // The group is closed before the removal because the path in group is a full one and would
        // otherwise be taken relative to the open group.
        m_settings.endGroup();
        m_settings.remove(group);
        m_settings.sync();
        return false;
    }
    // The store hands the names back sorted, not in the order they were written; moving the
    // fields in the order of their places gives the saved arrangement whatever that order is.
    std::stable_sort(placements.begin(), placements.end(),
                     [](const Placement& a, const Placement& b) {
                         // Columns without a place sort first; they use up no place below, so the
                         // order of the others is unaffected.
                         return a.position.value_or(-1) < b.position.value_or(-1);
                     });
    // Places count among the fields the grid still has, and widths go with their fields, so a
    // dropped field shifts nothing else.
    int place = 0;
    for (const Placement& placement : std::as_const(placements)) {
        const auto it = std::find_if(layout.begin(), layout.end(), [&](const GridColumn& column) {
            return column.field.compare(placement.field, Qt::CaseInsensitive) == 0;
        });
        if (it == layout.end())
            continue;
        // Another first character leaves the column's visibility as designed.
        if (placement.value.startsWith(QLatin1Char('0')))
            it->visible = false;
        else if (placement.value.startsWith(QLatin1Char('1')))
            it->visible = true;
        if (!placement.position)
            continue;
        if (const auto width =
                number(m_settings.value(QStringLiteral("z%1").arg(*placement.position))))
            it->width = *width;
        const int from = int(it - layout.begin());
        // Columns are moved to the front one after another. If A, B and C were saved at 0, 1 and 2
        // and B is gone, A goes to 0 and C to 1. Columns the store does not know are pushed behind
        // them. The upper limit keeps the target inside the list should two stored names match the
        // same column.
        layout.move(from, std::min(place++, int(layout.size()) - 1));
    }
    m_settings.endGroup();
    return true;
}

// Lists the groups directly below the desktop key, with their names turned back from the escaped
// form.
QStringList WindowStateStore::desktopEntries() const
{
    m_settings.beginGroup(basePath() + QLatin1Char('/') + desktopKey());
    QStringList names;
    for (const QString& key : m_settings.childGroups())
        names.append(nameFromKey(key));
    m_settings.endGroup();
    return names;
}

void WindowStateStore::removeDesktop()
{
    // Removing a group's path takes everything below it along.
    m_settings.remove(basePath() + QLatin1Char('/') + desktopKey());
    m_settings.sync();
}

// Halves are rounded before subtracting: on a screen 1920 wide starting at 0, a window 801 wide
// gets left = 960 - 400 = 560.
QPoint centredPosition(const QRect& screen, const QSize& window)
{
    return {screen.left() + screen.width() / 2 - window.width() / 2,
            screen.top() + screen.height() / 2 - window.height() / 2};
}

// Limits the size to the work area and moves a window that starts too far left or up. It does not
// pull one back from the right or bottom: left 1800 and width 400 both stay in an area 1920 wide.
QRect fitIntoWorkArea(const QRect& window, const QRect& workArea)
{
    return {std::max(window.left(), workArea.left()), std::max(window.top(), workArea.top()),
            std::min(window.width(), workArea.width()),
            std::min(window.height(), workArea.height())};
}

// Chooses the area that suits the window best, then shrinks and shifts the window until it lies
// wholly inside. With no areas to choose from, the window is returned unchanged.
QRect placeInWorkAreas(const QRect& window, const QList<QRect>& workAreas)
{
    if (workAreas.isEmpty())
        return window;
    auto overlap = [&window](const QRect& area) {
        const QRect common = area.intersected(window);
        // Widened to 64 bits before multiplying, so large rectangles cannot overflow an int. Areas
        // that do not meet the window give 0.
        return qint64(common.width()) * common.height();
    };
    // The squared distance between centres is enough for comparing, so no root is taken.
    auto distance = [&window](const QRect& area) {
        const QPoint d = area.center() - window.center();
        return qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
    };
    QRect best = workAreas.first();
    for (const QRect& area : workAreas) {
        // The largest overlap wins, and the earlier area is kept on a tie. When the window touches
        // neither area, the one with the nearer centre is taken, as for a window left on a screen
        // that has been unplugged.
        if (overlap(area) > overlap(best) ||
            (overlap(area) == overlap(best) && overlap(area) == 0 &&
             distance(area) < distance(best)))
            best = area;
    }
    // The size is cut first, because std::clamp needs its lower limit not to exceed the upper one.
    // In an area from 0 with width 1920, a window at 1800 with width 400 is clamped to 0..1520 and
    // lands at 1520.
    const int width = std::min(window.width(), best.width());
    const int height = std::min(window.height(), best.height());
    const int left = std::clamp(window.left(), best.left(), best.left() + best.width() - width);
    const int top = std::clamp(window.top(), best.top(), best.top() + best.height() - height);
    return {left, top, width, height};
}

} // namespace Velstrom
