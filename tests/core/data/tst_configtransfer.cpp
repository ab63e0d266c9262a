// Moving a department's staff, duties, assignments and standard days through transfer files:
// what an export then import recreates, what a second import does, and how damaged or hostile
// files end.
#include "app/prompter.h"
#include "data/configtransfer.h"
#include "data/namelinks.h"
#include "data/refcounter.h"
#include "data/table.h"
#include "data/terms.h"
#include "data/textdata.h"
#include "testdatabase.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;
using Velstrom::Testing::TestDatabase;

// Carries the sample ward's rows through files in a temporary folder into an empty department
// named Annex, then compares the two sides. A Site supplies the database, both departments and a
// prompter that records its texts, and each test builds its own, so no rows or files pass between
// tests. Staff and duties have to be carried before the assignments that refer to them. The other
// tests hand importRows prepared files, or ask exportRows for something it must refuse, and check
// the result, the recorded texts and what is left in the database or on disk.
Q_DECLARE_METATYPE(Velstrom::TransferKind)

namespace {

// Mixes what a line-based file could confuse: a CRLF, a bare LF, an equals sign and a trailing
// line break. The path holds a backslash followed by n and another followed by r as plain text,
// which must not come back as line breaks.
const QString kWardNotes = QStringLiteral("First line\r\nC:\\new\\rota\nlast = line\n");

// The sample ward, one of whose people has a login, a password and notes over several lines,
// and an empty department to import into.
struct Site
{
    // Member order matters: db refers into database, and transfer is built from db, terms and
    // prompter, so each has to be declared before what uses it.
    TestDatabase database;
    Database& db = database.db();
    QHash<QString, QString> keys;
    RecordingPrompter prompter{Prompter::Answer::Yes};
    Terms terms;
    ConfigTransfer transfer{db, terms, prompter};
    QTemporaryDir dir;
    QString ward;
    QString annex;

