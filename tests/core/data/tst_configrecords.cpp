// Saving departments, people, duties and standard days as the property pages and the command
// line do: each check as a table of typed values and the message it gives, with nothing written
// when a save is refused, and the values new records start with.
#include "app/prompter.h"
#include "data/assignmentrecords.h"
#include "data/departmentrecords.h"
#include "data/dutyrecords.h"
#include "data/lookups.h"
#include "data/namelinks.h"
#include "data/optionsstore.h"
#include "data/standarddayrecords.h"
#include "data/table.h"
#include "data/terms.h"
#include "testdatabase.h"

#include <QCryptographicHash>
#include <QTest>

using namespace Velstrom;
using namespace Qt::StringLiterals;
using Velstrom::Testing::TestDatabase;

namespace {

// Ward 7 with Ann Lee and the <Default> duties plus a split duty made of Early and Late, and a
// second department, Theatre, with its own Early. The words are Unit, Task and Round.
struct Site
{
    // Members are built in the order they are declared, and each takes references to those above
    // it: db needs database, options and lookups need db, and the record classes need lookups,
    // terms and prompter. Moving one above something it uses would hand over an object that does
    // not exist yet.
    TestDatabase database;
    Database& db = database.db();
    // Keeps the texts it is asked to show, so a test can also prove that nothing was shown.
    RecordingPrompter prompter{Prompter::Answer::Yes};
    OptionsStore options{db, database.directory()};
    Lookups lookups{db, options};
    // The record classes receive this object before the constructor fills in its words. The
    // messages expected below say Unit, Task and Round, so the classes have to look the words up
    // when they need them.
    Terms terms;
    DepartmentRecords departments{db, lookups, terms, &prompter};
    DutyRecords duties{db, lookups, terms, &prompter};
    StandardDayRecords days{db, terms, &prompter};
    // These three hold record keys, not names.
    QString ward;
    QString theatre;
    QString ann;

    Site()
    {
        // The words are set before the first record is made and differ from the table and field
        // names, so a message with a fixed word in it would not match.
        terms.department = u"Unit"_s;
        terms.duty = u"Task"_s;
        terms.duties = u"Tasks"_s;
        terms.shift = u"Round"_s;
        ward = create(u"Ward 7"_s);
        theatre = create(u"Theatre"_s);
        Record person = departments.newPerson(ward);
        check(departments.savePerson(person,
                                     {{u"FirstName"_s, u"Ann"_s}, {u"LastName"_s, u"Lee"_s}}));
        ann = person.ref();
        // Comes after the departments, because the Early and Late it refers to are the ward's own
        // copies, made when the ward was created.
        Record split = duties.newDuty(ward);
        DutyRecords::setSplitDuty(split, true);
        check(duties.saveDuty(split, {{u"ShiftName"_s, u"Split"_s},
                                      {u"Duty1"_s, duty(u"Early"_s)},
                                      {u"Duty2"_s, duty(u"Late"_s)}}));
        // Drops anything recorded during the setup, so tests see only messages of their own calls.
        prompter.clear();
    }
    // Ends the whole run when the setup fails. A QVERIFY here would only return from the helper,
    // and the tests would go on with records that are not there.
    static void check(const SaveResult& result)
    {
        if (!result)
            qFatal("%s", qPrintable(result.message));
    }
    QString create(const QString& name)
    {
        check(departments.createDepartment(name));
        // createDepartment() reports only success or failure, so the key is looked up by name
        // afterwards.
        return NameLinks::departmentRef(db, name);
    }
    QString duty(const QString& name, const QString& departmentRef = {})
    {
        // Without a department the name is looked up in the ward. The department matters because
        // both have a duty called Early.
        return NameLinks::dutyRef(db, departmentRef.isEmpty() ? ward : departmentRef, name);
    }
    int count(const TableDef& table, const QString& departmentRef)
    {
        return Table(db, table).count(Selection().where(u"DepartmentRef"_s, departmentRef));
    }
    // Every row of every table, the key counter included: a refused save changes none.
    QByteArray fingerprint()
    {
        // The hash serves only to compare two states. A separator follows every value, so that
        // "ab", "c" and "a", "bc" do not give the same bytes.
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const TableDef& table : Schema::tables())
            for (const Record& row : Table(db, table).select(Selection()))
                for (const QVariant& value : row.storageValues())
                    hash.addData(value.toString().toUtf8() + '\x1f');
        return hash.result();
    }
    // "Field=text" pairs; a text "@Name" is the key of the ward's duty of that name, "@self"
    // the record's own key and "@Theatre:Name" a duty of Theatre.
    TypedValues typed(const QStringList& pairs, const QString& ownRef)
    {
        TypedValues values;
        for (const QString& pair : pairs) {
            const QString field = pair.section(u'=', 0, 0);
            // Takes everything after the first "=", so a text may contain that sign itself, and
            // "ShiftName=" gives an empty text.
            QString text = pair.section(u'=', 1);
            // The special forms are tested before the plain "@Name", which would otherwise look
            // for a duty called "self". mid(9) skips the nine characters of "@Theatre:".
            if (text == u"@self"_s)
                text = ownRef;
            else if (text.startsWith(u"@Theatre:"_s))
                text = duty(text.mid(9), theatre);
            else if (text.startsWith(u'@'))
                text = duty(text.mid(1));
            // Pairs are appended, not merged by field, so a row can type the same field twice in a
            // given order.
            values.append({field, text});
        }
        return values;
    }
};

