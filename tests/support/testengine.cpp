#include "testengine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace Velstrom::Testing {

namespace {

QString stateFile(const QString& name)
{
    return QDir(qEnvironmentVariable("VELSTROM_TEST_POSTGRES")).filePath(name);
}

QString readLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

} // namespace

bool onServer()
{
    return !qEnvironmentVariable("VELSTROM_TEST_POSTGRES").isEmpty();
}

QString serverSocket()
{
    const QString socket = readLine(stateFile(QStringLiteral("socket")));
    if (socket.isEmpty()) {
        const QString why = readLine(stateFile(QStringLiteral("failure")));
        qFatal("the PostgreSQL test server is not running: %s",
               qPrintable(why.isEmpty() ? QStringLiteral("it was never started (run the suite "
                                                         "through ctest, which starts it)")
                                        : why));
    }
    return socket;
}

QString freshServerDatabase()
{
    static int made = 0;
    const QString name = QStringLiteral("velstrom_%1_%2_%3")
                             .arg(QCoreApplication::applicationName().isEmpty()
                                      ? QStringLiteral("test")
                                      : QCoreApplication::applicationName().toLower())
                             .arg(QCoreApplication::applicationPid())
                             .arg(++made);
    const QString connection = QStringLiteral("velstrom-test-server");
    QString error;
    {
        QSqlDatabase admin = QSqlDatabase::contains(connection)
                                 ? QSqlDatabase::database(connection)
                                 : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        if (!admin.isOpen()) {
            admin.setHostName(serverSocket());
            admin.setDatabaseName(QStringLiteral("postgres"));
            if (!admin.open())
                error = admin.lastError().text();
        }
        if (error.isEmpty()) {
            QSqlQuery query(admin);
            // The name is made here of letters, digits and underscores only.
            if (!query.exec(QStringLiteral("CREATE DATABASE %1").arg(name)))
                error = query.lastError().text();
        }
    }
    if (!error.isEmpty())
        qFatal("cannot make a database on the PostgreSQL test server: %s", qPrintable(error));
    return QStringLiteral("postgresql:///%1?host=%2").arg(name, serverSocket());
}

void pointSettingsAt(const QString& directory, const QString& location)
{
    QFile file(QDir(directory).filePath(QStringLiteral("Velstrom.Ini")));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QStringLiteral("[Default]\r\nDatabaseLocation=%1\r\n").arg(location).toUtf8()) <
            0)
        qFatal("cannot write the settings file in %s", qPrintable(directory));
}

} // namespace Velstrom::Testing