    Site()
    {
        // The returned keys map the sample's own names, such as dept and p_priya, to the
        // references the rows received in this database.
        const auto loaded = TextData::loadFolder(db, TextData::sampleFolder());
        if (!loaded.ok)
            qFatal("%s", qPrintable(loaded.error));
        keys = loaded.keys;
        ward = keys.value(u"dept"_s);
        Table people(db, Schema::people());
        auto priya = people.findByRef(keys.value(u"p_priya"_s));
        // Gives the export something it must leave out, the login and password, and something it
        // must escape, the notes.
        priya->setText(u"LoginID"_s, u"psharma"_s);
        priya->setText(u"Password"_s, u"hunter2"_s);
        priya->setText(u"Notes"_s, kWardNotes);
        people.update(*priya);
        Table departments(db, Schema::department());
        Record row = departments.newRecord();
        row.setRef(newRef(db));
        row.setText(u"DEPARTMENT"_s, u"Annex"_s);
        departments.insert(row);
        annex = row.ref();
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Lists a department's rows of one kind in an index order led by the department. Both
    // departments are read in the same order, which lets the tests pair original and copy by
    // position.
    QList<Record> rows(TransferKind kind, const QString& departmentRef)
    {
        // Each kind used here needs an entry: value() on a missing key gives a null table pointer,
        // which is dereferenced below.
        static const QHash<TransferKind, QPair<const TableDef*, QString>> orders = {
            {TransferKind::Staff, {&Schema::people(), u"DEPT_FIRST"_s}},
            {TransferKind::Duties, {&Schema::duties(), u"SHIFTNAME"_s}},
            {TransferKind::Assignments, {&Schema::shifts(), u"DEPT_PRIORITY"_s}},
            {TransferKind::StandardDays, {&Schema::standardDays(), u"DeptIndex"_s}}};
        const auto [table, order] = orders.value(kind);
        return Table(db, *table).select(Selection().onOrder(order, {departmentRef}));
    }
    // References differ between departments, so links are compared by the name they lead to. An
    // empty or unknown reference gives an empty string.
    QString dutyName(const QString& ref)
    {
        const auto duty = Table(db, Schema::duties()).findByRef(ref);
        return duty ? duty->text(u"ShiftName"_s) : QString();
    }
    QString shiftName(const QString& ref)
    {
        const auto shift = Table(db, Schema::shifts()).findByRef(ref);
        return shift ? shift->text(u"ShiftName"_s) : QString();
    }
    // Describes each membership as "assignment / first last", free of references, so that the sets
    // of two departments can be compared directly. Being a set, it counts two memberships with the
    // same names once.
    QSet<QString> memberships(const QString& departmentRef)
    {
        QSet<QString> pairs;
        for (const Record& m : Table(db, Schema::members())
                                   .select(Selection().where(u"DepartmentRef"_s, departmentRef))) {
            const auto person = Table(db, Schema::people()).findByRef(m.text(u"PeopleRef"_s));
            pairs.insert(shiftName(m.text(u"ShiftRef"_s)) + u" / "_s +
                         person->text(u"FirstName"_s) + u" "_s + person->text(u"LastName"_s));
        }
        return pairs;
    }
    // Exports Ward 7's rows of one kind and imports them into the Annex. A failed export is
    // returned as it is, without trying the import. The file is named after the kind's number and
    // stays in the folder, so tests can read it or import it again: 0.vls is staff, 2.vls
    // assignments and 3.vls standard days.
    ConfigTransfer::Result carry(TransferKind kind)
    {
        const QString file = path(QString::number(int(kind)) + u".vls"_s);
        // A file left by an earlier carry would bring up the replace question, and its text would
        // be recorded by the prompter.
        QFile::remove(file);
        const auto exported = transfer.exportRows(kind, u"Ward 7"_s, file);
        if (exported != ConfigTransfer::Result::Done)
            return exported;
        // The department was made as "Annex", so the lower-case name also checks that the lookup
        // ignores case.
        return transfer.importRows(kind, u"annex"_s, file);
    }
};

// Recognises fields that refer to a duty by the shape of their name: Duty plus one character, or
// three characters plus Shift. The length test keeps out AutoAllocatePrevShift, which also ends in
// Shift but has 21 characters.
bool isDutyKey(const QString& field)
{
    return (field.startsWith(u"Duty"_s) && field.size() == 5) ||
           (field.endsWith(u"Shift"_s) && field.size() == 8);
}

} // namespace

// Qt Test runs the private slots in the order declared, and calls a slot with its name plus _data
// first to fill the rows it is repeated for.
class ConfigTransferTest : public QObject
{
    Q_OBJECT

private slots:
    void exportThenImportRecreatesTheDepartment();
    void secondImportAddsCopiesAndLeavesTheFirst();
    void ruleNamingADutyTravelsByName();
    void damagedFiles_data();
    void damagedFiles();
    void exportAnswers_data();
    void exportAnswers();
};

void ConfigTransferTest::exportThenImportRecreatesTheDepartment()
{
    Site site;
    // People and duties first, so that assignments find their members and day duties.
    for (TransferKind kind : {TransferKind::Staff, TransferKind::Duties, TransferKind::Assignments,
                              TransferKind::StandardDays}) {
        QCOMPARE(site.carry(kind), ConfigTransfer::Result::Done);
        const QList<Record> from = site.rows(kind, site.ward);
        const QList<Record> to = site.rows(kind, site.annex);
        // Has to hold before the loop, which uses one index for both lists. QCOMPARE leaves the
        // test function on failure, so at(i) is not reached with unequal sizes.
        QCOMPARE(to.size(), from.size());
        for (int i = 0; i < from.size(); ++i) {
            // Walks the table's own field list, so a field added to the schema is compared too and
            // must arrive unchanged unless a branch below says otherwise.
            for (const FieldDef& field : from.at(i).table()->fields) {
                const QString name = field.name;
                const QString was = from.at(i).text(name);
                const QString now = to.at(i).text(name);
                // The copy is a row of its own in another department, so equal values here would
                // mean that a reference was taken over from the original.
                if (name == u"REF"_s || name == u"DepartmentRef"_s)
                    QVERIFY(now != was);
                else if (name == u"LoginID"_s || name == u"Password"_s)
                    QCOMPARE(now, QString());
                else if (name == u"AutoAllocatePrevShift"_s)
                    QCOMPARE(site.shiftName(now), site.shiftName(was));
                else if (isDutyKey(name) && kind != TransferKind::Staff)
                    // Twilight sorts after Split, and is linked once every duty is in.
                    QCOMPARE(site.dutyName(now), site.dutyName(was));
                else
                    QCOMPARE(now, was);
            }
        }
    }
    // A successful export and import asks and reports nothing.
    QVERIFY(site.prompter.texts().isEmpty());
    QCOMPARE(site.memberships(site.annex), site.memberships(site.ward));
    // Pins the sample's count, since two empty sets would also compare equal above.
    QCOMPARE(site.memberships(site.annex).size(), 114);
    // The loop compared this link by name only, which a link back to the ward's own Late Week
    // would also pass. Here the reference itself must be the Annex's.
    const auto weekend =
        Table(site.db, Schema::shifts())
            .first(Selection().onOrder(u"DEPT_NAME"_s, {site.annex, u"Weekend Long Days"_s}));
    QCOMPARE(weekend->text(u"AutoAllocatePrevShift"_s),
             NameLinks::assignmentRef(site.db, site.annex, u"Late Week"_s));

    // The staff file holds neither logins nor passwords; only files with line breaks escape.
    QFile staff(site.path(u"0.vls"_s));
    QVERIFY(staff.open(QIODevice::ReadOnly));
    const QByteArray bytes = staff.readAll();
    // Looks for the values as well as the field names, so a password written under another key
    // would also be found.
    QVERIFY(!bytes.contains("hunter2") && !bytes.contains("psharma"));
    QVERIFY(!bytes.contains("Password=") && !bytes.contains("LoginID="));
    // The multi-line notes bring in the Transfer section, which stands before the records.
    // Standard days have no line breaks, so their file starts straight with Records.
    QVERIFY(bytes.startsWith("[Transfer]\r\nEscaped=T\r\n[Records]\r\n"));
    QFile days(site.path(u"3.vls"_s));
    QVERIFY(days.open(QIODevice::ReadOnly));
    QVERIFY(days.readAll().startsWith("[Records]\r\nRecord1="));
}

void ConfigTransferTest::secondImportAddsCopiesAndLeavesTheFirst()
{
    Site site;
    QCOMPARE(site.carry(TransferKind::Duties), ConfigTransfer::Result::Done);
    QCOMPARE(site.carry(TransferKind::Assignments), ConfigTransfer::Result::Done);
    // Taken before the second import, to be compared afterwards with the same rows read afresh by
    // reference.
    const QList<Record> first = site.rows(TransferKind::Assignments, site.annex);
    QCOMPARE(site.transfer.importRows(TransferKind::Assignments, u"Annex"_s, site.path(u"2.vls"_s)),
             ConfigTransfer::Result::Done);
    const QList<Record> both = site.rows(TransferKind::Assignments, site.annex);
    QCOMPARE(both.size(), 2 * first.size());
    for (const Record& row : first) {
        const auto now = Table(site.db, Schema::shifts()).findByRef(row.ref());
        QCOMPARE(now->storageValues(), row.storageValues());
    }
    // Namesakes list in the order they were made: each second copy follows the rule of its
    // first, through an assignment of the department rather than a key of the file.
    for (int i = 0; i < first.size(); ++i) {
        // Namesakes are neighbours, the older first: row i of the first import is now at 2i and
        // its second copy at 2i + 1, so row 3 is found at 6 and its copy at 7.
        const Record& copy = both.at(2 * i + 1);
        QCOMPARE(both.at(2 * i).ref(), first.at(i).ref());
        const QString previous = copy.text(u"AutoAllocatePrevShift"_s);
        QCOMPARE(site.shiftName(previous),
                 site.shiftName(both.at(2 * i).text(u"AutoAllocatePrevShift"_s)));
        // An assignment without a previous one has no row to look up. For the others, the row must
        // belong to the Annex and not to the ward the file came from.
        if (!previous.isEmpty())
            QCOMPARE(Table(site.db, Schema::shifts()).findByRef(previous)->text(u"DepartmentRef"_s),
                     site.annex);
    }
}

// A rule comparing a day with an allocated duty names a duty: the file carries its name, and the
// import links the department's duty of that name.
void ConfigTransferTest::ruleNamingADutyTravelsByName()
{
    Site site;
    Table shifts(site.db, Schema::shifts());
    auto weekend =
        shifts.first(Selection().onOrder(u"DEPT_NAME"_s, {site.ward, u"Weekend Long Days"_s}));
    QVERIFY(weekend);
    // With these two options the AutoAllocatePrevShift field holds the reference of a duty,
    // although the other tests read it as that of an assignment.
    weekend->setText(u"IfOption"_s, u"3"_s);
    weekend->setText(u"OperatorOption"_s, u"2"_s);
    weekend->setText(u"AutoAllocatePrevShift"_s,
                     NameLinks::dutyRef(site.db, site.ward, u"Early"_s));
    QVERIFY(shifts.update(*weekend));
    // The Annex needs its own Early duty before the assignments arrive, or there is nothing of
    // that name to link.
    QCOMPARE(site.carry(TransferKind::Duties), ConfigTransfer::Result::Done);
    QCOMPARE(site.carry(TransferKind::Assignments), ConfigTransfer::Result::Done);
    const auto copy =
        shifts.first(Selection().onOrder(u"DEPT_NAME"_s, {site.annex, u"Weekend Long Days"_s}));
    QVERIFY(copy);
    QCOMPARE(copy->text(u"AutoAllocatePrevShift"_s),
             NameLinks::dutyRef(site.db, site.annex, u"Early"_s));
    // The comparison above would also pass if both sides were empty.
    QVERIFY(!copy->text(u"AutoAllocatePrevShift"_s).isEmpty());
}

void ConfigTransferTest::damagedFiles_data()
{
    // A column of this type relies on the metatype declaration at the top.
    QTest::addColumn<TransferKind>("kind");
    QTest::addColumn<QByteArray>("file");
    // Rows expected in the Annex afterwards. A failed import can leave some behind, so this is not
    // always 0 when a message is expected; an empty message stands for success.
    QTest::addColumn<int>("posted");
    QTest::addColumn<QString>("message");
    const QString staffError = u"Error Importing Personnel"_s;
    // Lists a, b and c but has no section for b. The first case adds a faulty one, and only a is
    // posted; the second uses it as it is, and a and c are both posted although the import fails.
    const QByteArray three = "[Records]\r\nRecord1=a\r\nRecord2=b\r\nRecord3=c\r\n"
                             "[a]\r\nFirstName=Ann\r\n[c]\r\nFirstName=Cy\r\n";
    QTest::newRow("unknown key ends the import")
        << TransferKind::Staff << three + "[b]\r\nFirstName=Bob\r\nSalary=9\r\n"
        << 1 << staffError;
    QTest::newRow("record naming a missing section")
        << TransferKind::Staff << three << 2 << staffError;
    // The numbering jumps from 2 to 4: two of the three sections are posted, and the result is
    // still a failure.
    QTest::newRow("gap in the records")
        << TransferKind::Staff
        << QByteArray("[Records]\nRecord1=a\nRecord2=b\nRecord4=c\n[a]\nFirstName=A\n"
                      "[b]\nFirstName=B\n[c]\nFirstName=C\n")
        << 2 << staffError;
    QTest::newRow("no Records section")
        << TransferKind::Staff << QByteArray("[a]\nFirstName=Ann\n") << 0 << staffError;
    // QByteArrayLiteral takes its length from the literal. A QByteArray built from a plain char
    // pointer would end at the first NUL, which here leaves nothing.
    QTest::newRow("binary junk") << TransferKind::Staff
                                 << QByteArrayLiteral("\x00\xff\xfe[\x01=\x02\n\x80\x81]\x00") << 0
                                 << staffError;
    QTest::newRow("not a number") << TransferKind::Staff
                                  << QByteArray("[Records]\nRecord1=a\n[a]\nContractedHours=lots\n")
                                  << 0 << staffError;
    // Lines that cannot be read as written stop the import before anything is posted, naming
    // the line.
    QTest::newRow("NUL in a value")
        << TransferKind::Staff << QByteArrayLiteral("[Records]\nRecord1=a\n[a]\nFirstName=A\x00n\n")
        << 0 << staffError;
    // The byte E9 opens a three-byte sequence in UTF-8, so a line break right after it is invalid.
    QTest::newRow("not UTF-8") << TransferKind::Staff
                               << QByteArray("[Records]\nRecord1=a\n[a]\nFirstName=Jos\xe9\n") << 0
                               << staffError;
    QTest::newRow("section twice")
        << TransferKind::Staff
        << QByteArray("[Records]\nRecord1=a\nRecord2=b\n[a]\nFirstName=A\n[b]\nFirstName=B\n"
                      "[a]\nFirstName=C\n")
        << 0 << staffError;
    QTest::newRow("record key twice")
        << TransferKind::Staff
        << QByteArray("[Records]\nRecord1=a\nRecord1=b\n[a]\nFirstName=A\n[b]\nFirstName=B\n") << 0
        << staffError;
    // A marker, not file content: damagedFiles replaces it with a file of that size, which keeps
    // the data table small.
    QTest::newRow("100 MB value") << TransferKind::Staff << QByteArray("HUGE") << 0 << staffError;
    // The DUTYNAMES section may only name day duty fields. DepartmentRef there must fail the
    // import and not move the row to another department.
    QTest::newRow("day duties naming another field")
        << TransferKind::Assignments
        << QByteArray(
               "[Records]\nRecord1=a\n[a]\nShiftName=Odd\n[a-DUTYNAMES]\nDepartmentRef=Late\n")
        << 0 << "Error Importing Shifts";
    QTest::newRow("keys and secrets in the file are not taken")
        << TransferKind::Staff
        << QByteArray("[Records]\nRecord1=a\n[a]\nREF=1\nDepartmentRef=0\nFirstName=Eve\n"
                      "Password=x\nLoginID=root\n")
        << 1 << QString();
}

void ConfigTransferTest::damagedFiles()
{
    QFETCH(TransferKind, kind);
    QFETCH(QByteArray, file);
    QFETCH(int, posted);
    QFETCH(QString, message);
    Site site;
    QFile out(site.path(u"in.vls"_s));
    QVERIFY(out.open(QIODevice::WriteOnly));
    if (file == "HUGE") {
        out.write("[Records]\r\nRecord1=a\r\n[a]\r\nNotes=");
        // Stretches the file so that the Notes value runs on to the end, without building 100 MB
        // in memory.
        QVERIFY(out.resize(100 * 1024 * 1024));
    } else {
        out.write(file);
    }
    // Closing flushes the buffered bytes, so the import reads the whole file.
    out.close();
    const auto result = site.transfer.importRows(kind, u"Annex"_s, out.fileName());
    QCOMPARE(result,
             message.isEmpty() ? ConfigTransfer::Result::Done : ConfigTransfer::Result::Failed);
    QCOMPARE(site.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY(message.isEmpty() || !site.transfer.detail().isEmpty());
    // The count that transfer reports and the rows really found in the Annex, which starts empty,
    // must both match.
    QCOMPARE(site.transfer.rowCount(), posted);
    const QList<Record> rows = site.rows(kind, site.annex);
    QCOMPARE(rows.size(), posted);
    for (const Record& row : rows) {
        // Matters for the case whose file says REF=1: the row must get a reference of its own.
        QVERIFY(row.ref() != u"1"_s);
        QVERIFY(row.isEmpty(u"Password"_s) && row.isEmpty(u"LoginID"_s));
    }
}

void ConfigTransferTest::exportAnswers_data()
{
    QTest::addColumn<TransferKind>("kind");
    QTest::addColumn<QString>("notFound");
    QTest::newRow("staff") << TransferKind::Staff << "Personnel not found.";
    QTest::newRow("duties") << TransferKind::Duties << "Tasks not found.";
    // Assignments name the department that was looked for, where the other kinds name what was to
    // be exported.
    QTest::newRow("assignments") << TransferKind::Assignments << "Ward 9 not found.";
    QTest::newRow("standard days") << TransferKind::StandardDays << "Standard Days not found.";
}

void ConfigTransferTest::exportAnswers()
{
    QFETCH(TransferKind, kind);
    QFETCH(QString, notFound);
    Site site;
    // Changed after transfer was built, so "Tasks not found." appears only if transfer reads the
    // terms at the time of the call.
    site.terms.duties = u"Tasks"_s;
    const QString file = site.path(u"out.vls"_s);
    QCOMPARE(site.transfer.exportRows(kind, u"Ward 9"_s, file), ConfigTransfer::Result::NotFound);
    QCOMPARE(site.prompter.texts(), QStringList{notFound});
    QVERIFY(!QFile::exists(file));

    // A department without rows of the kind writes nothing.
    QCOMPARE(site.transfer.exportRows(kind, u"Annex"_s, file), ConfigTransfer::Result::Nothing);
    QVERIFY(!QFile::exists(file));

    QFile existing(file);
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    // Drops the texts so far, so the next comparison covers the refused replacement alone.
    site.prompter.clear();
    site.prompter.setAnswer(Prompter::Answer::No);
    QCOMPARE(site.transfer.exportRows(kind, u"Ward 7"_s, file), ConfigTransfer::Result::Cancelled);
    QCOMPARE(site.prompter.texts(),
             (QStringList{u"Replace existing file?"_s, u"Export cancelled"_s}));
    // The refusal must come before the file is opened for writing, which would already have
    // emptied it.
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("keep me"));

    site.prompter.clear();
    QCOMPARE(site.transfer.importRows(kind, u"Annex"_s, site.path(u"absent.vls"_s)),
             ConfigTransfer::Result::NotFound);
    // The file exists but holds only "keep me". The answer is still about the unknown department,
    // not about the contents.
    QCOMPARE(site.transfer.importRows(kind, u"Ward 9"_s, file), ConfigTransfer::Result::NotFound);
    QCOMPARE(site.prompter.texts(),
             (QStringList{u"Import file not found: "_s + site.path(u"absent.vls"_s),
                          u"Ward 9 not found."_s}));
}

// Supplies a main() with a QCoreApplication, so the tests run without a display. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ConfigTransferTest)
#include "tst_configtransfer.moc"
