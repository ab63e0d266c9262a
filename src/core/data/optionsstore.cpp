/*
 * Answers option lookups from a cached copy of the options table, taken from the standalone file
 * when it can be opened and from the main database otherwise. Each lookup first asks source() for
 * the database, then values() for the cache, which is filled again when the database or its change
 * counters differ. setOption() writes to the table directly and leaves the cache to notice through
 * the write counter.
 */
#include "optionsstore.h"

#include "table.h"

#include <QDir>
#include <QFileInfo>

namespace Velstrom {

QString OptionsStore::standaloneFileName()
{
    return QStringLiteral("Options.db");
}

OptionsStore::OptionsStore(Database& database, const QString& programDirectory)
    : m_database(&database), m_programDirectory(programDirectory)
{
}

OptionsStore::~OptionsStore() = default;

Database* OptionsStore::source() const
{
    // Whether a standalone options file is present is asked once in a write transaction: the
    // options a command reads stay those it began with, and a command reading an option for
    // every cell does not ask the file system each time.
    const bool askedInThisTransaction =
        m_database->inTransaction() && m_sourceAskedIn == m_database->transactionSerial();
    if (!m_hold && !askedInThisTransaction) {
        // Outside a transaction the file is looked for at each call, unless m_hold is set, which
        // keeps the last choice.
        m_sourceAskedIn = m_database->inTransaction() ? m_database->transactionSerial() : 0;
        const QString file = m_programDirectory.isEmpty()
                                 ? QString()
                                 : QDir(m_programDirectory).filePath(standaloneFileName());
        m_boundStandalone = !file.isEmpty() && QFileInfo::exists(file);
        // The connection is replaced when it is missing, closed or opened on another path;
        // otherwise it is reused.
        if (m_boundStandalone &&
            (!m_standalone || m_standalone->filePath() != QFileInfo(file).absoluteFilePath() ||
             !m_standalone->isOpen())) {
            m_standalone = std::make_unique<Database>();
            // The cache knows its database only by address, so it is emptied by hand when the
            // connection is replaced.
            m_cache.filled = false;
            if (!m_standalone->open(file))
                m_boundStandalone = false;
        }
    }
    if (m_boundStandalone && m_standalone && m_standalone->isOpen())
        return m_standalone.get();
    return m_database;
}

bool OptionsStore::usesStandalone() const
{
    return source() != m_database;
}

// The returned reference points into the cache and its contents change at the next refill, so use
// it before asking for values again.
const QHash<QString, QString>& OptionsStore::values(Database& db) const
{
    const TableDef& table = Schema::options();
    // Both counters are taken before the rows are read. A change that arrives during the read then
    // differs from the stored count and causes a refill next time.
    const quint64 foreign = db.foreignChanges();
    const quint64 writes = db.tableWrites(table);
    if (m_cache.filled && m_cache.database == &db && m_cache.foreignChanges == foreign &&
        m_cache.writes == writes)
        return m_cache.byId;
    m_cache.byId.clear();
    m_cache.byUpperId.clear();
    const int idField = table.fieldIndex(QStringLiteral("ID"));
    const int valueField = table.fieldIndex(QStringLiteral("Value"));
    for (const Record& row : Table(db, table).select(Selection())) {
        const QString id = row.storageValues().at(idField).toString();
        const QString value = row.storageValues().at(valueField).toString();
        // If several rows share an ID, the last one read wins; in byUpperId this also holds for
        // IDs that differ only in case.
        m_cache.byId.insert(id, value);
        m_cache.byUpperId.insert(id.toUpper(), value);
    }
    m_cache.database = &db;
    m_cache.foreignChanges = foreign;
    m_cache.writes = writes;
    m_cache.filled = true;
    return m_cache.byId;
}

QString OptionsStore::getOption(const QString& id, const QString& defaultValue) const
{
    Database* db = source();
    if (!db || !db->isOpen())
        return defaultValue;
    // values() must run before byUpperId is used, because it fills both maps. The exact ID is
    // tried first, then the upper-case one.
    const QHash<QString, QString>& byId = values(*db);
    auto found = byId.constFind(id);
    if (found == byId.constEnd()) {
        found = m_cache.byUpperId.constFind(id.toUpper());
        if (found == m_cache.byUpperId.constEnd())
            return defaultValue;
    }
    // An option stored with an empty value counts as not set and gives the default, although
    // hasOption() still reports it.
    return found->isEmpty() ? defaultValue : *found;
}

bool OptionsStore::hasOption(const QString& id) const
{
    Database* db = source();
    if (!db || !db->isOpen())
        return false;
    return values(*db).contains(id) || m_cache.byUpperId.contains(id.toUpper());
}

bool OptionsStore::setOption(const QString& id, const QString& value)
{
    Database* db = source();
    if (!db || !db->isOpen())
        return false;
    Table options(*db, Schema::options());
    auto row = options.first(Selection().onOrder(QStringLiteral("ID"), {id}));
    // An unknown option is never created here; the call fails and leaves its reason as the
    // database's last error.
    if (!row) {
        db->setLastError(QStringLiteral("There is no option %1").arg(id));
        return false;
    }
    row->setText(QStringLiteral("Value"), value);
    TransactionGuard guard(*db);
    return guard.isActive() && options.update(*row) && guard.commit();
}

} // namespace Velstrom