// Shared by the department, person and duty saves, so each of their rows reads the same way: what
// is edited, what is typed, what is answered.
void addSaveColumns()
{
    QTest::addColumn<QString>("editing"); // the record edited; empty for a new one
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("refusal"); // empty when saved
}

// Saves and checks the outcome: the message, and on refusal an untouched database and record.
template <typename Save>
void expectSave(Site& site, Record& record, const TypedValues& typed, const QString& refusal,
                Save save)
{
    // Taken directly before the save, so that it includes what the test itself has prepared.
    const QByteArray before = site.fingerprint();
    // A refused save must not leave half the typed values in the record, so a copy is kept to
    // compare with.
    const Record unsaved = record;
    const SaveResult result = save(record, typed);
    QCOMPARE(result.message, refusal);
    QCOMPARE(result.saved, refusal.isEmpty());
    if (!refusal.isEmpty()) {
        QCOMPARE(site.fingerprint(), before);
        QCOMPARE(record.storageValues(), unsaved.storageValues());
        return;
    }
    // Reads the row back by the record's key, which shows both that the save reached the table and
    // that the record holds a valid key afterwards.
    const auto stored = Table(site.db, *record.table()).findByRef(record.ref());
    QVERIFY(stored);
    // Each typed text must be stored exactly as typed. A row that types one field twice with
    // different texts can therefore only be used for a refusal.
    for (const TypedValue& value : typed)
        QCOMPARE(stored->text(value.field), value.text);
}

} // namespace

// Each test builds its own Site and with it a new database. The save tests put one typed change
// per row through expectSave(), which checks the answer and the rows; the remaining tests follow
// longer sequences in which one call depends on the last.
class ConfigRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void departmentSaves_data();
    void departmentSaves();
    void newDepartmentIsWrittenWithItsDefaultsOrNotAtAll();
    void personSaves_data();
    void personSaves();
    void dutySaves_data();
    void dutySaves();
    void splitDutyComponents();
    void standardDays();
    void assignmentRules();
    void assignmentHelpers();
};

