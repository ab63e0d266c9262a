// The sample ward "Ward 7" in a database of its own, and the command line run in-process against
// it at a fixed time: what the command-line tests start from.
#pragma once

#include "commands.h"

#include "app/clock.h"
#include "app/programpaths.h"
#include "data/database.h"
#include "data/table.h"
#include "testdatabase.h"
#include "testengine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>

namespace Velstrom::Testing {

struct CliResult
{
    int code = -1;
    QString out;
    QString err;
};

struct SampleWard
{
    QTemporaryDir dir;
    FixedClock clock{QDateTime(QDate(2027, 3, 3), QTime(9, 0))};
    QString data;
    ServerDatabase server;

    // The database goes into DATA under folder, or under a temporary folder of its own; on the
    // test server when the suite runs on PostgreSQL.
    explicit SampleWard(const QString& folder = QString())
    {
        data = QDir(folder.isEmpty() ? dir.path() : folder).filePath(QStringLiteral("DATA"));
        const QString templateFile = makeTemplateDatabase(data);
        if (!onServer()) {
            run({QStringLiteral("demo"), QStringLiteral("--database"), data});
            return;
        }
        const QString recipe =
            QStringLiteral("the sample ward added at %1 to the template file %2")
                .arg(clock.now().toString(Qt::ISODate), fileDigest(templateFile));
        data = serverDatabaseLike(recipe, [this, &templateFile](const QString& location) {
            fillFromTemplate(templateFile, location);
            const CliResult demo =
                run({QStringLiteral("demo"), QStringLiteral("--database"), location});
            if (demo.code != 0)
                qFatal("cannot add the sample ward: %s", qPrintable(demo.err));
        });
        server = ServerDatabase(data);
        QFile::remove(templateFile);
    }

    bool damageRotaRows() const { return Testing::damageRotaRows(Database::fileIn(data)); }

    CliResult run(const QStringList& arguments)
    {
        CliResult result;
        QTextStream out(&result.out);
        QTextStream err(&result.err);
        result.code = Cli::run(arguments, out, err, ProgramPaths::forDirectory(dir.path()), clock);
        return result;
    }
};

// A database made by `create` with the sample ward added by `demo`, and the command line run
// in-process against it, the database named on every command but `create`.
struct SampleDatabase
{
    QTemporaryDir dir;
    FixedClock clock{QDateTime(QDate(2026, 9, 14), QTime(9, 0))};
    QString db;
    ServerDatabase server;

    SampleDatabase()
    {
        const QString templateFile =
            makeTemplateDatabase(QDir(dir.path()).filePath(QStringLiteral("SAMPLEDATA")));
        if (!onServer()) {
            db = QDir(dir.path()).filePath(QStringLiteral("db"));
            createWithSample();
            return;
        }
        const QString recipe =
            QStringLiteral("create and the sample ward at %1 from the template file %2")
                .arg(clock.now().toString(Qt::ISODate), fileDigest(templateFile));
        db = serverDatabaseLike(recipe, [this](const QString& location) {
            db = location;
            createWithSample();
        });
        server = ServerDatabase(db);
    }
    void createWithSample()
    {
        const CliResult created = run({QStringLiteral("create"), db});
        const CliResult demo = run({QStringLiteral("demo")});
        if (created.code != 0 || demo.code != 0)
            qFatal("cannot make the sample database: %s%s", qPrintable(created.err),
                   qPrintable(demo.err));
    }
    CliResult run(QStringList arguments)
    {
        if (arguments.value(0) != QLatin1String("create"))
            arguments << QStringLiteral("--database") << db;
        CliResult result;
        QTextStream out(&result.out);
        QTextStream err(&result.err);
        result.code = Cli::run(arguments, out, err, ProgramPaths::forDirectory(dir.path()), clock);
        return result;
    }
    // Every row of every table.
    QByteArray fingerprint()
    {
        Database database;
        if (!database.open(Database::fileIn(db)))
            qFatal("cannot open the database");
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const TableDef& table : Schema::tables())
            for (const Record& row : Table(database, table).select(Selection()))
                for (const QVariant& value : row.storageValues())
                    hash.addData(value.toString().toUtf8() + '\x1f');
        return hash.result();
    }
    QJsonArray json(const QStringList& arguments)
    {
        return QJsonDocument::fromJson(
                   run(arguments + QStringList{QStringLiteral("--json")}).out.toUtf8())
            .array();
    }
};

// The row of a JSON listing whose field holds the name.
inline QJsonObject named(const QJsonArray& rows, const QString& field, const QString& name)
{
    for (const QJsonValue& row : rows)
        if (row.toObject().value(field).toString() == name)
            return row.toObject();
    return {};
}

} // namespace Velstrom::Testing
