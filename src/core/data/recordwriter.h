#pragma once

#include "saveresult.h"
#include "table.h"

#include <QCoreApplication>

namespace Velstrom {

// Writes a record edited on a property page: a new row when its key is not stored yet (new
// records get their key when they are started, before their first save), else the stored row.
inline bool writeRecord(Table& table, const Record& record)
{
    return table.findByRef(record.ref()) ? table.update(record) : table.insert(record);
}

// A save the storage refused (a lock held too long, a full disk): the transaction has been
// rolled back, so nothing of the record is written.
inline SaveResult storageFailure(Database& db)
{
    return SaveResult::refused(
        QCoreApplication::translate("Velstrom::RecordWriter", "The record could not be saved: %1")
            .arg(db.lastError()));
}

} // namespace Velstrom
