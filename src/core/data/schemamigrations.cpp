#include "schemamigrations.h"

#include "database.h"
#include "schema.h"
#include "serverengine.h"
#include "templateoptions.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

#include <optional>

namespace Velstrom::SchemaMigrations {

namespace {

// Layout 1: the tables, fields and orders as first declared. A file without a version (made
// before versions were kept, or by another program) gets whatever of them it lacks.
bool addDeclaredParts(Database& db)
{
    return db.addMissingSchemaParts();
}

// Moves whenever another connection has committed to the file. A server counts its commits in
// the store table; a statement it does not know would end the step's transaction there.
qint64 dataVersion(Database& db)
{
    QSqlQuery query(db.connection());
    if (!query.exec(onServer(db) ? ServerEngine::commitCountQuery()
                                 : QStringLiteral("PRAGMA data_version")) ||
        !query.next())
        return -1;
    return query.value(0).toLongLong();
}

} // namespace

const QList<Step>& steps()
{
    static const QList<Step> all = {
        {1, QStringLiteral("every table, field and order of the first layout"), addDeclaredParts},
    };
    return all;
}

int layoutVersion(Database& db)
{
    return Velstrom::layoutVersion(db);
}

int fileLayoutVersion(const QString& databaseFile)
{
    Database db;
    OpenOptions options;
    options.readOnly = true;
    if (!db.open(databaseFile, options))
        return -1;
    return Velstrom::layoutVersion(db);
}

QString backupName(const QString& databaseFile, int version)
{
    const QString base = databaseFile + QStringLiteral(".v%1").arg(version);
    QString candidate = base + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = base + QStringLiteral(".%1.bak").arg(n);
    return candidate;
}

bool backUp(Database& db, const QString& targetFile, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    sqlite3* source = db.sqliteHandle();
    if (!source)
        return fail(QStringLiteral("the database cannot be copied by this storage"));
    const QString partial = targetFile + QStringLiteral(".part");
    QFile::remove(partial);
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(partial).constData(), &target,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
        if (backup) {
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
        } else {
            rc = sqlite3_errcode(target);
        }
    }
    const QString why = QString::fromUtf8(target ? sqlite3_errmsg(target) : sqlite3_errstr(rc));
    sqlite3_close(target);
    if (rc != SQLITE_OK) {
        QFile::remove(partial);
        return fail(QStringLiteral("the backup copy %1 could not be written: %2")
                        .arg(QFileInfo(targetFile).fileName(), why));
    }
    if (!QFile::rename(partial, targetFile)) {
        QFile::remove(partial);
        return fail(QStringLiteral("the backup copy %1 could not be written")
                        .arg(QFileInfo(targetFile).fileName()));
    }
    return true;
}

Upkeep upkeep(Database& db)
{
    Upkeep result;
    const QStringList missing = db.missingSchemaParts();
    if (!missing.isEmpty()) {
        result.findings.append(missing);
        QStringList added;
        if (!db.addMissingSchemaParts(&added)) {
            result.ok = false;
            return result;
        }
        for (const QString& part : std::as_const(added))
            result.repairs.append(QStringLiteral("added ") + part);
    }
    // Options added to the template since the file was made: shown on the options pages, and
    // the working-time limits off so that its departments allocate as they did.
    if (!TemplateOptions::missing(db).isEmpty()) {
        QStringList added;
        if (TemplateOptions::addMissing(db, &added))
            for (const QString& id : std::as_const(added))
                result.repairs.append(QStringLiteral("added option ") + id);
        else
            result.findings.append(
                QStringLiteral("the options the template added could not be written: %1")
                    .arg(db.lastError()));
    }
    return result;
}

Result migrate(const QString& databaseFile, const std::function<void(const QString&)>& progress,
               const QList<Step>& steps)
{
    Result result;
    auto say = [&progress](const QString& line) {
        if (progress)
            progress(line);
    };
    Database db;
    if (!db.open(databaseFile)) {
        result.ok = false;
        result.error = db.failureText();
        return result;
    }
    result.from = result.to = Velstrom::layoutVersion(db);
    if (result.from < 0) {
        result.ok = false;
        result.error = db.failureText();
        return result;
    }
    for (const Step& step : steps) {
        if (step.version <= result.to)
            continue;
        // SQLite copies a file only while no write transaction is open on it, so the copy is
        // made first and the step's transaction begun after; when another copy committed in
        // between, the copy is made again, so that it holds the file as the step found it.
        const QString backup = backupName(databaseFile, result.to);
        std::optional<TransactionGuard> guard;
        int current = -1;
        for (int attempt = 1;; ++attempt) {
            const qint64 before = dataVersion(db);
            QString why;
            // A server keeps no file to copy: its backups are copy-database's.
            if (!onServer(db) && !backUp(db, backup, &why)) {
                result.ok = false;
                result.error = why;
                return result;
            }
            guard.emplace(db);
            if (!guard->isActive()) {
                QFile::remove(backup);
                result.ok = false;
                result.error = db.failureText();
                return result;
            }
            // Read again under the write lock: another copy may have brought the file forward.
            current = Velstrom::layoutVersion(db);
            if (current >= step.version || dataVersion(db) == before || attempt == 3)
                break;
            guard.reset();
            QFile::remove(backup);
        }
        if (current >= step.version) {
            // Another copy took this step meanwhile: the copy just made is not needed.
            guard.reset();
            QFile::remove(backup);
            result.to = current;
            continue;
        }
        if (!onServer(db))
            result.backups.append(backup);
        say(QStringLiteral("Layout %1: %2").arg(step.version).arg(step.what));
        const int failuresBefore = db.failureCount();
        bool ok = step.apply(db) && db.failureCount() == failuresBefore;
        ok = ok && setLayoutVersion(db, step.version);
        ok = ok && guard->commit();
        if (!ok) {
            result.ok = false;
            result.error = QStringLiteral("layout %1 (%2) could not be made: %3")
                               .arg(step.version)
                               .arg(step.what, db.lastError());
            return result;
        }
        result.to = step.version;
    }
    if (result.to == Schema::kLayoutVersion && !upkeep(db).ok) {
        result.ok = false;
        result.error = QStringLiteral("the tables of layout %1 could not be completed: %2")
                           .arg(result.to)
                           .arg(db.lastError());
    }
    return result;
}

} // namespace Velstrom::SchemaMigrations
