#include "framewindow.h"

#include "app/appcontext.h"
#include "app/startup.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

namespace Velstrom {

FrameWindow::FrameWindow(AppContext& app, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_databaseLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("FrameWindow"));
    setWindowTitle(QStringLiteral("Velstrom"));
    setCentralWidget(new QMdiArea(this));
    m_databaseLabel->setText(QDir::toNativeSeparators(app.state.databaseDirectory));
    statusBar()->addPermanentWidget(m_databaseLabel);
    resize(1024, 700);
}

QString FrameWindow::databaseStatusText() const
{
    return m_databaseLabel->text();
}

void FrameWindow::closeEvent(QCloseEvent* event)
{
    shutdownDatabase(m_app);
    event->accept();
}

} // namespace Velstrom