void ConfigRecordsTest::departmentSaves_data()
{
    addSaveColumns();
    // Site sets the word for a department to Unit, hence the wording here and below.
    const QString blank = u"Can not have blank Unit name. Choose a name before saving."_s;
    QTest::newRow("blank") << "" << QStringList{u"DEPARTMENT="_s} << blank;
    QTest::newRow("blanks only") << "" << QStringList{u"DEPARTMENT=   "_s} << blank;
    // Names are compared without regard to case, while the message quotes the name as it was
    // typed.
    QTest::newRow("another's name in other letters")
        << "" << QStringList{u"DEPARTMENT=WARD 7"_s}
        << u"Unit name \"WARD 7\" already exists. Choose a different name."_s;
    QTest::newRow("renamed to another's name")
        << "Ward 7" << QStringList{u"DEPARTMENT=theatre"_s}
        << u"Unit name \"theatre\" already exists. Choose a different name."_s;
    // 41 characters is the first length past the limit of 40.
    QTest::newRow("too long") << "" << QStringList{u"DEPARTMENT="_s + QString(41, u'x')}
                              << u"Unit Name can hold at most 40 characters; \"%1\" has 41."_s.arg(
                                     QString(41, u'x'));
    QTest::newRow("free") << "" << QStringList{u"DEPARTMENT=Clinic"_s, u"MANAGER=Sister Bell"_s}
                          << "";
    // The record being edited is left out of the search for duplicates; otherwise nobody could
    // change the capitals of a name, or save a department under the name it has.
    QTest::newRow("own name in other letters")
        << "Ward 7" << QStringList{u"DEPARTMENT=WARD 7"_s, u"PHONE3=0161 555"_s} << "";
}

void ConfigRecordsTest::departmentSaves()
{
    QFETCH(QString, editing);
    QFETCH(QStringList, typed);
    QFETCH(QString, refusal);
    Site site;
    Record department = editing.isEmpty() ? site.departments.newDepartment()
                                          : *site.departments.department(editing);
    // Counted before the save because Ward 7 has one duty more than the template, the split duty
    // made by Site, so the template's count would not do for an edited department.
    const int dutiesBefore = site.count(Schema::duties(), department.ref());
    expectSave(
        site, department, site.typed(typed, department.ref()), refusal,
        [&](Record& r, const TypedValues& t) { return site.departments.saveDepartment(r, t); });
    // A department saved for the first time receives the <Default> contents; an edited one
    // nothing more.
    const bool receives = refusal.isEmpty() && editing.isEmpty();
    // The template's rows carry the department key "0". A new department must end up with just as
    // many duties, and an edited one with the number it had, so a second copying would be noticed.
    QCOMPARE(site.count(Schema::duties(), department.ref()),
             receives ? site.count(Schema::duties(), u"0"_s) : dutiesBefore);
    // A refused new department must have no standard days, while an edited one has them from its
    // creation whether or not the save goes through.
    QCOMPARE(site.count(Schema::standardDays(), department.ref()) > 0,
             receives || !editing.isEmpty());
    QVERIFY(site.prompter.texts().isEmpty()); // the message is the caller's to show
}

void ConfigRecordsTest::newDepartmentIsWrittenWithItsDefaultsOrNotAtAll()
{
    Site site;
    // The copy of <Default> fails half-way, at its standard days: the department and the duties
    // and shifts already copied go with it.
    QVERIFY(Testing::refuseInserts(site.db, u"StandardDays"_s, u"disk full"_s));
    const QByteArray before = site.fingerprint();
    // Here the department is made in one call from its name, as Site does, and not through
    // saveDepartment().
    const SaveResult result = site.departments.createDepartment(u"Clinic"_s);
    QVERIFY(!result);
    // The message has to say which step failed and also pass on the database's own reason.
    QVERIFY2(result.message.startsWith(u"Error Reading <Default>"_s) &&
                 result.message.contains(u"disk full"_s),
             qPrintable(result.message));
    // The key counter is part of the fingerprint, so even the keys taken for the copied rows have
    // to be given back.
    QCOMPARE(site.fingerprint(), before);
    QVERIFY(!site.departments.department(u"Clinic"_s));
}

