// Feeds arbitrary bytes to the transfer-file reader and imports what it reads into the sample
// ward, then checks what must hold whatever the file said. The first byte picks the kind of rows.
//
// Each run's import happens inside one outer transaction that is rolled back afterwards, so every
// input meets the same database.
#include "app/prompter.h"
#include "data/configtransfer.h"
#include "data/database.h"
#include "data/namelinks.h"
#include "data/table.h"
#include "data/terms.h"
#include "data/textdata.h"
#include "data/transferfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

using namespace Velstrom;

namespace {

// One instance serves the whole run: the database is built once and each input works on it. The
// prompter is cleared after each import, so nothing it holds carries over to the next input.
struct World
{
    QTemporaryDir dir;
    Database db;
    Terms terms;
    RecordingPrompter prompter;
    QString ward;
    QHash<QString, int> untouched; // rows of other departments, which no import may change
};

// Null until LLVMFuzzerInitialize has run. wardRefs and checkWard read the ward from here, so
// neither can be called earlier.
World* world = nullptr;

// Ends with abort() because libFuzzer takes the signal for a crash and keeps the input that led to
// it.
[[noreturn]] void broken(const QString& what)
{
    std::fprintf(stderr, "invariant broken: %s\n", qPrintable(what));
    std::abort();
}

// The key is the table name, a slash and the department's reference, so two rows of one table in
// the same other department make one entry with the value 2. Rows added, removed or moved between
// departments change the result; an edit to another field of a row does not.
QHash<QString, int> otherRows(Database& db, const QString& ward)
{
    QHash<QString, int> counts;
    for (const TableDef* table : {&Schema::people(), &Schema::duties(), &Schema::shifts(),
                                  &Schema::members(), &Schema::standardDays()})
        for (const Record& row : Table(db, *table).select(Selection()))
            if (row.text(u"DepartmentRef"_s) != ward)
                ++counts[table->name + QLatin1Char('/') + row.text(u"DepartmentRef"_s)];
    return counts;
}

QSet<QString> wardRefs(Database& db, const TableDef& table)
{
    QSet<QString> refs;
    for (const Record& row :
         Table(db, table).select(Selection().where(u"DepartmentRef"_s, world->ward)))
        refs.insert(row.ref());
    return refs;
}

// Reads the ward back from its tables and stops at the first reference that leads outside it. It
// has to run while the import's transaction is still open, because the rollback takes away the
// rows it looks at.
void checkWard(Database& db)
{
    const QString& ward = world->ward;
    const QSet<QString> people = wardRefs(db, Schema::people());
    const QSet<QString> shifts = wardRefs(db, Schema::shifts());
    QSet<QString> plainDuties;
    const QList<Record> duties =
        Table(db, Schema::duties()).select(Selection().where(u"DepartmentRef"_s, ward));
    // The plain duties are gathered in a pass of their own: a split duty may be listed before its
    // parts, so the set must be complete before a part is looked up.
    for (const Record& duty : duties)
        if (!duty.flag(u"SplitDuty"_s))
            plainDuties.insert(duty.ref());
    for (const Record& duty : duties)
        for (int k = 1; k <= 4; ++k) {
            // Duty1 to Duty4 may be empty. A part that is filled in must be a plain duty of the
            // same ward, so a split duty that holds another split duty, or itself, is caught here.
            const QString part = duty.text(QStringLiteral("Duty%1").arg(k));
            if (duty.flag(u"SplitDuty"_s) && !part.isEmpty() && !plainDuties.contains(part))
                broken(u"split duty "_s + duty.ref() + u" holds "_s + part);
        }
    // A day of an assignment may hold a split duty as well as a plain one, so the checks from here
    // on use the wider set.
    QSet<QString> allDuties = plainDuties;
    for (const Record& duty : duties)
        allDuties.insert(duty.ref());
    for (const Record& shift :
         Table(db, Schema::shifts()).select(Selection().where(u"DepartmentRef"_s, ward))) {
        for (int position = 1; position <= 7; ++position) {
            const QString duty = shift.text(dayField(position, "Shift"));
            if (!duty.isEmpty() && !allDuties.contains(duty))
                broken(u"assignment "_s + shift.ref() + u" works duty "_s + duty);
        }
        // What comes before may be an assignment or a duty, so both sets are searched.
        const QString previous = shift.text(u"AutoAllocatePrevShift"_s);
        if (!previous.isEmpty() && !shifts.contains(previous) && !allDuties.contains(previous))
            broken(u"assignment "_s + shift.ref() + u" follows "_s + previous);
    }
    // A membership needs both its person and its assignment in this ward. There is no exemption
    // for an empty reference here, unlike in the checks above.
    for (const Record& member :
         Table(db, Schema::members()).select(Selection().where(u"DepartmentRef"_s, ward)))
        if (!people.contains(member.text(u"PeopleRef"_s)) ||
            !shifts.contains(member.text(u"ShiftRef"_s)))
            broken(u"membership "_s + member.ref());
    if (otherRows(db, ward) != world->untouched)
        broken(u"rows of another department changed"_s);
}

// What is read and written again reads back the same. The escape section is the writer's to
// place, so a file that carries its own is left out, and the one the writer adds is not counted.
QList<TransferFile::Section> contents(const TransferFile& file)
{
    QList<TransferFile::Section> sections = file.sections();
    if (!sections.isEmpty() &&
        sections.first().name.compare(TransferFile::kEscapeSection, Qt::CaseInsensitive) == 0)
        sections.removeFirst();
    return sections;
}

void checkRoundTrip(const TransferFile& file)
{
    if (file.section(TransferFile::kEscapeSection))
        return;
    const QList<TransferFile::Section> before = file.sections();
    const QList<TransferFile::Section> after = contents(TransferFile::parse(file.toBytes()));
    // Both size checks come before the indexing they guard: after.at(i) and b.entries.at(j) are in
    // range only once the counts match, and broken() does not return.
    if (after.size() != before.size())
        broken(u"sections lost in a round trip"_s);
    for (int i = 0; i < before.size(); ++i) {
        const auto& a = before.at(i);
        const auto& b = after.at(i);
        if (a.name != b.name || a.entries.size() != b.entries.size())
            broken(u"section "_s + a.name + u" changed in a round trip"_s);
        for (int j = 0; j < a.entries.size(); ++j)
            if (a.entries.at(j).key != b.entries.at(j).key ||
                a.entries.at(j).value != b.entries.at(j).value)
                broken(u"value of "_s + a.name + u"/"_s + a.entries.at(j).key +
                       u" changed in a round trip"_s);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Static, so that the application object outlives this function and is there for every input.
    static QCoreApplication app(*argc, *argv);
    world = new World;
    const QString file = QDir(world->dir.path()).filePath(Database::fileName());
    if (!world->db.create(file) || !world->db.open(file))
        broken(u"cannot make the database: "_s + world->db.lastError());
    // Nothing here is ever committed after the set-up: keep the journal off the disk.
    world->db.exec(QStringLiteral("PRAGMA journal_mode=MEMORY"));
    world->db.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    for (const QString& folder : {TextData::templateFolder(), TextData::sampleFolder()})
        if (!TextData::loadFolder(world->db, folder).ok)
            broken(u"cannot load "_s + folder);
    world->ward = NameLinks::departmentRef(world->db, u"Ward 7"_s);
    // Taken after the sample data is loaded and before the first import. Taken earlier, it would
    // lack the loaded rows and checkWard would fail on every input.
    world->untouched = otherRows(world->db, world->ward);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The remainder keeps any byte within 0 to 3: 6 gives 2 and 255 gives 3. The remaining bytes
    // are the file, which may be empty.
    const auto kind = TransferKind(data[0] % 4);
    const TransferFile file = TransferFile::parse(
        QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    checkRoundTrip(file);

    Database& db = world->db;
    if (!db.begin())
        broken(u"cannot begin: "_s + db.lastError());
    ConfigTransfer transfer(db, world->terms, world->prompter);
    // The outcome is not looked at: an import may well be refused, and the ward must pass
    // checkWard either way.
    transfer.importFile(kind, u"Ward 7"_s, file);
    world->prompter.clear();
    checkWard(db);
    db.rollback();
    return 0;
}
