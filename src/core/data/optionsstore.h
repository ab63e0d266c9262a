#pragma once

#include "database.h"

#include <QHash>
#include <QString>

#include <memory>

namespace Velstrom {

// The options table. A standalone options database in the program directory ("Options.db"), when
// present, takes the place of the database's own options table. The rows are read once and kept
// per connection; they are read again whenever another process has changed the database, a write
// went through the options table on this connection, or a transaction rolled back — so every
// read sees what a fresh read would.
class OptionsStore
{
public:
    static QString standaloneFileName(); // "Options.db"

    OptionsStore(Database& database, const QString& programDirectory);
    ~OptionsStore();

    // The option's value, or the default when the row is missing or its value is empty.
    QString getOption(const QString& id, const QString& defaultValue) const;
    // Writes the value of an existing row; false when there is no such row or the write fails.
    bool setOption(const QString& id, const QString& value);
    bool hasOption(const QString& id) const;

    // While the options page edits the rows, the source found at that moment is kept.
    void holdSource(bool hold) { m_hold = hold; }
    bool usesStandalone() const;
    // The database whose options table is in use: the standalone one or the database's own.
    Database* sourceDatabase() const { return source(); }

private:
    Database* source() const;
    // The values by ID of the source's rows, read again when they may have changed.
    const QHash<QString, QString>& values(Database& db) const;

    struct Cache
    {
        const Database* database = nullptr;
        quint64 foreignChanges = 0;
        quint64 writes = 0;
        bool filled = false;
        QHash<QString, QString> byId;      // as the rows spell the ID
        QHash<QString, QString> byUpperId; // for IDs asked in another case
    };

    Database* m_database;
    mutable Cache m_cache;
    QString m_programDirectory;
    mutable std::unique_ptr<Database> m_standalone;
    mutable bool m_boundStandalone = false;
    mutable quint64 m_sourceAskedIn = 0; // the write transaction it was last asked in
    bool m_hold = false;
};

} // namespace Velstrom
