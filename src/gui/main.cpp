#include "app/framewindow.h"
#include "app/messageboxprompter.h"

#include "app/appcontext.h"
#include "app/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quenbrook"));
    QApplication::setApplicationName(QStringLiteral("Velstrom"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velstrom"));

    Velstrom::MessageBoxPrompter prompter;
    const Velstrom::Clock clock;
    Velstrom::AppContext app(
        Velstrom::ProgramPaths::forExecutable(QApplication::applicationDirPath()), prompter, clock);
    if (!Velstrom::startDatabase(app))
        return 1;
    Velstrom::FrameWindow frame(app);
    prompter.setParent(&frame);
    frame.show();
    return application.exec();
}
