#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QSettings;

namespace Velstrom {

class Prompter;

// A window's place as it is written: edges and size in pixels, and 0 normal, 1 minimised,
// 2 maximised.
struct WindowGeometry
{
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int state = 0;
};

// What a load could read. A stored value that is not a number stops the reading, so the later
// parts may be missing even when the earlier ones were applied.
struct StoredWindowState
{
    std::optional<int> width;
    std::optional<int> height;
    std::optional<int> top;
    std::optional<int> left;
    std::optional<int> state;
};

// The columns of a grid in display order; each shows the field of its name.
struct GridColumn
{
    QString field;
    bool visible = true;
    int width = 0;
};
using GridLayout = QList<GridColumn>;

// Where and how large each window was, and the texts of its own it keeps between runs, under
// SOFTWARE/<vendor>/<software>/<key name>/<window name> of a per-user QSettings. The key
// names and value names are those every earlier version used, so saved layouts carry over.
class WindowStateStore
{
public:
    static QString defaultVendor();   // "Quenbrook"
    static QString defaultSoftware(); // "Velstrom"
    static QString formStateKey();    // "FormState"
    static QString desktopKey();      // "Desktop"

    WindowStateStore(QSettings& settings, const QString& windowName, Prompter* prompter = nullptr);

    void setVendorName(const QString& name) { m_vendor = name; }
    void setSoftwareName(const QString& name) { m_software = name; }
    void setKeyName(const QString& name) { m_keyName = name; }
    void setWindowName(const QString& name) { m_windowName = name; }
    QString keyName() const { return m_keyName; }
    QString windowName() const { return m_windowName; }

    // Values of an earlier save beyond the new count of texts stay; the count decides what a
    // load reads.
    bool save(const WindowGeometry& geometry, const QStringList& otherInfo);
    // True only when a stored state was found and read whole. The texts are appended to
    // otherInfo.
    bool load(StoredWindowState& state, QStringList& otherInfo);

    // Grids: visibility and position of each field ("a" values) and the width of each column
    // ("z" values) under TableState, keyed by window, grid and data names run together.
    bool saveGrid(const QString& gridName, const QString& dataName, const GridLayout& layout);
    // Applies what is stored to the designed layout. Fields the store does not name keep their
    // designed place; stored fields the grid no longer has are skipped without moving the
    // others. A stored grid that cannot be applied (a place or a width out of every range) is
    // deleted and the layout left as designed: false then.
    bool loadGrid(const QString& gridName, const QString& dataName, GridLayout& layout);

    // The windows saved with the desktop (their window names), in the store's order.
    QStringList desktopEntries() const;
    void removeDesktop();

    // Window names may hold the separators of the key path; they are kept as one key.
    static QString keyFor(const QString& name);
    static QString nameFromKey(const QString& key);

private:
    bool namesFilled() const;
    QString basePath() const;
    QString windowPath() const;

    QSettings& m_settings;
    Prompter* m_prompter;
    QString m_vendor;
    QString m_software;
    QString m_keyName;
    QString m_windowName;
};

// A window that no stored state places is centred on the screen.
QPoint centredPosition(const QRect& screen, const QSize& window);
// After the work area changes, a window is pushed down and right into it and shrunk to fit it;
// it is not moved back from the right or bottom edge.
QRect fitIntoWorkArea(const QRect& window, const QRect& workArea);
// A window placed from its stored state goes to the work area it overlaps most (the nearest one
// when it overlaps none, as after a screen was unplugged), no larger than that area and wholly
// inside it. A stored place is kept as it is when it fits.
QRect placeInWorkAreas(const QRect& window, const QList<QRect>& workAreas);

} // namespace Velstrom
