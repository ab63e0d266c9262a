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

// Answers the next modal dialog once it is up.
inline void whenDialogShows(const std::function<void(QWidget*)>& answer)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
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
