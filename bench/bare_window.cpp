// The yardstick of desktop start-up: the least a Qt desktop program does to put a main window on
// the screen, drawn once, then it ends. bench_desktop runs it beside velstrom.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.setCentralWidget(new QLabel(QStringLiteral("Ready")));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(1024, 768);
    window.show();
    QApplication::processEvents();
    window.repaint();
    return 0;
}
