#pragma once

#include <QString>

namespace Velstrom {

class Database;
class Prompter;
class Record;
class RelinkByName;
class TransferFile;
struct TableDef;
struct Terms;

enum class TransferKind
{
    Staff,
    Duties,
    Assignments,
    StandardDays
};

// Writes a department's staff, duties, assignments or standard days to a transfer file and reads
// such a file into a department. Keys do not travel: every imported row gets a new key, and the
// references between rows (split-duty components, an assignment's day duties, its members and
// the assignment its rule follows) are carried by name and found again in the receiving
// department.
//
// A file is outside input. Its keys are checked against the declared fields before anything is
// set, values are converted by field type and cut to width, and each row is posted whole (with
// its links and members) or not at all. A damaged file ends with the error message of its kind;
// the rows posted before the damage stay.
class ConfigTransfer
{
public:
    enum class Result
    {
        Done,
        Cancelled, // the user would not replace an existing file
        NotFound,  // no such department, or no file to import
        Nothing,   // the department has no rows of the kind: nothing was written
        Failed     // the message has been shown; detail() says what went wrong
    };

    ConfigTransfer(Database& db, const Terms& terms, Prompter& prompter);

    Result exportRows(TransferKind kind, const QString& departmentName, const QString& path);
    Result importRows(TransferKind kind, const QString& departmentName, const QString& path);
    Result importFile(TransferKind kind, const QString& departmentName, const TransferFile& file);

    Result exportStaff(const QString& department, const QString& path)
    {
        return exportRows(TransferKind::Staff, department, path);
    }
    Result exportDuties(const QString& department, const QString& path)
    {
        return exportRows(TransferKind::Duties, department, path);
    }
    Result exportAssignments(const QString& department, const QString& path)
    {
        return exportRows(TransferKind::Assignments, department, path);
    }
    Result exportStandardDays(const QString& department, const QString& path)
    {
        return exportRows(TransferKind::StandardDays, department, path);
    }
    Result importStaff(const QString& department, const QString& path)
    {
        return importRows(TransferKind::Staff, department, path);
    }
    Result importDuties(const QString& department, const QString& path)
    {
        return importRows(TransferKind::Duties, department, path);
    }
    Result importAssignments(const QString& department, const QString& path)
    {
        return importRows(TransferKind::Assignments, department, path);
    }
    Result importStandardDays(const QString& department, const QString& path)
    {
        return importRows(TransferKind::StandardDays, department, path);
    }

    // Rows written or posted by the last operation.
    int rowCount() const { return m_rows; }
    // What was wrong with the file or the storage, for the log and the command line.
    QString detail() const { return m_detail; }

    static QString suggestedFileName(TransferKind kind, const Terms& terms);

private:
    QString notFoundMessage(TransferKind kind, const QString& departmentName) const;
    QString errorMessage(TransferKind kind, const QString& verb) const;
    Result exportFailed(TransferKind kind, const QString& detail);
    Result importFailed(TransferKind kind, const QString& detail);
    void writeExtras(TransferKind kind, const QString& departmentRef, const Record& row,
                     TransferFile& file);
    bool importRow(TransferKind kind, const QString& departmentRef, const QString& oldRef,
                   const TransferFile& file, RelinkByName& links);

    Database& m_db;
    const Terms& m_terms;
    Prompter& m_prompter;
    int m_rows = 0;
    QString m_detail;
};

} // namespace Velstrom
