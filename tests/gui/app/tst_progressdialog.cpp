// The progress window: what each mode shows, and how a waiting operation learns the user's
// answer (Continue, Cancel, Finished, switching away, closing the window).
#include "app/progressdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Velstrom;

using Mode = ProgressSink::Mode;
using Answer = ProgressSink::Answer;

// Each test is a pair of slots: Qt Test calls the one ending in _data first for the table, then
// runs the other once per row. The two tests about waiting call a method that blocks until the
// user answers, so they queue the user's action beforehand and let the dialog's own waiting
// deliver it.
class ProgressDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void modeSetsStatusAndButtons_data();
    void modeSetsStatusAndButtons();
    void problemPauseEndsWithTheUsersAnswer_data();
    void problemPauseEndsWithTheUsersAnswer();
    void finishWaitsForFinishedUnlessAskedToCloseItself_data();
    void finishWaitsForFinishedUnlessAskedToCloseItself();
};

// The two flags are those behind continueRequested() and cancelRequested(). Working, LessDetail,
// Problem and Detail clear them, while Finished and the two button modes leave a request standing.
void ProgressDialogTest::modeSetsStatusAndButtons_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("continueEnabled");
    QTest::addColumn<QString>("continueText");
    QTest::addColumn<QString>("cancelText");
    QTest::addColumn<bool>("details");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<bool>("flagsCleared");

    // Every row starts from a shown window whose Continue reads "&Continue" and both flags set.
    QTest::newRow("0 working") << Mode::Working << "Processing..." << false << "&Continue"
                               << "Cancel" << true << true << true;
    QTest::newRow("1 less detail") << Mode::LessDetail << "Processing..." << true << "Less &Detail"
                                   << "Cancel" << true << true << true;
    QTest::newRow("2 problem") << Mode::Problem << "Problem. Choose Continue or Cancel." << true
                               << "&Continue..."
                               << "Cancel" << true << true << true;
    QTest::newRow("3 finished") << Mode::Finished << "Finished Processing." << false << "&Continue"
                                << "&Finished" << true << true << false;
    QTest::newRow("4 detail") << Mode::Detail << "Processing..." << true << "&Detail..."
                              << "Cancel" << false << true << true;
    // Only the panel changes here. Continue still counts as enabled, because isEnabled() does not
    // depend on the button being visible, and its text and the status stay as they were.
    QTest::newRow("5 hide buttons") << Mode::HideButtons << "Processing..." << true << "&Continue"
                                    << "Cancel" << true << false << false;
    QTest::newRow("6 show buttons") << Mode::ShowButtons << "Processing..." << true << "&Continue"
                                    << "Cancel" << true << true << false;
}

void ProgressDialogTest::modeSetsStatusAndButtons()
{
    QFETCH(Mode, mode);
    QFETCH(QString, status);
    QFETCH(bool, continueEnabled);
    QFETCH(QString, continueText);
    QFETCH(QString, cancelText);
    QFETCH(bool, details);
    QFETCH(bool, panel);
    QFETCH(bool, flagsCleared);

    ProgressDialog dialog;
    // Hiding and then showing the buttons around show() proves that ShowButtons brings back a
    // panel hidden before the window appeared.
    dialog.setMode(Mode::HideButtons);
    dialog.show();
    dialog.setMode(Mode::ShowButtons);
    // click() does nothing on a disabled button, so without this the Continue flag would never be
    // set.
    dialog.continueButton()->setEnabled(true);
    dialog.continueButton()->click();
    dialog.cancelButton()->click();
    QVERIFY(dialog.continueRequested() && dialog.cancelRequested());

    dialog.setMode(mode);
    QCOMPARE(dialog.statusText(), status);
    QCOMPARE(dialog.continueButton()->isEnabled(), continueEnabled);
    QCOMPARE(dialog.continueButton()->text(), continueText);
    QCOMPARE(dialog.cancelButton()->text(), cancelText);
    QCOMPARE(dialog.detailsBox()->isVisible(), details);
    QCOMPARE(dialog.buttonPanel()->isVisible(), panel);
    QVERIFY(dialog.bar()->isVisible());
    // With flagsCleared false this only asks that at least one of the two flags survived.
    QCOMPARE(!dialog.continueRequested() && !dialog.cancelRequested(), flagsCleared);
}

