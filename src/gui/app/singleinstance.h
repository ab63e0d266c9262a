#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace Velstrom {

// One copy of the program per user session. The first copy listens on a local socket; a later
// copy finds it there, asks it to come to the front and ends.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // The socket name: the program's name and the user's, so that users of one machine do not
    // stop each other.
    static QString defaultName();

    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the first copy (it now listens). False when another copy answered; that
    // copy has been asked to come to the front.
    bool claim();

signals:
    void activationRequested();

private:
    bool askRunningCopy();
    void acceptConnections();

    QString m_name;
    QLocalServer* m_server = nullptr;
};

} // namespace Velstrom
