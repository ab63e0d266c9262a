#pragma once

#include "app/keysback.h"
#include "app/progresssink.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace Velstrom {

// The shared progress window of long operations: a bar, a details box the operation writes to,
// a status and the Continue and Cancel buttons by which the user answers a pause. It does not
// block the other windows, and switching away from it counts as Cancel.
class ProgressDialog : public QDialog, public ProgressSink
{
    Q_OBJECT

public:
    explicit ProgressDialog(QWidget* parent = nullptr);

    void setMode(Mode mode) override;
    void setRange(int minimum, int maximum) override;
    void setPosition(int position) override;
    void clearDetails() override;
    void addDetail(const QString& line) override;
    void show() override;
    void hide() override;
    bool isShown() const override { return isVisible(); }
    bool cancelRequested() const override { return m_cancel; }
    bool continueRequested() const override { return m_continue; }
    bool cancelledByLeaving() const override { return m_cancel && m_left; }
    void setVisible(bool visible) override;

    QString statusText() const;
    QPushButton* continueButton() const { return m_continueButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QCheckBox* closeWhenFinishedBox() const { return m_closeWhenFinished; }
    QPlainTextEdit* detailsBox() const { return m_details; }
    QWidget* buttonPanel() const { return m_buttonPanel; }
    QProgressBar* bar() const { return m_bar; }

signals:
    // A flag changed or the window went away: a waiting operation looks again.
    void answered();

protected:
    void waitUntil(const std::function<bool()>& done) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pressContinue();
    void pressCancel();

    QProgressBar* m_bar;
    QLabel* m_status;
    QPushButton* m_continueButton;
    QPushButton* m_cancelButton;
    QCheckBox* m_closeWhenFinished;
    QLabel* m_detailsHeading;
    QPlainTextEdit* m_details;
    QWidget* m_buttonPanel;
    bool m_cancel = false;
    bool m_continue = false;
    bool m_wasActive = false;
    bool m_left = false; // the cancel flag was set by leaving the window
    KeysBack m_keysBack;
};

} // namespace Velstrom