void ConfigRecordsTest::personSaves_data()
{
    addSaveColumns();
    // Either name alone is enough; only a person with neither is refused.
    QTest::newRow("first name only") << "" << QStringList{u"FirstName=Bea"_s} << "";
    QTest::newRow("last name only") << "" << QStringList{u"LastName=Bell"_s} << "";
    QTest::newRow("no name") << "" << QStringList{u"JobTitle=Nurse"_s}
                             << u"Can not have blank name. Firstname or Lastname required."_s;
    QTest::newRow("namesake in other letters")
        << "" << QStringList{u"FirstName=ANN"_s, u"LastName=lee"_s}
        << u"Name \"ANN lee\" already exists. Choose a different name."_s;
    // A person's name must be unique within a department only, so a second Ann Lee may work in
    // Theatre.
    QTest::newRow("namesake in another department")
        << "Theatre" << QStringList{u"FirstName=Ann"_s, u"LastName=Lee"_s} << "";
    // Finding herself under the same name is no clash, even in other letters, and the other typed
    // values are saved along with it.
    QTest::newRow("keeps own name") << "Ann Lee"
                                    << QStringList{u"FirstName=Ann"_s, u"LastName=LEE"_s,
                                                   u"DoNotRota=T"_s, u"Notes=Nights only"_s}
                                    << "";
    QTest::newRow("too long") << "" << QStringList{u"FirstName=Bartholomew-James"_s}
                              << u"First Name can hold at most 15 characters; "
                                 u"\"Bartholomew-James\" has 17."_s;
    // A flag is stored as T or F and other words are refused. The message quotes the field's
    // label, which brings its own full stop into the middle of the sentence.
    QTest::newRow("flag") << "Ann Lee" << QStringList{u"DoNotRota=yes"_s}
                          << u"Do not include this person in Rota. is either ticked (T) or not "
                             u"(F), not \"yes\"."_s;
}

void ConfigRecordsTest::personSaves()
{
    QFETCH(QString, editing);
    QFETCH(QStringList, typed);
    QFETCH(QString, refusal);
    Site site;
    // Only "Ann Lee" names a record to edit. "Theatre" asks for a new person in that department,
    // and an empty text for a new one in the ward.
    Record person = editing == u"Ann Lee"_s
                        ? *site.departments.person(site.ward, u"Ann"_s, u"Lee"_s)
                        : site.departments.newPerson(editing.isEmpty() ? site.ward : site.theatre);
    // Checks the value that a new person of the ward starts with: included in the rota until
    // somebody ticks the box.
    QCOMPARE(person.text(u"DoNotRota"_s), editing.isEmpty() ? u"F"_s : person.text(u"DoNotRota"_s));
    expectSave(site, person, site.typed(typed, person.ref()), refusal,
               [&](Record& r, const TypedValues& t) { return site.departments.savePerson(r, t); });
}

