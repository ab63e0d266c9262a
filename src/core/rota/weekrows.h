#pragma once

#include "data/record.h"
#include "data/tablestamp.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace Velstrom {

class Database;

// The rota rows of one department-week. While someone holds them (a command for its length, the
// allocator for its run) they are read once and kept, and every read and write goes through the
// kept rows. Before the kept rows are trusted they are checked against what may have changed
// them behind the week's back — another process, a rollback, a write to the rota table not made
// through here — and read again when needed. Not held, every read goes to the database.
class WeekRows
{
public:
    explicit WeekRows(Database& db);

    void setWeek(const QString& departmentRef, const QString& weekRef, const QString& year);

    // Holds nest; the rows are let go when the last hold ends.
    void hold();
    void release();
    bool isHeld() const { return m_holds > 0; }

    // The rows in name order.
    QList<Record> rows();
    std::optional<Record> row(const QString& personRef);
    bool isEmpty();

    // Writes the fields set since the row was read. While saves are deferred and the rows are
    // kept, the kept row changes at once and the fields are written with the row's other
    // changes when the deferral ends: one update per row and command, not one per cell.
    bool save(const Record& row);
    // Deferrals nest; the outermost end writes every changed row and is false when one could not
    // be written (the table has noted the failure, so the command fails whole). A command
    // defers only inside its write transaction: nothing deferred outlives it.
    void deferSaves();
    bool endDeferral();
    bool insert(const Record& row);
    bool remove(const QString& personRef);

private:
    // The kept rows, read again when they may be out of date. False when not held.
    bool kept();
    void load();
    // Writes the deferred changes; false when a row could not be written.
    bool writePending();
    // After a write of our own: the kept rows still tell the truth if they did before it.
    void keepStampAfterOwnWrite(bool wasFresh);

    Database& m_db;
    QString m_departmentRef;
    QString m_weekRef;
    QString m_year;
    int m_holds = 0;
    bool m_loaded = false;
    bool m_orderKnown = false; // false after an insert: the name order is the database's to give
    TableStamp m_stamp;
    QList<Record> m_rows;
    QHash<QString, qsizetype> m_byPerson;
    int m_deferrals = 0;
    QHash<QString, Record> m_pending; // by person: the fields saved and not yet written
};

} // namespace Velstrom
