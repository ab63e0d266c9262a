#include "app/actionbox.h"
#include "app/appicons.h"
#include "app/framewindow.h"
#include "app/messageboxprompter.h"
#include "app/progressdialog.h"
#include "app/printservice.h"
#include "app/singleinstance.h"
#include "app/splashwindow.h"
#include "config/configurationwindow.h"
#include "planner/yearplannerwindow.h"
#include "rota/rotawindow.h"

#include "app/appcontext.h"
#include "app/databaseupgrade.h"
#include "app/startup.h"
#include "data/formats.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quenbrook"));
    QApplication::setApplicationName(QStringLiteral("Velstrom"));
    // No display name: the window system would append it to titles that hold it already
    // ("Velstrom - [Weekly Rota - Ward 7] — Velstrom").
    QApplication::setDesktopFileName(QStringLiteral("velstrom"));
    QApplication::setWindowIcon(Velstrom::AppIcons::application());

    Velstrom::SingleInstance instance(Velstrom::SingleInstance::defaultName());
    if (!instance.claim())
        return 0; // the running copy has been asked to come forward

    Velstrom::SplashWindow splash;
    splash.showSplash();
    splash.setStatus(Velstrom::SplashWindow::tr("Loading..."));

    Velstrom::MessageBoxPrompter prompter;
    prompter.setSplash(&splash);
    const Velstrom::Clock clock;
    const Velstrom::Formats::ClockScope today(clock);
    Velstrom::AppContext app(
        Velstrom::ProgramPaths::forExecutable(QApplication::applicationDirPath()), prompter, clock);
    app.status = &splash;
    // Window places live in the user's own settings, never beside the program.
    QSettings windowState(QSettings::IniFormat, QSettings::UserScope,
                          QApplication::organizationName(), QApplication::applicationName());

    // "Don't ask again" on a question is kept there too.
    Velstrom::SilencedInSettings silenced(windowState);
    prompter.setSilencedQuestions(&silenced);

    Velstrom::FrameWindow frame(app, windowState);
    if (!Velstrom::startDatabase(app, QString(), frame.progressDialog()))
        return 1;
    frame.createSharedWindows();
    prompter.setParent(&frame);
    prompter.setActionNotice(frame.actionBox());
    // The start-up benchmark times the work, not the splash's two seconds on screen.
    const bool exitWhenShown = qEnvironmentVariableIsSet("VELSTROM_EXIT_WHEN_SHOWN");
    if (!exitWhenShown)
        frame.setSplash(&splash);
    Velstrom::FrameWindow::Openers openers;
    openers.rota = [&frame](const QString& department) {
        Velstrom::RotaWindow::open(frame, department);
    };
    openers.printSetup = [&frame] { frame.printService()->setup(&frame); };
    openers.configuration = [&frame] { Velstrom::ConfigurationWindow::open(frame); };
    openers.yearPlanner = [&frame](const QString& department, const QString& owner, int year) {
        Velstrom::YearPlannerWindow::open(frame, department, owner, year);
    };
    frame.setOpeners(openers);
    QObject::connect(&instance, &Velstrom::SingleInstance::activationRequested, &frame,
                     &Velstrom::FrameWindow::bringFrameToFront);
    // The version check and its upgrades, before the desktop comes back.
    const auto arguments =
        Velstrom::DatabaseUpgrade::Arguments::from(QApplication::arguments().mid(1));
    if (!Velstrom::DatabaseUpgrade(app, app.paths.dataDirectory(), frame.progressDialog())
             .checkDatabaseVersion(arguments))
        return 1;
    frame.start();
    // For the start-up benchmark: end as soon as the first screen has been drawn.
    if (exitWhenShown) {
        QApplication::processEvents();
        frame.repaint();
        app.status = nullptr;
        return 0;
    }
    const int result = application.exec();
    app.status = nullptr;
    return result;
}