void ConfigRecordsTest::dutySaves_data()
{
    addSaveColumns();
    const QString taken = u"Name \"%1\" already exists. Choose a different name."_s;
    QTest::newRow("another's name in other letters")
        << "" << QStringList{u"ShiftName=EARLY"_s} << taken.arg(u"EARLY"_s);
    // As with departments, a duty may keep its own name in other letters.
    QTest::newRow("own name in other letters")
        << "Early" << QStringList{u"ShiftName=early"_s} << "";
    // A duty may go without a name, unlike a department, a person or a standard day.
    QTest::newRow("blank name") << "" << QStringList{u"ShiftName="_s} << "";
    // Texts such as "Off" and "*" are accepted in place of a time, so the time check applies only
    // to input that looks like one.
    QTest::newRow("a rota text for times")
        << "" << QStringList{u"ShiftName=Off Duty"_s, u"StartTime=Off"_s, u"StopTime=*"_s} << "";
    // The hour needs no leading zero, and 24:00 is allowed as the end of the day.
    QTest::newRow("times") << "" << QStringList{u"StartTime=7:30"_s, u"StopTime=24:00"_s} << "";
    QTest::newRow("hour past the day")
        << "" << QStringList{u"StartTime=25:00"_s}
        << u"Start \"25:00\" is not a time of day. Type hours and minutes, such as 07:30."_s;
    QTest::newRow("minute past the hour")
        << "" << QStringList{u"StopTime=12:60"_s}
        << u"Finish \"12:60\" is not a time of day. Type hours and minutes, such as 07:30."_s;
    // Digits alone are not taken for a free text: they look like a time and so need the colon.
    QTest::newRow("digits without a colon")
        << "" << QStringList{u"StartTime=0730"_s}
        << u"Start \"0730\" is not a time of day. Type hours and minutes, such as 07:30."_s;
    // 24 is still within the range; the row with 24.5 below is past it.
    QTest::newRow("hours") << "" << QStringList{u"NormalHours=7.5"_s, u"OvertimeHours=24"_s} << "";
    QTest::newRow("negative hours") << "" << QStringList{u"NormalHours=-1"_s}
                                    << u"Normal hours must be a number from 0 to 24, not \"-1\"."_s;
    QTest::newRow("hours past a day")
        << "" << QStringList{u"OtherHours=24.5"_s}
        << u"Other hours must be a number from 0 to 24, not \"24.5\"."_s;
    QTest::newRow("hours not a number")
        << "" << QStringList{u"OvertimeHours=two"_s}
        << u"Overtime hours must be a number from 0 to 24, not \"two\"."_s;
    // The highest colour is 255 + 256 * 255 + 65536 * 255 = 16777215, so this is the first number
    // beyond it.
    QTest::newRow("colour") << "" << QStringList{u"Color=16777216"_s}
                            << u"Color must be a colour number from 0 to 16777215 (red + 256 * "
                               u"green + 65536 * blue), not \"16777216\"."_s;
    // EARLY has exactly the 5 characters allowed and EARLY1 one too many. The whole save is
    // refused, so the first, valid text is not kept either.
    QTest::newRow("abbreviation too long")
        << "" << QStringList{u"ShiftABBR=EARLY"_s, u"ShiftABBR=EARLY1"_s}
        << u"Abbreviation can hold at most 5 characters; \"EARLY1\" has 6."_s;
    const QString nesting = u"You can not nest a Split Task in another Split Task"_s;
    // All four places may be filled as long as each part is a plain duty.
    QTest::newRow("split of four")
        << ""
        << QStringList{u"SplitDuty=T"_s, u"Duty1=@Early"_s, u"Duty2=@Late"_s, u"Duty3=@Night"_s,
                       u"Duty4=@Twilight"_s}
        << "";
    QTest::newRow("split in a split")
        << "" << QStringList{u"SplitDuty=T"_s, u"Duty2=@Split"_s} << nesting;
    // typed() turns "@self" into the record's own key. The valid first part does not help: every
    // part has to pass.
    QTest::newRow("split of itself")
        << "" << QStringList{u"SplitDuty=T"_s, u"Duty1=@Early"_s, u"Duty3=@self"_s} << nesting;
    // The rule holds from the other side as well: Late is a part of Site's split duty, so making
    // Late a split would nest one inside the other.
    QTest::newRow("splitting a part of a split")
        << "Late" << QStringList{u"SplitDuty=T"_s, u"Duty1=@Night"_s} << nesting;
    // Theatre's Early has the same name as the ward's but another key, and it is the key that
    // tells whose duty it is.
    QTest::newRow("part of another department")
        << "" << QStringList{u"SplitDuty=T"_s, u"Duty1=@Theatre:Early"_s}
        << u"A Split Task is made of Tasks of its own Unit."_s;
}

void ConfigRecordsTest::dutySaves()
{
    QFETCH(QString, editing);
    QFETCH(QStringList, typed);
    QFETCH(QString, refusal);
    Site site;
    // An edited duty is found by its name in the ward, never in Theatre, since site.duty() falls
    // back on the ward.
    Record duty = editing.isEmpty()
                      ? site.duties.newDuty(site.ward)
                      : *Table(site.db, Schema::duties()).findByRef(site.duty(editing));
    expectSave(site, duty, site.typed(typed, duty.ref()), refusal,
               [&](Record& r, const TypedValues& t) { return site.duties.saveDuty(r, t); });
}

