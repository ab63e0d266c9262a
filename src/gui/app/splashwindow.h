#pragma once

#include "app/startupstate.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;

namespace Velstrom {

// The window shown while the program starts: a picture, the product name, the version and a
// status line that start-up writes to. Shown again later it is the About box. A click or a
// key hides it.
class SplashWindow : public QWidget, public StatusSink
{
    Q_OBJECT

public:
    explicit SplashWindow(QWidget* parent = nullptr);

    void setStatus(const QString& text) override;
    QString status() const;

    // Shows the window as the start-up splash and starts its clock.
    void showSplash();
    // Keeps the program working until the splash has been up for the given time (or has been
    // clicked away), then hides it and clears its status.
    void finishAfter(int milliseconds);
    void showAbout();

signals:
    void hidden();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QLabel* m_status;
    QElapsedTimer m_shown;
};

} // namespace Velstrom