void ProgressDialogTest::problemPauseEndsWithTheUsersAnswer_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("stillShown");
    QTest::addColumn<bool>("left");

    QTest::newRow("continue") << "continue" << Answer::Continue << true << false;
    QTest::newRow("enter on the focused Continue") << "enter" << Answer::Continue << true << false;
    QTest::newRow("enter on Cancel") << "tab enter" << Answer::Cancel << true << false;
    QTest::newRow("cancel") << "cancel" << Answer::Cancel << true << false;
    QTest::newRow("escape") << "escape" << Answer::Cancel << true << false;
    // Switching away and closing both hide the window, but the first answers Cancel and sets the
    // leaving mark, while the second answers Closed without it.
    QTest::newRow("another window") << "switch" << Answer::Cancel << false << true;
    QTest::newRow("window closed") << "close" << Answer::Closed << false << false;
}

void ProgressDialogTest::problemPauseEndsWithTheUsersAnswer()
{
    QFETCH(QString, action);
    QFETCH(Answer, answer);
    QFETCH(bool, stillShown);
    QFETCH(bool, left);

    QWidget other;
    ProgressDialog dialog;
    dialog.setMode(Mode::Working);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // The wait runs the event loop, so it has to come before the action is queued; otherwise the
    // action would fire before the pause began. Focus and the switch to another window also need
    // the dialog to be active first.
    QTRY_VERIFY(dialog.isActiveWindow());

    // The zero timer fires once pauseOnProblem() processes events. The locals captured by
    // reference are still alive then, because the call has not returned.
    QTimer::singleShot(0, &dialog, [&] {
        if (action == QLatin1String("continue"))
            dialog.continueButton()->click();
        else if (action == QLatin1String("cancel"))
            dialog.cancelButton()->click();
        else if (action == QLatin1String("escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else if (action.endsWith(QLatin1String("enter"))) {
            // Typed as the user types: to whatever has the focus.
            if (action.startsWith(QLatin1String("tab")))
                dialog.cancelButton()->setFocus();
            // keyClick needs a real widget, and there is no focus widget unless one of the
            // program's windows is active. The plain "enter" row moves no focus, so it passes only
            // if Continue already holds it.
            QVERIFY(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (action == QLatin1String("switch")) {
            other.show();
            QApplication::setActiveWindow(&other);
        } else
            dialog.close();
    });
    QCOMPARE(dialog.pauseOnProblem(QStringLiteral("No member free for Late on Sunday")), answer);
    QCOMPARE(dialog.isVisible(), stillShown);
    // Leaving is a Cancel nobody saw happen; the caller says so.
    QCOMPARE(dialog.cancelledByLeaving(), left);
    // An exact match: the problem's text is in the details once, with nothing before or after it.
    QCOMPARE(dialog.detailsBox()->toPlainText(),
             QStringLiteral("No member free for Late on Sunday"));
    // After Continue the window is back as the "0 working" row describes it, ready for the
    // operation to go on.
    if (answer == Answer::Continue) {
        QCOMPARE(dialog.statusText(), QStringLiteral("Processing..."));
        QVERIFY(!dialog.continueButton()->isEnabled());
    }
}

void ProgressDialogTest::finishWaitsForFinishedUnlessAskedToCloseItself_data()
{
    QTest::addColumn<bool>("closeItself");
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("waits for Finished") << false << false;
    QTest::newRow("Enter presses Finished") << false << true;
    QTest::newRow("closes itself") << true << false;
}

void ProgressDialogTest::finishWaitsForFinishedUnlessAskedToCloseItself()
{
    QFETCH(bool, closeItself);
    QFETCH(bool, byEnter);
    ProgressDialog dialog;
    dialog.closeWhenFinishedBox()->setChecked(closeItself);
    dialog.setMode(Mode::Working);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QTRY_VERIFY(dialog.isActiveWindow());

    QString pressed;
    // When the window closes itself, this timer is still pending as the test ends. Having the
    // dialog as its context drops it with the dialog, so the lambda never runs on dead locals.
    QTimer::singleShot(0, &dialog, [&] {
        // Read before the press, so it records the caption the user would see while finish()
        // waits.
        pressed = dialog.cancelButton()->text();
        // This is the keypad's Enter, a different key code from the Return used in the pause test,
        // and it goes to whichever widget finish() left focused.
        if (byEnter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        else
            dialog.cancelButton()->click();
    });
    dialog.finish();
    QVERIFY(!dialog.isVisible());
    // Closing itself, the run ended before the button could be pressed.
    QCOMPARE(pressed.isEmpty(), closeItself);
    if (!closeItself)
        QCOMPARE(pressed, QStringLiteral("&Finished"));
}

QTEST_MAIN(ProgressDialogTest)
#include "tst_progressdialog.moc"