void ConfigRecordsTest::splitDutyComponents()
{
    Site site;
    Record duty = site.duties.newDuty(site.ward);
    QCOMPARE(duty.text(u"WorkingDay"_s), u"T"_s);
    QCOMPARE(duty.text(u"Color"_s), u"0"_s);
    // Making a duty a split one also ticks NoNameOnRota, and line by line below the same call with
    // false clears it again.
    DutyRecords::setSplitDuty(duty, true);
    QCOMPARE(duty.text(u"NoNameOnRota"_s), u"T"_s);
    // Choosing a split duty as a part leaves the part empty and says why.
    duty.setText(u"Duty2"_s, site.duty(u"Night"_s));
    // Duty2 held Night until now. The refused choice does not leave Night in place but empties the
    // field.
    const SaveResult refused = site.duties.setComponent(duty, 2, site.duty(u"Split"_s));
    QCOMPARE(refused.message, u"You can not nest a Split Task in another Split Task"_s);
    QVERIFY(duty.isEmpty(u"Duty2"_s));
    QVERIFY(site.duties.setComponent(duty, 4, site.duty(u"Twilight"_s)));
    QCOMPARE(duty.text(u"Duty4"_s), site.duty(u"Twilight"_s));
    // There are places for parts 1 to 4 only; a fifth is refused though Early would be a valid
    // part.
    QVERIFY(!site.duties.setComponent(duty, 5, site.duty(u"Early"_s)));
    DutyRecords::setSplitDuty(duty, false);
    QCOMPARE(duty.text(u"NoNameOnRota"_s), u"F"_s);
}

void ConfigRecordsTest::standardDays()
{
    Site site;
    StandardDayRecords& days = site.days;
    QStringList refs;
    // Starts from the days the ward was given at its creation, in stored order, and the loop below
    // fills it up to the limit.
    for (const Record& day : Table(site.db, Schema::standardDays())
                                 .select(Selection().onOrder(u"DeptIndex"_s, {site.ward})))
        refs.append(day.ref());
    // A day started on the command line has no key until it is saved.
    while (refs.size() < StandardDayRecords::kMaxPerDepartment) {
        // Built by hand and not with newStandardDay(), to take the path of a record that gets its
        // key in saveStandardDay().
        Record day(Schema::standardDays());
        day.setText(u"DepartmentRef"_s, site.ward);
        day.setInteger(u"Color"_s, StandardDayRecords::kNewColor);
        QVERIFY(days.saveStandardDay(day, {{u"StandardDay"_s, u"Extra %1"_s.arg(refs.size())}}));
        QVERIFY(!day.ref().isEmpty());
        // The places of a full list run from 0 to 14, so 15 sorts a new day behind them until an
        // order is saved.
        QCOMPARE(day.integer(u"Index"_s), 15); // after the others
        // Putting each new day in front makes this list differ from the stored order, so
        // saveWithOrder() below has something to change.
        refs.prepend(day.ref());
    }
    QString why;
    // The page is told when it asks for a new day, before anything has been typed.
    QVERIFY(!days.newStandardDay(site.ward, &why));
    QCOMPARE(why, u"Only up to 15 Standard Days can be defined."_s);
    // A record made by hand gets past the check in newStandardDay(), so the save has to enforce
    // the limit for itself.
    Record sixteenth(Schema::standardDays());
    sixteenth.setText(u"DepartmentRef"_s, site.ward);
    expectSave(site, sixteenth, {{u"StandardDay"_s, u"Sixteenth"_s}},
               u"Only up to 15 Standard Days can be defined."_s,
               [&](Record& r, const TypedValues& t) { return days.saveStandardDay(r, t); });

    // Saved untouched, a day started on the page is blue.
    auto started = days.newStandardDay(site.theatre);
    QVERIFY(started);
    QVERIFY(days.saveStandardDay(*started, {{u"StandardDay"_s, u"Study"_s}}));
    // Red is the lowest byte of a colour number and blue the highest: 255 * 65536 = 16711680,
    // which is 0xFF0000.
    QCOMPARE(Table(site.db, Schema::standardDays()).findByRef(started->ref())->integer(u"Color"_s),
             0xFF0000);
    // A copy takes the refused values, so the started day stays as it was saved.
    Record wide = *started;
    // "Studying" has exactly 8 characters and passes as the first abbreviation; only the second,
    // one longer, is named in the message.
    QCOMPARE(
        days.saveStandardDay(wide, {{u"Abbr_AM"_s, u"Studying"_s}, {u"Abbr_PM"_s, u"Studying!"_s}})
            .message,
        u"Finish can hold at most 8 characters; \"Studying!\" has 9."_s);

    // A blank name is refused, but the list's new order is stored all the same.
    auto blank = Table(site.db, Schema::standardDays()).findByRef(refs.first());
    // The order and the record are separate parts of this call: the name is refused, but the list
    // must not lose the order the user has given it.
    const SaveResult refused = days.saveWithOrder(&*blank, {{u"StandardDay"_s, u""_s}}, refs);
    QCOMPARE(refused.message, u"Can not have blank Standard Day name."_s);
    const QList<Record> ordered = Table(site.db, Schema::standardDays())
                                      .select(Selection().onOrder(u"DeptIndex"_s, {site.ward}));
    QCOMPARE(ordered.size(), refs.size());
    for (int i = 0; i < refs.size(); ++i) {
        QCOMPARE(ordered.at(i).ref(), refs.at(i));
        // A day's place in the list becomes its Index, counted from 0, which also replaces the 15
        // that the new days were saved with.
        QCOMPARE(ordered.at(i).integer(u"Index"_s), i);
    }
    // The stored name must have survived the attempt to blank it.
    QVERIFY(!ordered.first().isEmpty(u"StandardDay"_s));
}

