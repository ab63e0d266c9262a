#pragma once

#include "database.h"

namespace Velstrom {

// What may have changed a table's rows behind a cache's back since the cache read them: another
// process's commit or a rollback (the database's foreign changes), or a write to the table on
// this connection not made through the cache.
class TableStamp
{
public:
    explicit TableStamp(const TableDef& table) : m_table(&table) {}

    // Taken when the cache reads its rows.
    void take(Database& db)
    {
        m_foreignChanges = db.foreignChanges();
        m_tableWrites = db.tableWrites(*m_table);
    }
    bool changed(Database& db) const
    {
        return db.foreignChanges() != m_foreignChanges || db.tableWrites(*m_table) != m_tableWrites;
    }
    // After a write the cache made itself and applied to its rows: they tell the truth still.
    void keepAfterOwnWrite(Database& db) { m_tableWrites = db.tableWrites(*m_table); }

private:
    const TableDef* m_table;
    quint64 m_foreignChanges = 0;
    quint64 m_tableWrites = 0;
};

} // namespace Velstrom
