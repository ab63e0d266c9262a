/*
 * Tries to reach a listener on the name before listening on it, so claim() has to run before
 * anything relies on this being the first copy. A later copy connects, writes the raise request
 * and gets false. In the first copy, each incoming connection is read and a request in it becomes
 * activationRequested().
 */
#include "singleinstance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace Velstrom {

namespace {

constexpr int kAnswerTimeoutMs = 2000;
const char kRaise[] = "raise\n";

} // namespace

QString SingleInstance::defaultName()
{
    return QStringLiteral("Velstrom-%1").arg(::getuid());
}

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent), m_name(name)
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim()
{
    if (askRunningCopy())
        return false;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name)) {
        // Nobody answered on the name, so what holds it is left over from a copy that ended
        // without cleaning up.
        QLocalServer::removeServer(m_name);
        if (!m_server->listen(m_name)) {
            // Running unguarded beats not running at all.
            qWarning("Velstrom: cannot listen on %s: %s", qPrintable(m_name),
                     qPrintable(m_server->errorString()));
            return true;
        }
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

bool SingleInstance::askRunningCopy()
{
    QLocalSocket socket;
    // An ended copy can leave its name behind, so only a connection that succeeds within two
    // seconds counts as a running copy.
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kAnswerTimeoutMs))
        return false;
    socket.write(kRaise);
    // The request is pushed out here because the socket is local to this method and no event loop
    // has to be running.
    socket.waitForBytesWritten(kAnswerTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::acceptConnections()
{
    // One newConnection signal may stand for several waiting sockets, so the queue is emptied
    // until it gives null.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        auto read = [this, socket] {
            if (socket->readAll().contains("raise"))
                emit activationRequested();
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        connect(socket, &QLocalSocket::disconnected, this, [socket, read] {
            read();
            socket->deleteLater();
        });
        // Data that came before readyRead was connected would raise no further signal, so it is
        // read at once.
        if (socket->bytesAvailable() > 0)
            read();
    }
}

} // namespace Velstrom
