#include "commands.h"

#include "app/clock.h"
#include "app/programpaths.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quenbrook"));
    QCoreApplication::setApplicationName(QStringLiteral("Velstrom"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const Velstrom::Clock clock;
    const auto paths =
        Velstrom::ProgramPaths::forExecutable(QCoreApplication::applicationDirPath());
    return Velstrom::Cli::run(app.arguments().mid(1), out, err, paths, clock);
}
