/*
 * A non-modal window in which a running operation shows its progress and details and waits for the
 * user's answer. setMode picks the texts, buttons and visible parts for each stage. Buttons, keys
 * and switching to another window set the cancel, continue and left flags and emit answered, which
 * wakes the event loop in waitUntil; the caller's condition then decides whether the wait is over.
 * show and several modes clear the flags, so an answer must be read before the next such call.
 */
#include "progressdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Velstrom {

namespace {

const char* const kProcessing = "Processing...";

} // namespace

ProgressDialog::ProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool), m_bar(new QProgressBar(this)),
      m_status(new QLabel(QLatin1String(kProcessing), this)),
      m_continueButton(new QPushButton(tr("&Continue"), this)),
      m_cancelButton(new QPushButton(tr("Cancel"), this)),
      m_closeWhenFinished(new QCheckBox(tr("Close automatically when finished."), this)),
      m_detailsHeading(new QLabel(tr("Details"), this)), m_details(new QPlainTextEdit(this)),
      m_buttonPanel(new QWidget(this))
{
    setObjectName(QStringLiteral("ProgressDialog"));
    setWindowTitle(tr("Progress"));
    setModal(false);
    m_bar->setRange(0, 100);
    m_details->setReadOnly(true);
    m_details->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_details->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_continueButton->setAutoDefault(false);
    m_cancelButton->setAutoDefault(false);
    m_continueButton->setEnabled(false);

    auto* buttons = new QHBoxLayout(m_buttonPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* statusColumn = new QVBoxLayout;
    statusColumn->addWidget(m_status);
    statusColumn->addWidget(m_closeWhenFinished);
    buttons->addLayout(statusColumn, 1);
    buttons->addWidget(m_continueButton);
    buttons->addWidget(m_cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_detailsHeading);
    layout->addWidget(m_details, 1);
    layout->addWidget(m_buttonPanel);
    layout->addWidget(m_bar);
    resize(460, 320);

    connect(m_continueButton, &QPushButton::clicked, this, &ProgressDialog::pressContinue);
    connect(m_cancelButton, &QPushButton::clicked, this, &ProgressDialog::pressCancel);
}

void ProgressDialog::setMode(Mode mode)
{
    // Keeps an answer to one stage from being taken for an answer to the next. Finished,
    // HideButtons and ShowButtons do not call it and leave earlier answers readable.
    auto clearFlags = [this] {
        m_cancel = false;
        m_continue = false;
        m_left = false;
    };
    switch (mode) {
    case Mode::Working:
        m_status->setText(QLatin1String(kProcessing));
        clearFlags();
        m_details->show();
        m_detailsHeading->show();
        m_continueButton->setEnabled(false);
        break;
    case Mode::LessDetail:
        clearFlags();
        m_details->show();
        m_detailsHeading->show();
        m_continueButton->setText(tr("Less &Detail"));
        break;
    case Mode::Problem:
        m_status->setText(tr("Problem. Choose Continue or Cancel."));
        clearFlags();
        m_details->show();
        m_detailsHeading->show();
        m_continueButton->setEnabled(true);
        m_continueButton->setText(tr("&Continue..."));
        m_cancelButton->setText(tr("Cancel"));
        m_continueButton->setFocus();
        break;
    case Mode::Finished:
        m_status->setText(tr("Finished Processing."));
        // The cancel button doubles as the Finished button, so after this mode a set m_cancel can
        // simply mean that the user is done.
        m_cancelButton->setText(tr("&Finished"));
        m_continueButton->setEnabled(false);
        m_cancelButton->setFocus();
        // With the box ticked, finishing counts as pressing the button at once: the flag is set
        // and answered goes out. The window is not hidden here.
        if (m_closeWhenFinished->isChecked())
            pressCancel();
        break;
    case Mode::Detail:
        clearFlags();
        m_details->hide();
        m_detailsHeading->hide();
        m_continueButton->setText(tr("&Detail..."));
        break;
    case Mode::HideButtons:
        m_buttonPanel->hide();
        break;
    case Mode::ShowButtons:
        m_buttonPanel->show();
        break;
    }
}

void ProgressDialog::setRange(int minimum, int maximum)
{
    m_bar->setRange(minimum, maximum);
}

void ProgressDialog::setPosition(int position)
{
    m_bar->setValue(position);
}

void ProgressDialog::clearDetails()
{
    m_details->clear();
}

void ProgressDialog::addDetail(const QString& line)
{
    m_details->appendPlainText(line);
    // appendPlainText follows the text only when the view is already at the bottom; this brings
    // the newest line into sight even after the user scrolled up.
    m_details->verticalScrollBar()->setValue(m_details->verticalScrollBar()->maximum());
}

void ProgressDialog::show()
{
    m_cancel = false;
    m_continue = false;
    m_left = false;
    // The button may still read Finished from an earlier run.
    m_cancelButton->setText(tr("Cancel"));
    // Only a hidden window is centred, so calling show again does not move one the user has
    // placed.
    if (!isVisible()) {
        m_wasActive = false;
        // On an available area of 1920 by 1040 at the origin, a 460 by 320 window goes to (959,
        // 519) minus (229, 159), which is (730, 360).
        if (const QScreen* screen = QApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    QDialog::show();
    raise();
    activateWindow();
}

void ProgressDialog::hide()
{
    QDialog::hide();
}

QString ProgressDialog::statusText() const
{
    return m_status->text();
}

void ProgressDialog::pressContinue()
{
    m_continue = true;
    // The same button also carries the Detail and Less Detail captions; those presses set the flag
    // and leave the status and the button as they are.
    if (m_continueButton->text() == QLatin1String("&Continue...")) {
        m_status->setText(QLatin1String(kProcessing));
        m_continueButton->setEnabled(false);
    }
    emit answered();
}

void ProgressDialog::pressCancel()
{
    m_cancel = true;
    // Tells a pressed Cancel from switching to another window, which sets both m_cancel and
    // m_left.
    m_left = false;
    emit answered();
}

void ProgressDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape presses Cancel (or Finished) and leaves the window up; only the close box closes
    // it, and a run goes on when its window was merely closed.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // With the button panel hidden there is nothing to press and Escape does nothing. It is
        // still kept from QDialog, which would close the window.
        if (m_buttonPanel->isVisible())
            m_cancelButton->click();
        return;
    }
    // Enter presses the button that has the focus (Continue in a pause, Finished at the end);
    // the buttons are not default buttons, so that Enter typed into another widget of the
    // window answers nothing.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // The cast gives null when the focus is on nothing or on another kind of widget, and Enter
        // is then dropped. Masking out the keypad modifier above lets the numeric keypad's Enter
        // count too.
        auto* button = qobject_cast<QPushButton*>(focusWidget());
        if (button && button->isEnabled() && button->isVisible())
            button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ProgressDialog::setVisible(bool visible)
{
    // Losing the focus by being hidden is not the user switching away.
    if (!visible)
        m_wasActive = false;
    // The helper notes the active window before this one shows and may give it the keys back after
    // hiding. The lambda names QDialog's version because a plain setVisible call would come back
    // here and recurse.
    m_keysBack.setVisible(this, visible, [this](bool shown) { QDialog::setVisible(shown); });
}

// Checks done before the first wait and again after each answered signal, so an answer given
// earlier is not missed and a wake-up for another reason just waits again. Whatever done looks at
// must change before answered is emitted. The loop handles all events meanwhile, so other code of
// the program can run before this returns.
void ProgressDialog::waitUntil(const std::function<bool()>& done)
{
    QEventLoop loop;
    connect(this, &ProgressDialog::answered, &loop, &QEventLoop::quit);
    while (!done())
        loop.exec();
}

void ProgressDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isVisible())
        return;
    // Only a window that has been active can be left; without m_wasActive, a change arriving
    // before it first got the focus would cancel the operation.
    if (isActiveWindow()) {
        m_wasActive = true;
    } else if (m_wasActive) {
        // The user went to another window: the operation must not wait for an answer that
        // will not come.
        m_cancel = true;
        // Both flags are set before hide, because hiding already emits answered through hideEvent
        // and a waiting condition must find them in place.
        m_left = true;
        hide();
        emit answered();
    }
}

// Wakes a waiting operation however the window was hidden. The close box ends up here too and sets
// no flag, so a condition that should end on closing has to look at the window's visibility.
void ProgressDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    emit answered();
}

} // namespace Velstrom
