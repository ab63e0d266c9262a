#pragma once

#include "editfields.h"
#include "record.h"
#include "saveresult.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

namespace Velstrom {

class Database;
class Prompter;
struct Terms;

// A department's standard days as the standard days page and the command line create, edit
// and order them. A department has at most fifteen.
class StandardDayRecords
{
    Q_DECLARE_TR_FUNCTIONS(StandardDayRecords)

public:
    static constexpr int kMaxPerDepartment = 15;
    // Blue in the stored colour layout (red in the low byte): what the page's colour button
    // shows for a new standard day, and so what it is saved with unless changed.
    static constexpr int kNewColor = 0xFF0000;

    StandardDayRecords(Database& db, const Terms& terms, Prompter* prompter = nullptr);

    static QString tooManyMessage();
    // Nothing, with the message why, when the department has its fifteen already.
    std::optional<Record> newStandardDay(const QString& departmentRef, QString* why = nullptr);
    // A new day without a key: saving it issues one, in the save's own transaction.
    static Record unsavedStandardDay(const QString& departmentRef);
    // Puts the typed texts into the record and saves it in one transaction. Refuses a blank
    // name, and a sixteenth day of a department. A day without a position goes after the
    // others.
    SaveResult saveStandardDay(Record& standardDay, const TypedValues& typed = {});
    // The page's save: the day being edited (none when nothing was), then the list's order as
    // positions 0, 1, 2, ... in the same transaction. The order is stored even when the day is
    // refused; the result is the day's.
    SaveResult saveWithOrder(Record* standardDay, const TypedValues& typed,
                             const QStringList& order);
    // The list's order alone.
    SaveResult storeOrder(const QStringList& standardDayRefs);

private:
    SaveResult checkAndWrite(Record& standardDay, const TypedValues& typed);
    bool writeOrder(const QStringList& standardDayRefs);

    Database& m_db;
    const Terms& m_terms;
    Prompter* m_prompter;
};

} // namespace Velstrom
