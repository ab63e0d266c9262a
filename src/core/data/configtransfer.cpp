/*
 * Carries one department's rows of one kind between databases through a file of named sections.
 * The Records section lists the rows as Record1, Record2 and so on, each naming the section with
 * that row's fields. Names of linked rows travel in extra sections, titled by the row's ref and a
 * suffix. Export collects everything in a TransferFile and writes it at the end. Import gives each
 * row a new ref and a transaction guard of its own, while one RelinkByName, shared by all rows,
 * works from the names to set the links.
 */
#include "configtransfer.h"

#include "app/prompter.h"
#include "assignmentrecords.h"
#include "namelinks.h"
#include "refcounter.h"
#include "relinkbyname.h"
#include "table.h"
#include "terms.h"
#include "transferfile.h"

#include <QFile>
#include <QSet>

namespace Velstrom {

namespace {

const QString kRecords = QStringLiteral("Records");
const QString kRecord = QStringLiteral("Record");
const QString kDepartmentRef = QStringLiteral("DepartmentRef");
// Suffixes of a row's extra sections: a row with ref X has its duty names in [X-DUTYNAMES].
const QString kDutyNames = QStringLiteral("-DUTYNAMES");
const QString kMembers = QStringLiteral("-MEMBERS");
const QString kPrevShift = QStringLiteral("-PREVSHIFT");
const QString kShiftName = QStringLiteral("ShiftName");
const QString kPrevShiftField = QStringLiteral("AutoAllocatePrevShift");

// StandardDays breaks out to the return after the switch, so every path returns a table; the other
// switches over the kind are built the same way.
const TableDef& tableOf(TransferKind kind)
{
    switch (kind) {
    case TransferKind::Staff:
        return Schema::people();
    case TransferKind::Duties:
        return Schema::duties();
    case TransferKind::Assignments:
        return Schema::shifts();
    case TransferKind::StandardDays:
        break;
    }
    return Schema::standardDays();
}

QString exportOrder(TransferKind kind)
{
    switch (kind) {
    case TransferKind::Staff:
        return QStringLiteral("DEPT_FIRST");
    case TransferKind::Duties:
        return QStringLiteral("SHIFTNAME");
    case TransferKind::Assignments:
        return QStringLiteral("DEPT_PRIORITY");
    case TransferKind::StandardDays:
        break;
    }
    return QStringLiteral("DeptIndex");
}

// Compares without regard to case, since importRow also passes keys as the file spells them.
bool isDayDutyField(const QString& field)
{
    for (int position = 1; position <= 7; ++position)
        if (field.compare(dayField(position, QStringLiteral("Shift")), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Fields a file never sets. A login name and a password are secrets or identities that do not
// belong in a file handed between databases, so they are neither written nor read. Keys of other
// rows mean nothing in the receiving database; those fields are set only from the names the file
// carries beside the row.
bool withheld(TransferKind kind, const QString& field)
{
    switch (kind) {
    case TransferKind::Staff:
        return field == QLatin1String("LoginID") || field == QLatin1String("Password");
    case TransferKind::Duties:
        // Matches "Duty" and exactly one more character, such as Duty1 to Duty4; longer names that
        // begin the same way are not held back.
        return field.startsWith(QLatin1String("Duty")) && field.size() == 5;
    case TransferKind::Assignments:
        return field == kPrevShiftField || isDayDutyField(field);
    case TransferKind::StandardDays:
        break;
    }
    return false;
}

QString dutyNameOf(Database& db, const QString& dutyRef)
{
    const auto duty = Table(db, Schema::duties()).findByRef(dutyRef);
    return duty ? duty->text(kShiftName) : QString();
}

} // namespace

ConfigTransfer::ConfigTransfer(Database& db, const Terms& terms, Prompter& prompter)
    : m_db(db), m_terms(terms), m_prompter(prompter)
{
}

QString ConfigTransfer::suggestedFileName(TransferKind kind, const Terms& terms)
{
    switch (kind) {
    case TransferKind::Staff:
        return terms.staff + QStringLiteral(".VLS");
    case TransferKind::Duties:
        return terms.duties + QStringLiteral(".VLS");
    case TransferKind::Assignments:
        return terms.shifts + QStringLiteral(".VLS");
    case TransferKind::StandardDays:
        break;
    }
    return QStringLiteral("StandardDays.VLS");
}

QString ConfigTransfer::notFoundMessage(TransferKind kind, const QString& departmentName) const
{
    switch (kind) {
    case TransferKind::Staff:
        return QStringLiteral("Personnel not found.");
    case TransferKind::Duties:
        return m_terms.duties + QStringLiteral(" not found.");
    case TransferKind::Assignments:
        return departmentName + QStringLiteral(" not found.");
    case TransferKind::StandardDays:
        break;
    }
    return QStringLiteral("Standard Days not found.");
}

QString ConfigTransfer::errorMessage(TransferKind kind, const QString& verb) const
{
    switch (kind) {
    case TransferKind::Staff:
        return verb + QStringLiteral(" Personnel");
    case TransferKind::Duties:
        return verb + QLatin1Char(' ') + m_terms.duties;
    case TransferKind::Assignments:
        return verb + QLatin1Char(' ') + m_terms.shifts;
    case TransferKind::StandardDays:
        break;
    }
    return verb + QStringLiteral(" Standard Days");
}

// The user sees only the general message; the particular reason stays in m_detail.
ConfigTransfer::Result ConfigTransfer::exportFailed(TransferKind kind, const QString& detail)
{
    m_detail = detail;
    m_prompter.inform(errorMessage(kind, QStringLiteral("Error Exporting")));
    return Result::Failed;
}

// A failure of the key counter has its own text, which is shown in place of the general one.
ConfigTransfer::Result ConfigTransfer::importFailed(TransferKind kind, const QString& detail)
{
    m_detail = detail;
    m_prompter.inform(keyCounterFailed(m_db)
                          ? m_db.keyFailure()
                          : errorMessage(kind, QStringLiteral("Error Importing")));
    return Result::Failed;
}

ConfigTransfer::Result ConfigTransfer::exportRows(TransferKind kind, const QString& departmentName,
                                                  const QString& path)
{
    m_rows = 0;
    m_detail.clear();
    // Asked before any row is read: an answer other than Yes ends the export with the file
    // untouched.
    if (QFile::exists(path)) {
        if (m_prompter.ask(QStringLiteral("Replace existing file?"), Prompter::Buttons::YesNo) !=
            Prompter::Answer::Yes) {
            m_prompter.inform(QStringLiteral("Export cancelled"));
            return Result::Cancelled;
        }
        // The old file stays until a whole new one replaces it.
    }
    const QString departmentRef = NameLinks::departmentRef(m_db, departmentName);
    if (departmentRef.isEmpty()) {
        m_prompter.error(notFoundMessage(kind, departmentName));
        return Result::NotFound;
    }
    const TableDef& def = tableOf(kind);
    const QList<Record> rows =
        Table(m_db, def).select(Selection().onOrder(exportOrder(kind), {departmentRef}));
    // No message is shown here. The result alone tells the caller that there are no such rows, and
    // a file already at the path is not written over.
    if (rows.isEmpty())
        return Result::Nothing;

    TransferFile file;
    int n = 0;
    for (const Record& row : rows) {
        // The records are numbered from 1 without gaps, since importFile stops at the first number
        // that is missing.
        file.setValue(kRecords, kRecord + QString::number(++n), row.ref());
        // Only Staff rows leave out their withheld fields on export. The other kinds write those
        // keys as well, and importRow skips them.
        for (const FieldDef& field : def.fields)
            if (kind != TransferKind::Staff || !withheld(kind, field.name))
                file.setValue(row.ref(), field.name, row.text(field.name));
        writeExtras(kind, departmentRef, row, file);
    }
    QString error;
    if (!file.write(path, &error))
        return exportFailed(kind, QStringLiteral("%1: %2").arg(path, error));
    // Set only after the file is written, so a failed export reports no rows.
    m_rows = n;
    return Result::Done;
}

void ConfigTransfer::writeExtras(TransferKind kind, const QString& departmentRef, const Record& row,
                                 TransferFile& file)
{
    const QString ref = row.ref();
    if (kind == TransferKind::Duties && row.flag(QStringLiteral("SplitDuty"))) {
        // All four are set, even when a name is empty, because import takes the components by
        // their position.
        for (int k = 1; k <= 4; ++k) {
            const QString field = QStringLiteral("Duty%1").arg(k);
            file.setValue(ref + kDutyNames, field, dutyNameOf(m_db, row.text(field)));
        }
    }
    if (kind != TransferKind::Assignments)
        return;
    for (int position = 1; position <= 7; ++position) {
        const QString field = dayField(position, QStringLiteral("Shift"));
        file.setValue(ref + kDutyNames, field, dutyNameOf(m_db, row.text(field)));
    }
    const QList<Record> members =
        Table(m_db, Schema::members())
            .select(Selection().onOrder(QStringLiteral("Shift_People"), {departmentRef, ref}));
    Table people(m_db, Schema::people());
    int i = 0;
    for (const Record& member : members) {
        const auto person = people.findByRef(member.text(QStringLiteral("PeopleRef")));
        // Counts every membership, also one whose person is not found; its two names are then
        // empty, and importRow passes over the pair.
        ++i;
        file.setValue(ref + kMembers, QStringLiteral("MemberFirstName%1").arg(i),
                      person ? person->text(QStringLiteral("FirstName")) : QString());
        file.setValue(ref + kMembers, QStringLiteral("MemberLastName%1").arg(i),
                      person ? person->text(QStringLiteral("LastName")) : QString());
    }
    // The rule compares with an assignment or, for a day's allocated duty, with a duty: the
    // name is of whichever the rule names.
    if (!row.text(kPrevShiftField).isEmpty())
        file.setValue(ref + kPrevShift, kShiftName,
                      RelinkByName::namesOf(m_db, row).value(kPrevShiftField));
}

ConfigTransfer::Result ConfigTransfer::importRows(TransferKind kind, const QString& departmentName,
                                                  const QString& path)
{
    m_rows = 0;
    m_detail.clear();
    TransferFile file;
    switch (file.read(path)) {
    case TransferFile::ReadStatus::Ok:
        break;
    case TransferFile::ReadStatus::Missing:
        m_prompter.inform(QStringLiteral("Import file not found: ") + path);
        return Result::NotFound;
    case TransferFile::ReadStatus::TooLarge:
        return importFailed(kind, QStringLiteral("%1 is larger than a transfer file can be (%2 MB)")
                                      .arg(path)
                                      .arg(TransferFile::kMaxFileSize / (1024 * 1024)));
    case TransferFile::ReadStatus::Unreadable:
        return importFailed(kind, QStringLiteral("%1 could not be read").arg(path));
    }
    return importFile(kind, departmentName, file);
}

// Two sorts of trouble are handled differently. A row that importRow refuses stops the import at
// once. A listed row without a section is noted in `problems` and the loop goes on, but the result
// is still Failed at the end.
ConfigTransfer::Result ConfigTransfer::importFile(TransferKind kind, const QString& departmentName,
                                                  const TransferFile& file)
{
    m_rows = 0;
    m_detail.clear();
    const QString departmentRef = NameLinks::departmentRef(m_db, departmentName);
    if (departmentRef.isEmpty()) {
        m_prompter.error(departmentName + QStringLiteral(" not found."));
        return Result::NotFound;
    }
    // A file that lost or doubled lines would import something else than was exported.
    if (!file.problems().isEmpty())
        return importFailed(kind, file.problems().join(QStringLiteral("; ")));
    const TransferFile::Section* records = file.section(kRecords);
    if (!records || records->value(kRecord + QLatin1Char('1')).isEmpty())
        return importFailed(kind, QStringLiteral("The file has no Records section with Record1; "
                                                 "it is not a transfer file"));

    // One object serves all rows, so that links still open after one row can be made when finish
    // is called.
    RelinkByName links(m_db, departmentRef);
    QStringList problems;
    int n = 1;
    for (;; ++n) {
        const QString oldRef = records->value(kRecord + QString::number(n));
        if (oldRef.isEmpty())
            break;
        const TransferFile::Section* section = file.section(oldRef);
        if (!section || section->isEmpty()) {
            problems.append(QStringLiteral("Record%1 names the section [%2], which the file lacks")
                                .arg(n)
                                .arg(oldRef));
            // n moves on, so the later records are still reached, but m_rows does not count this
            // one.
            continue;
        }
        if (!importRow(kind, departmentRef, oldRef, file, links))
            return importFailed(kind,
                                QStringLiteral("Record%1 ([%2]): %3").arg(n).arg(oldRef, m_detail));
        ++m_rows;
    }

    // Numbering stops at the first missing record; any record the count did not reach means the
    // list was damaged and rows were left out.
    QSet<QString> listed;
    // Keys are lowered and counted once each. Entries with an empty value do not count, just as an
    // empty value ends the loop above.
    for (const auto& entry : records->entries)
        if (!records->value(entry.key).isEmpty())
            listed.insert(entry.key.toLower());
    // n - 1 is how many records the loop reached. With Record1, Record2 and Record4 it stops at n
    // = 3, so 3 listed against 2 reached reports Record3 as missing and 1 row left out.
    if (listed.size() > n - 1)
        problems.append(QStringLiteral("Record%1 is missing, so %2 listed rows were not imported")
                            .arg(n)
                            .arg(listed.size() - (n - 1)));

    // Links to rows that came later in the file (an assignment whose pattern follows one of a
    // lower priority, a split duty of duties that sort after it) are made now that all are in.
    if (!links.finish())
        return importFailed(kind, m_db.lastError());
    // Checked after finish, so open links are dealt with for the rows that did come in, even when
    // the import is then reported as failed.
    if (!problems.isEmpty())
        return importFailed(kind, problems.join(QStringLiteral("; ")));
    return Result::Done;
}

// Takes one row through new ref, fields, links, insert, memberships and commit, in that order. Any
// trouble returns before the commit, with the reason in m_detail. The section for oldRef has to
// exist, which importFile checks before the call; it is dereferenced here without another test.
bool ConfigTransfer::importRow(TransferKind kind, const QString& departmentRef,
                               const QString& oldRef, const TransferFile& file, RelinkByName& links)
{
    const TableDef& def = tableOf(kind);
    Table table(m_db, def);
    const TransferFile::Section& section = *file.section(oldRef);
    auto fail = [this](const QString& detail) {
        m_detail = detail;
        return false;
    };

    // The new ref is drawn inside the transaction. Without an active one no ref is asked for, and
    // the empty ref leads to the same failure path.
    TransactionGuard guard(m_db);
    const QString ref = guard.isActive() ? newRef(m_db) : QString();
    if (ref.isEmpty())
        return fail(m_db.lastError());
    Record row = table.newRecord();
    row.setRef(ref);
    row.setText(kDepartmentRef, departmentRef);
    for (const auto& entry : section.entries) {
        const QString upper = entry.key.toUpper();
        // Both were set above: the new ref and the receiving department take precedence over those
        // in the file.
        if (upper == QLatin1String("REF") || upper == QLatin1String("DEPARTMENTREF"))
            continue;
        const int index = def.fieldIndex(entry.key);
        // A key the table does not know refuses the row instead of dropping its value unnoticed.
        if (index < 0)
            return fail(QStringLiteral("%1 has no field %2").arg(def.fileName, entry.key));
        // The table's own spelling is used from here on, since withheld compares names such as
        // Password with regard to case.
        const QString field = def.field(index).name;
        if (withheld(kind, field))
            continue;
        if (!row.setText(field, section.value(entry.key)))
            return fail(QStringLiteral("\"%1\" is not a value for %2")
                            .arg(section.value(entry.key).left(40), field));
    }
    LinkNames names;
    // The flag is read from the new row, so this has to follow the loop that sets the fields.
    if (kind == TransferKind::Duties && row.flag(QStringLiteral("SplitDuty"))) {
        // Components go by position in the file; the key names are not used.
        if (const auto* named = file.section(oldRef + kDutyNames))
            for (int k = 1; k <= 4 && k <= named->entries.size(); ++k)
                names.insert(QStringLiteral("Duty%1").arg(k),
                             named->value(named->entries.at(k - 1).key));
    }
    if (kind == TransferKind::Assignments) {
        if (const auto* named = file.section(oldRef + kDutyNames)) {
            for (const auto& entry : named->entries) {
                if (!isDayDutyField(entry.key))
                    return fail(QStringLiteral("[%1%2] names %3, which is not a day's duty")
                                    .arg(oldRef, kDutyNames, entry.key));
                names.insert(def.field(def.fieldIndex(entry.key)).name, named->value(entry.key));
            }
        }
        names.insert(kPrevShiftField, file.value(oldRef + kPrevShift, kShiftName));
    }
    // Links are worked out before the insert, so that what is set in the row is stored with it;
    // copied follows once the row is in the table.
    links.relink(row, names);
    if (!table.insert(row))
        return fail(m_db.lastError());
    links.copied(row, names);

    if (kind == TransferKind::Assignments) {
        if (const auto* members = file.section(oldRef + kMembers)) {
            AssignmentRecords assignments(m_db, m_terms);
            // Each member takes two entries, a first and a last name: 6 entries make 3 pairs, and
            // with 7 the odd one is ignored.
            const qsizetype pairs = members->entries.size() / 2;
            for (qsizetype i = 1; i <= pairs; ++i) {
                const QString first = members->value(QStringLiteral("MemberFirstName%1").arg(i));
                const QString last = members->value(QStringLiteral("MemberLastName%1").arg(i));
                if (first.isEmpty() && last.isEmpty())
                    continue;
                // Looks for the person in the receiving department by both names. When nobody is
                // found the membership is skipped and the row still goes in.
                const auto person = Table(m_db, Schema::people())
                                        .first(Selection().onOrder(QStringLiteral("DEPT_FIRST"),
                                                                   {departmentRef, first, last}));
                // Runs before the row's commit, so a membership that cannot be added also keeps
                // the assignment from being committed here.
                if (person && !assignments.addMember(departmentRef, ref, person->ref()))
                    return fail(m_db.lastError());
            }
        }
    }
    if (!guard.commit())
        return fail(m_db.lastError());
    return true;
}

} // namespace Velstrom
