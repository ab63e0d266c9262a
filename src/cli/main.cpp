#include "commands.h"

#include "app/clock.h"
#include "app/programpaths.h"

#include <QGuiApplication>

#include <memory>

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Printing lays pages out with fonts, which takes a graphical application; one that never
    // shows a window, so no display is needed. Every other command starts without it.
    std::unique_ptr<QCoreApplication> app;
    if (Velstrom::Cli::paintsPages(arguments)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Quenbrook"));
    QCoreApplication::setApplicationName(QStringLiteral("Velstrom"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const Velstrom::Clock clock;
    const auto paths =
        Velstrom::ProgramPaths::forExecutable(QCoreApplication::applicationDirPath());
    return Velstrom::Cli::run(QCoreApplication::arguments().mid(1), out, err, paths, clock);
}
