#pragma once

#include "app/keysback.h"

#include <QDialog>
#include <QStringList>

class QSettings;

namespace Velstrom {

class Prompter;
class WindowListWindow;

// A dialog that remembers its place and size between runs, keeps within the screen's work area
// and honours optional size limits (0 means none). It lists itself in the window list while it
// is shown.
class AutoSaveDialog : public QDialog
{
    Q_OBJECT

public:
    AutoSaveDialog(QSettings& settings, const QString& windowName, QWidget* parent = nullptr);

    void setWindowList(WindowListWindow* list) { m_windowList = list; }
    void setPrompter(Prompter* prompter) { m_prompter = prompter; }
    // With no stored state the dialog is centred on the screen; otherwise it keeps where Qt
    // would put it.
    void setCentredByDefault(bool centred) { m_centred = centred; }

    void setSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight);

    // The texts kept with the state; filled by addOtherInfo before each save.
    QStringList otherInfo() const { return m_otherInfo; }

    // Stores the state under the dialog's own key and then as part of the saved desktop.
    void saveWindowState();
    // Shown, it remembers which window had the keys; closed while it has them, gives them back.
    void setVisible(bool visible) override;

protected:
    // Before the stored state is applied, when the dialog is shown.
    virtual void setConstraints();
    // Before each save: put the dialog's own texts into m_otherInfo.
    virtual void addOtherInfo() {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    QStringList m_otherInfo;

private:
    bool saveUnder(const QString& keyName);

    QSettings& m_settings;
    QString m_windowName;
    Prompter* m_prompter = nullptr;
    WindowListWindow* m_windowList = nullptr;
    bool m_centred = false;
    int m_minWidth = 0;
    int m_minHeight = 0;
    int m_maxWidth = 0;
    int m_maxHeight = 0;
    KeysBack m_keysBack;
};

} // namespace Velstrom
