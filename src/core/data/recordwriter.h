#pragma once

#include "table.h"

namespace Velstrom {

// Writes a record edited on a property page: a new row when its key is not stored yet (new
// records get their key when they are started, before their first save), else the stored row.
inline bool writeRecord(Table& table, const Record& record)
{
    return table.findByRef(record.ref()) ? table.update(record) : table.insert(record);
}

} // namespace Velstrom
