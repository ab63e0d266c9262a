#pragma once

#include "record.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Velstrom {

class Database;
class Prompter;

// A department's standard days as the standard days page creates, edits and orders them.
class StandardDayRecords
{
public:
    static constexpr int kMaxPerDepartment = 15;
    // Blue in the stored colour layout (red in the low byte): what the page's colour button
    // shows for a new standard day, and so what it is saved with unless changed.
    static constexpr int kNewColor = 0xFF0000;

    StandardDayRecords(Database& db, Prompter& prompter);

    // Nothing, after telling the user, when the department has its fifteen already.
    std::optional<Record> newStandardDay(const QString& departmentRef);
    // Refuses a blank name. A standard day without a position goes after the others.
    bool saveStandardDay(Record& standardDay);
    // The list's order as positions 0, 1, 2, ...
    bool storeOrder(const QStringList& standardDayRefs);

private:
    Database& m_db;
    Prompter& m_prompter;
};

} // namespace Velstrom
