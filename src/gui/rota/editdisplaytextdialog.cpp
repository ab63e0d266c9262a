/*
 * Edits one or two short texts in line edits and lets a range be typed straight through both.
 * prepare() must run before each showing, since it sets the texts, the limits and the two flags
 * that steer eventFilter(). The filter sees the keys and focus changes of both boxes before they
 * do, and the texts are read back afterwards through firstText() and secondText().
 */
#include "editdisplaytextdialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Velstrom {

EditDisplayTextDialog::EditDisplayTextDialog(QSettings& settings, QWidget* parent)
    : AutoSaveDialog(settings, QStringLiteral("ChangeDay"), parent), m_caption(new QLabel(this)),
      m_first(new QLineEdit(this)), m_dash(new QLabel(QStringLiteral("-"), this)),
      m_second(new QLineEdit(this))
{
    setObjectName(QStringLiteral("EditDisplayTextDialog"));
    setWindowTitle(tr("Edit Display Text"));
    m_first->setObjectName(QStringLiteral("firstBox"));
    m_second->setObjectName(QStringLiteral("secondBox"));
    m_first->installEventFilter(this);
    m_second->installEventFilter(this);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(m_first, 1);
    boxes->addWidget(m_dash);
    boxes->addWidget(m_second, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter closes with OK from either box.
    connect(m_first, &QLineEdit::returnPressed, this, &QDialog::accept);
    connect(m_second, &QLineEdit::returnPressed, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_caption);
    layout->addLayout(boxes);
    layout->addWidget(buttons);
    setMinimumWidth(320);
}

void EditDisplayTextDialog::prepare(const QString& caption, bool twoBoxes, int width,
                                    const QString& first, const QString& second,
                                    const QString& typed)
{
    m_caption->setText(caption);
    // The limits go first: setText() cuts a text to the limit in force, so a smaller width from an
    // earlier call would shorten the new texts.
    m_first->setMaxLength(width);
    m_second->setMaxLength(width);
    m_first->setText(first);
    // With one box the hidden second one is emptied, so secondText() can't return a text left from
    // an earlier cell.
    m_second->setText(twoBoxes ? second : QString());
    m_dash->setVisible(twoBoxes);
    m_second->setVisible(twoBoxes);
    // A space counts as no typed character. With "07:15" in the cell, typing "8" leaves "8" with
    // the cursor after it, while a space or nothing shows "07:15" fully selected, ready to be
    // replaced.
    m_keepTyped = !typed.isEmpty() && typed != QLatin1String(" ");
    m_skipLeadingSpace = false;
    if (m_keepTyped) {
        m_first->setText(typed);
        m_first->end(false);
    } else {
        m_first->selectAll();
    }
    m_first->setFocus();
}

bool EditDisplayTextDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A range typed in one go, "07:15 - 15:45": the dash between the boxes stands for the
    // typed one, so it moves on to the second box, and the spaces around it are dropped.
    if (event->type() == QEvent::KeyPress && m_second->isVisible()) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (watched == m_first && text == QLatin1String("-")) {
            m_keepTyped = false;
            // For "07:15 - 15:45" the box holds "07:15 " when the dash arrives, so trimming leaves
            // "07:15". Returning true keeps the dash itself out of the text.
            m_first->setText(m_first->text().trimmed());
            m_second->setFocus(Qt::TabFocusReason);
            m_second->selectAll();
            m_skipLeadingSpace = true;
            return true;
        }
        if (watched == m_second && m_skipLeadingSpace) {
            if (text == QLatin1String(" "))
                return true;
            // The first key other than a space ends the skipping, so spaces typed later within the
            // second text are kept.
            m_skipLeadingSpace = false;
        }
    }
    if (watched == m_first && m_keepTyped) {
        if (event->type() == QEvent::FocusIn) {
            // The box takes its focus first; then the typed character is kept unselected, so
            // the next key goes after it instead of over it.
            m_first->removeEventFilter(this);
            QCoreApplication::sendEvent(m_first, event);
            m_first->installEventFilter(this);
            m_first->deselect();
            m_first->end(false);
            return true;
        }
        // Once the user types or clicks in the box, later focus changes select text in the usual
        // way.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
            m_keepTyped = false;
    }
    return AutoSaveDialog::eventFilter(watched, event);
}

QString EditDisplayTextDialog::firstText() const
{
    return m_first->text();
}

QString EditDisplayTextDialog::secondText() const
{
    return m_second->text();
}

} // namespace Velstrom
