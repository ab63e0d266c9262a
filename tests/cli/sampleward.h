// The sample ward "Ward 7" in a database of its own, and the command line run in-process against
// it at a fixed time: what the command-line tests start from.
#pragma once

#include "commands.h"

#include "app/clock.h"
#include "app/programpaths.h"
#include "testdatabase.h"

#include <QDir>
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

    // The database goes into DATA under folder, or under a temporary folder of its own.
    explicit SampleWard(const QString& folder = QString())
    {
        data = QDir(folder.isEmpty() ? dir.path() : folder).filePath(QStringLiteral("DATA"));
        makeTemplateDatabase(data);
        run({QStringLiteral("demo"), QStringLiteral("--database"), data});
    }

    CliResult run(const QStringList& arguments)
    {
        CliResult result;
        QTextStream out(&result.out);
        QTextStream err(&result.err);
        result.code = Cli::run(arguments, out, err, ProgramPaths::forDirectory(dir.path()), clock);
        return result;
    }
};

} // namespace Velstrom::Testing