void ConfigRecordsTest::assignmentRules()
{
    Site site;
    AssignmentRecords assignments(site.db, site.terms);
    Record always = assignments.newAssignment(site.ward);
    QCOMPARE(always.text(u"MinimumMembers"_s), u"1"_s);
    QCOMPARE(always.text(u"PatternMemberUnavailable"_s), u"1"_s);
    always.setText(u"ShiftName"_s, u"Always"_s);
    // Method 1 has no use for a rule, so the rule fields filled in below are there to see the save
    // clear them.
    always.setText(u"AllocateMethod"_s, u"1"_s);
    always.setFlag(u"RuleEnabled"_s, true);
    always.setText(u"IfOption"_s, u"3"_s);
    always.setText(u"OperatorOption"_s, u"1"_s);
    always.setText(u"ContainsOption"_s, u"Late"_s);
    always.setText(u"AutoAllocatePrevShift"_s, site.duty(u"Late"_s));
    always.setFlag(u"DefaultShift"_s, true);
    const SaveResult saved = assignments.saveAssignment(always);
    QVERIFY(saved);
    // A save can succeed and still have something to say, so a caller must look at the result and
    // not take a message for a refusal.
    QCOMPARE(saved.message, u"Note: This Round currently has no members."_s);
    const auto stored = Table(site.db, Schema::shifts()).findByRef(always.ref());
    QCOMPARE(stored->text(u"RuleEnabled"_s), u"F"_s);
    for (const char* field :
         {"IfOption", "OperatorOption", "ActionOption", "AutoAllocatePrevShift"})
        QVERIFY2(stored->isEmpty(QLatin1String(field)), field);
    // Clearing the rule does not extend to this field, which keeps its text.
    QCOMPARE(stored->text(u"ContainsOption"_s), u"Late"_s);
    // The template's Days Off was the default; only one assignment of a department is.
    const auto daysOff =
        Table(site.db, Schema::shifts())
            .first(Selection().onOrder(u"DEPT_NAME"_s, {site.ward, u"Days Off"_s}));
    QCOMPARE(daysOff->text(u"DefaultShift"_s), u"F"_s);

    // Members chosen before the first save spare the note; a week-level rule of a take-turns
    // assignment has one criterion and the action "do not allocate".
    site.prompter.clear();
    Record turns = assignments.newAssignment(site.ward);
    // The new assignment has a key before it is first saved, so members can already be attached to
    // it. Adding Ann twice must leave a single membership, which is counted below.
    QVERIFY(assignments.addMember(site.ward, turns.ref(), site.ann));
    QVERIFY(assignments.addMember(site.ward, turns.ref(), site.ann));
    turns.setFlag(u"RuleEnabled"_s, true);
    turns.setText(u"IfOption"_s, u"8"_s);
    turns.setText(u"OperatorOption"_s, u"2"_s);
    turns.setText(u"AutoAllocatePrevShift"_s, always.ref());
    const SaveResult savedTurns = assignments.saveAssignment(turns);
    QVERIFY(savedTurns);
    QVERIFY(savedTurns.message.isEmpty());
    // The save sets the operator back from 2 to 0 and fills in the action, which nobody had
    // chosen. The record itself is updated, not just the stored row.
    QCOMPARE(turns.text(u"OperatorOption"_s), u"0"_s);
    QCOMPARE(turns.text(u"ActionOption"_s), u"1"_s);
    // The criterion for this kind of rule is another assignment's key, and it has to survive the
    // tidying of the fields around it.
    QCOMPARE(turns.text(u"AutoAllocatePrevShift"_s), always.ref());
    QCOMPARE(assignments.members(site.ward, turns.ref()).size(), 1);
    // The same membership seen from the person's side.
    QCOMPARE(assignments.memberOf(site.ward, site.ann).size(), 1);
    QVERIFY(assignments.removeMember(site.ward, turns.ref(), site.ann));
    // Ann is the only person in the ward, so once removed she is the one non-member.
    QCOMPARE(assignments.nonMembers(site.ward, turns.ref()).size(), 1);
}

