#pragma once

#include "database.h"

#include <QString>

#include <memory>

namespace Velstrom {

// The options table, read afresh at every use. A standalone options database in the program
// directory ("Options.db"), when present, takes the place of the database's own options table.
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

private:
    Database* source() const;

    Database* m_database;
    QString m_programDirectory;
    mutable std::unique_ptr<Database> m_standalone;
    mutable bool m_boundStandalone = false;
    bool m_hold = false;
};

} // namespace Velstrom
