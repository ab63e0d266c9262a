#pragma once

#include <QChar>
#include <QString>

namespace Velstrom {

// Process-wide start-up state shared by every part of the program.
struct StartupState
{
    QString databaseDirectory; // empty while no database was found
    bool newDatabaseCreated = false;
    bool tutorialOfferDone = false;
    QString forceFlushBuffers = QStringLiteral("0");
    QString displayAppOptions = QStringLiteral("1");
    QString defaultDepartmentFlag;
    QString colorStyle = QStringLiteral("FONT");
    QChar dateOrder = QLatin1Char('D');
    int weekStartDay = 1;
    bool dataChanged = false;
    bool bulkOperationRunning = false;
    QString logFileName;
    int logSizeLimitKB = 20;
};

// The splash window's status line; the command line and tests may ignore it.
class StatusSink
{
public:
    virtual ~StatusSink() = default;
    virtual void setStatus(const QString& text) = 0;
};

} // namespace Velstrom