void ConfigRecordsTest::assignmentHelpers()
{
    Site site;
    AssignmentRecords assignments(site.db, site.terms);
    Record split = site.duties.newDuty(site.ward);
    DutyRecords::setSplitDuty(split, true);
    QVERIFY(site.duties.saveDuty(split, {{u"ShiftName"_s, u"Split 2"_s},
                                         {u"NormalHours"_s, u"20"_s}, // its own hours do not count
                                         {u"Duty1"_s, site.duty(u"Early"_s)},       // 7.5
                                         {u"Duty3"_s, site.duty(u"Twilight"_s)}})); // 5

    Record shift = assignments.newAssignment(site.ward);
    // No working day is ticked yet, so there is no first day to copy from and the caller is told
    // what to fill in.
    QCOMPARE(assignments.useSameDutyForWorkingDays(shift).message,
             u"Indicate all working days and fill in start and finish time for first "
             u"working day."_s);
    shift.setFlag(u"WD_Tue"_s, true);
    shift.setFlag(u"WD_Fri"_s, true);
    // Tuesday is the first ticked day, so its duty is the one to be copied; Friday is ticked but
    // still empty.
    shift.setText(u"TueShift"_s, split.ref());
    shift.setText(u"MonShift"_s,
                  site.duty(u"Night"_s)); // 11.5, counted though Monday is not ticked
    QVERIFY(assignments.useSameDutyForWorkingDays(shift));
    QCOMPARE(shift.text(u"FriShift"_s), split.ref());
    // Monday is not ticked, so it is neither the source of the copy nor overwritten by it.
    QCOMPARE(shift.text(u"MonShift"_s), site.duty(u"Night"_s));
    // The split duty counts as the sum of its parts, 7.5 + 5 = 12.5, on Tuesday and on Friday.
    // With Monday's 11.5 that makes 36.5; using the split's own 20 hours would give 51.5.
    QCOMPARE(assignments.totalHours(shift), 11.5 + 2 * 12.5);
}

QTEST_GUILESS_MAIN(ConfigRecordsTest)
#include "tst_configrecords.moc"
