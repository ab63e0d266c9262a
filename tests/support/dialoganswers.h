#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace Velstrom::Testing {

// Answers to modal dialogs that a window test expects. An answer not yet given belongs to the
// test that set it up: the test's cleanup() calls stopDialogAnswers(), so that a waiting answer
// never reaches into the next test, and a dialog that never came fails the test that wanted it.
inline QList<QPointer<QTimer>>& pendingDialogAnswers()
{
    static QList<QPointer<QTimer>> timers;
    return timers;
}

// Answers the next modal dialog once it is up and has the keys. A dialog is modal from the moment
// it shows, but its window is activated (and its first box given the focus) by a later event; on a
// busy machine the timer can come first, and keys typed then would go to the window behind it. A
// dialog that is never activated is answered after half a second all the same.
inline void whenDialogShows(const std::function<void(QWidget*)>& answer)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, ticksShown = 0]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (QApplication::activeWindow() != modal->window() && ++ticksShown < 50)
            return;
        timer->stop();
        timer->deleteLater();
        answer(modal);
    });
    pendingDialogAnswers().append(timer);
    timer->start();
}

// Stops every answer still waiting and returns how many there were.
inline int stopDialogAnswers()
{
    int waiting = 0;
    for (const QPointer<QTimer>& timer : std::as_const(pendingDialogAnswers())) {
        if (timer && timer->isActive()) {
            ++waiting;
            delete timer.data();
        }
    }
    pendingDialogAnswers().clear();
    return waiting;
}

} // namespace Velstrom::Testing
