#include "actionbox.h"

#include "app/applyterms.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

namespace Velstrom {

ActionBox::ActionBox(QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus),
      m_label(new QLabel(tr("Printing..."), this))
{
    setObjectName(QStringLiteral("ActionBox"));
    // The box only tells: the keys stay with the window the user works in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    exemptFromTerms(m_label); // its texts are made with the words already
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    QFont font = m_label->font();
    font.setBold(true);
    m_label->setFont(font);
    m_label->setAlignment(Qt::AlignCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 14, 24, 14);
    layout->addWidget(m_label);
}

void ActionBox::showAction(const QString& text)
{
    m_label->setText(text);
    adjustSize();
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    // The operation that follows holds the user-interface thread, so the box must be drawn now.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ActionBox::hideAction()
{
    hide();
}

void ActionBox::setVisible(bool visible)
{
    // A window system may activate the box all the same; the keys then go back as it goes.
    m_keysBack.setVisible(this, visible, [this](bool shown) { QFrame::setVisible(shown); });
}

QString ActionBox::text() const
{
    return m_label->text();
}

} // namespace Velstrom
