/*
 * Paints and times a frameless window that serves start-up and the About box alike. showSplash()
 * places it, starts the clock and paints at once; setStatus() repaints while start-up is busy;
 * finishAfter() measures from that clock and waits out the rest. A click, a key or the end of the
 * wait all go through hide(), and hideEvent() turns that into the hidden() signal that ends a wait
 * early.
 */
#include "splashwindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace Velstrom {

namespace {

constexpr int kColumns = 7;
constexpr int kRows = 6;

} // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("SplashWindow"));
    setWindowTitle(QStringLiteral("Velstrom"));
    setFixedSize(480, 300);

    auto* name = new QLabel(QStringLiteral("Velstrom"), this);
    QFont nameFont = name->font();
    nameFont.setPointSize(28);
    nameFont.setBold(true);
    name->setFont(nameFont);
    auto* version = new QLabel(tr("Version %1").arg(QStringLiteral("2.13")), this);
    QFont versionFont = version->font();
    versionFont.setPointSize(11);
    version->setFont(versionFont);
    m_status->setObjectName(QStringLiteral("SplashStatus"));
    for (QLabel* label : {name, version, m_status})
        label->setStyleSheet(QStringLiteral("color: white; background: transparent"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->addStretch(1);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addStretch(2);
    layout->addWidget(m_status);
}

void SplashWindow::setStatus(const QString& text)
{
    m_status->setText(text);
    // repaint() draws immediately, where update() would wait for an event loop that may not be
    // running during start-up. A hidden window just keeps the text for later.
    if (isVisible())
        repaint();
}

QString SplashWindow::status() const
{
    return m_status->text();
}

void SplashWindow::showSplash()
{
    // Subtracting the window's own centre from the screen's puts the two centres together; without
    // a screen the window stays where it is.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    raise();
    m_shown.start();
    repaint();
}

void SplashWindow::finishAfter(int milliseconds)
{
    if (isVisible() && m_shown.isValid()) {
        // Time already spent counts towards the total: asked for 3000 ms with 1200 ms gone, it
        // waits 1800 ms more. Zero or less means no wait.
        const qint64 left = milliseconds - m_shown.elapsed();
        if (left > 0) {
            QEventLoop loop;
            // Whichever comes first, the timer or hidden(), ends the loop. The loop is the
            // receiver of both, so a timer still running when it is destroyed calls nothing.
            QTimer::singleShot(int(left), &loop, &QEventLoop::quit);
            connect(this, &SplashWindow::hidden, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
    hide();
    m_status->clear();
}

void SplashWindow::showAbout()
{
    m_status->clear();
    showSplash();
    activateWindow();
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    // The picture is a rota week drawn small: bands of shifts over a deep blue.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, width(), height());
    background.setColorAt(0, QColor(22, 52, 96));
    background.setColorAt(1, QColor(10, 26, 52));
    painter.fillRect(rect(), background);
    const QColor shifts[] = {QColor(92, 160, 220), QColor(240, 176, 64), QColor(120, 196, 120),
                             QColor(214, 96, 96)};
    // At 480 by 300 a cell is 34 by 25 pixels and the grid starts at (224, 24). The last column
    // begins at 428 and, less the gap of 4, is 30 wide, so it ends inside the window.
    const int cellWidth = width() / 2 / kColumns;
    const int cellHeight = height() / 2 / kRows;
    const QPoint origin(width() / 2 - 16, 24);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // Fixed arithmetic gives the same pattern at every repaint. Row 2, column 3 makes 6 +
            // 6 + 1 = 13, so colour 1, and as 2 + 3 divides by 5 it is drawn faint.
            QColor colour = shifts[(row * 3 + column * 2 + row / 2) % 4];
            colour.setAlpha((row + column) % 5 == 0 ? 40 : 150);
            painter.setBrush(colour);
            painter.setPen(Qt::NoPen);
            painter.drawRoundedRect(QRect(origin.x() + column * cellWidth,
                                          origin.y() + row * cellHeight, cellWidth - 4,
                                          cellHeight - 4),
                                    3, 3);
        }
    }
}

void SplashWindow::mousePressEvent(QMouseEvent*)
{
    hide();
}

void SplashWindow::keyPressEvent(QKeyEvent*)
{
    hide();
}

void SplashWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    emit hidden();
}

} // namespace Velstrom
