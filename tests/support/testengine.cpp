#include "testengine.h"

#include <QCoreApplication>
#include <QCryptographicHash>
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

namespace {

// The test program's connection to the server's own database, for making and copying databases.
QSqlDatabase adminConnection()
{
    const QString connection = QStringLiteral("velstrom-test-server");
    QSqlDatabase admin = QSqlDatabase::contains(connection)
                             ? QSqlDatabase::database(connection)
                             : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    if (!admin.isOpen()) {
        admin.setHostName(serverSocket());
        admin.setDatabaseName(QStringLiteral("postgres"));
        if (!admin.open())
            qFatal("cannot connect to the PostgreSQL test server: %s",
                   qPrintable(admin.lastError().text()));
    }
    return admin;
}

// Runs a statement on the server's own database; database names in it are made here of letters,
// digits and underscores only.
void administer(const QString& sql)
{
    QSqlQuery query(adminConnection());
    if (!query.exec(sql))
        qFatal("the PostgreSQL test server refused \"%s\": %s", qPrintable(sql),
               qPrintable(query.lastError().text()));
}

QString locationOf(const QString& databaseName)
{
    return QStringLiteral("postgresql:///%1?host=%2").arg(databaseName, serverSocket());
}

// The databases this program made and has not dropped yet.
QStringList& madeHere()
{
    static QStringList made;
    return made;
}

void drop(const QString& name)
{
    administer(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    madeHere().removeAll(name);
}

// Runs when the program's application object goes, after the test object and its connections.
void dropWhatIsLeft()
{
    const QStringList left = madeHere();
    for (const QString& name : left)
        drop(name);
}

QString newDatabaseName()
{
    static int made = 0;
    if (made == 0)
        qAddPostRoutine(dropWhatIsLeft);
    const QString name = QStringLiteral("velstrom_%1_%2_%3")
                             .arg(QCoreApplication::applicationName().isEmpty()
                                      ? QStringLiteral("test")
                                      : QCoreApplication::applicationName().toLower())
                             .arg(QCoreApplication::applicationPid())
                             .arg(++made);
    madeHere().append(name);
    return name;
}

} // namespace

QString freshServerDatabase()
{
    const QString name = newDatabaseName();
    administer(QStringLiteral("CREATE DATABASE %1").arg(name));
    return locationOf(name);
}

QString serverDatabaseLike(const QString& recipe,
                           const std::function<void(const QString& location)>& make)
{
    const QString model =
        QStringLiteral("velstrom_like_") +
        QString::fromLatin1(
            QCryptographicHash::hash(recipe.toUtf8(), QCryptographicHash::Sha1).toHex().left(20));
    // Every program of the run may ask for the same recipe at once: one makes it, the others wait.
    // A model half made by a program that stopped is made again.
    administer(QStringLiteral("SELECT pg_advisory_lock(hashtext('%1'))").arg(model));
    QSqlQuery query(adminConnection());
    if (!query.exec(
            QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(model)) ||
        !query.next())
        qFatal("cannot list the databases of the PostgreSQL test server: %s",
               qPrintable(query.lastError().text()));
    if (query.value(0).toInt() == 0) {
        const QString part = model + QStringLiteral("_part");
        administer(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(part));
        administer(QStringLiteral("CREATE DATABASE %1").arg(part));
        make(locationOf(part));
        // Fails while anything is still connected to it, which a copy would fail on as well.
        administer(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(part, model));
    }
    const QString name = newDatabaseName();
    administer(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, model));
    administer(QStringLiteral("SELECT pg_advisory_unlock(hashtext('%1'))").arg(model));
    return locationOf(name);
}

void dropServerDatabase(const QString& location)
{
    // postgresql:///NAME?host=SOCKET, as locationOf() writes it.
    const QString name = location.section(QLatin1Char('/'), 3).section(QLatin1Char('?'), 0, 0);
    if (madeHere().contains(name))
        drop(name);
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
