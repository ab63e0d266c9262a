// The desktop program's questions as message boxes: the answer a plain Enter gives, "Don't ask
// again" where a question offers it, and no action notice left over a box.
#include "app/messageboxprompter.h"

#include "app/actionnotice.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Velstrom;

namespace {

// Runs on the box as soon as it is up, then presses Enter on it.
void onTheBox(const std::function<void(QMessageBox*)>& look, bool tick = false)
{
    QTimer::singleShot(0, [look, tick] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        look(box);
        if (tick && box->checkBox())
            box->checkBox()->setChecked(true);
        QTest::keyClick(box, Qt::Key_Return);
    });
}

} // namespace

class MessageBoxPrompterTest : public QObject
{
    Q_OBJECT

private slots:
    void enterGivesThePreferredAnswer_data();
    void enterGivesThePreferredAnswer();
    void dontAskAgainSilencesAYes();
    void noNoticeOverABox();
};

void MessageBoxPrompterTest::enterGivesThePreferredAnswer_data()
{
    QTest::addColumn<Prompter::Answer>("preferred");
    QTest::newRow("yes") << Prompter::Answer::Yes;
    QTest::newRow("no") << Prompter::Answer::No;
}

void MessageBoxPrompterTest::enterGivesThePreferredAnswer()
{
    QFETCH(Prompter::Answer, preferred);
    MessageBoxPrompter prompter;
    bool offered = true;
    onTheBox([&](QMessageBox* box) { offered = box->checkBox() != nullptr; });
    Prompter::Question question;
    question.text = QStringLiteral("Delete all Staff and Shifts from this weeks Rota?");
    question.preferred = preferred;
    QCOMPARE(prompter.ask(question), preferred);
    QVERIFY(!offered); // only a question with a name to keep it under offers "Don't ask again"
}

void MessageBoxPrompterTest::dontAskAgainSilencesAYes()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("state.ini")), QSettings::IniFormat);
    SilencedInSettings silenced(settings);
    MessageBoxPrompter prompter;
    prompter.setSilencedQuestions(&silenced);
    Prompter::Question question;
    question.text = QStringLiteral("Clear the week?");
    question.silenceKey = QStringLiteral("ClearWeekAllocations");

    // Ticked with a No: asked again next time.
    int shown = 0;
    question.preferred = Prompter::Answer::No;
    onTheBox([&](QMessageBox* box) { shown += box->checkBox() ? 1 : 0; }, true);
    QCOMPARE(prompter.ask(question), Prompter::Answer::No);
    QVERIFY(!silenced.isSilenced(question.silenceKey));

    // Ticked with a Yes: answered Yes from then on, in this run and the next.
    question.preferred = Prompter::Answer::Yes;
    onTheBox([&](QMessageBox* box) { shown += box->checkBox() ? 1 : 0; }, true);
    QCOMPARE(prompter.ask(question), Prompter::Answer::Yes);
    QTimer unexpected; // a box that should not be there counts and goes
    unexpected.setSingleShot(true);
    connect(&unexpected, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++shown;
            box->reject();
        }
    });
    unexpected.start(0);
    QCOMPARE(prompter.ask(question), Prompter::Answer::Yes);
    unexpected.stop();
    QCOMPARE(shown, 2);
    settings.sync();
    QSettings again(dir.filePath(QStringLiteral("state.ini")), QSettings::IniFormat);
    QVERIFY(SilencedInSettings(again).isSilenced(question.silenceKey));
}

// "Updating Rota..." is up while Add Staff works; a message it gives comes over no notice.
void MessageBoxPrompterTest::noNoticeOverABox()
{
    RecordingActionNotice notice;
    MessageBoxPrompter prompter;
    prompter.setActionNotice(&notice);
    for (int kind = 0; kind < 2; ++kind) {
        ActionNoticeScope updating(notice, QStringLiteral("Updating Rota..."));
        bool noticeShown = true;
        onTheBox([&](QMessageBox*) { noticeShown = notice.isShown(); });
        if (kind == 0)
            prompter.inform(QStringLiteral("No staff to add."));
        else
            prompter.ask(QStringLiteral("Add them anyway?"));
        QVERIFY(!noticeShown);
    }
}

QTEST_MAIN(MessageBoxPrompterTest)
#include "tst_messageboxprompter.moc"
