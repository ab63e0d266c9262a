#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QMenu;
class QPushButton;
class QSettings;
class QVBoxLayout;

namespace Velstrom {

// A small window that stays on top and holds one button per open window; a click brings that
// window forward, the button's menu closes or minimises it.
class WindowListWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxEntries = 100;

    explicit WindowListWindow(QSettings& settings, QWidget* parent = nullptr);

    void addWindow(QWidget* window);
    void removeWindow(QWidget* window);
    // The caption of a listed window changed.
    void updateWindow(QWidget* window);
    QList<QWidget*> windows() const;
    QPushButton* buttonFor(QWidget* window) const;

    // Brings a window forward, whether it lives inside the frame or on its own.
    static void activate(QWidget* window);

signals:
    void visibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Entry
    {
        QPointer<QWidget> window;
        QPushButton* button;
    };
    void saveGeometry();

    QSettings& m_settings;
    QVBoxLayout* m_buttons;
    QList<Entry> m_entries;
    QMenu* m_menu;
    QPointer<QWidget> m_lastPressed;
};

} // namespace Velstrom
