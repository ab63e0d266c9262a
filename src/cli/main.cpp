#include "commands.h"

#include "app/clock.h"
#include "app/programpaths.h"

#ifdef VELSTROM_PAINTS_PAGES
#include <QGuiApplication>
#else
#include "invocation.h"

#include <QCoreApplication>
#include <QDir>

#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

#include <memory>

#ifndef VELSTROM_PAINTS_PAGES
namespace Velstrom::Cli {

namespace {

// The program that prints: velstrom-print beside this one.
QString printingProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velstrom-print"));
}

// Runs the print command in velstrom-print, in place of this process: the same arguments, the
// same standard streams, its exit code ours. Returns only when it cannot be started.
int handOverToPrinting(char* argv[])
{
    const QByteArray program = QFile::encodeName(printingProgram());
    argv[0] = const_cast<char*>(program.constData());
    ::execv(program.constData(), argv);
    QTextStream err(stderr);
    return failure(err, QStringLiteral("Cannot start %1: %2")
                            .arg(printingProgram(), QString::fromLocal8Bit(std::strerror(errno))));
}

// main hands every print command over before it runs, so these are never reached here.
int notHere(Invocation& call)
{
    return failure(call.err, QStringLiteral("printing runs in %1").arg(printingProgram()));
}

} // namespace

int rotaPrintCommand(Invocation& call, RotaWeek&)
{
    return notHere(call);
}

int plannerPrintCommand(Invocation& call, YearPlanner&)
{
    return notHere(call);
}

} // namespace Velstrom::Cli
#endif

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    std::unique_ptr<QCoreApplication> app;
#ifdef VELSTROM_PAINTS_PAGES
    // Printing lays pages out with fonts, which takes a graphical application; one that never
    // shows a window, so no display is needed. Every other command starts without it.
    if (Velstrom::Cli::paintsPages(arguments)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
#else
    app = std::make_unique<QCoreApplication>(argc, argv);
    if (Velstrom::Cli::paintsPages(arguments))
        return Velstrom::Cli::handOverToPrinting(argv);
#endif
    QCoreApplication::setOrganizationName(QStringLiteral("Quenbrook"));
    QCoreApplication::setApplicationName(QStringLiteral("Velstrom"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const Velstrom::Clock clock;
    const auto paths =
        Velstrom::ProgramPaths::forExecutable(QCoreApplication::applicationDirPath());
    return Velstrom::Cli::run(QCoreApplication::arguments().mid(1), out, err, paths, clock);
}
