/*
 * Captures what the tables write as before- and after-images of rows, and writes those images back
 * to undo or redo a step. A JournalCapture installs a JournalRecorder in the database; the
 * recorder gathers rows in m_pending, folds them into m_journal on commit and drops them on
 * rollback. For a changed or removed row noteBefore has to come before noteUpdated or noteRemoved,
 * since these only alter an entry that exists. ChangeJournal::apply reads and compares all rows of
 * the step before it writes the first one. A journal can also go to JSON and back.
 */
#include "changejournal.h"

#include "database.h"
#include "schema.h"
#include "table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace Velstrom {

namespace {

const QLatin1String kFormat("velstrom-change-journal");
constexpr int kFormatVersion = 1;

// The ref is lowered, so spellings that differ only in case meet in one entry. The separator keeps
// table name and ref apart: "ab" with "c" and "a" with "bc" give different keys.
QString rowKey(const TableDef& table, const QString& ref)
{
    return table.name + QLatin1Char('\x1f') + ref.toLower();
}

// Two stored values are the same when they read the same as the field's type: a number written
// as 8 and read back as 8.0 from a REAL column has not changed.
bool sameValue(const FieldDef& field, const QVariant& a, const QVariant& b)
{
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    if (aNull || bNull)
        return aNull == bNull;
    bool aOk = false;
    bool bOk = false;
    // Numbers are compared as numbers only when both sides convert; otherwise the texts decide. In
    // an Integer field the text "8" and the number 8 are the same.
    if (field.type == FieldType::Integer) {
        const qint64 x = a.toLongLong(&aOk);
        const qint64 y = b.toLongLong(&bOk);
        if (aOk && bOk)
            return x == y;
    } else if (field.type == FieldType::Float) {
        const double x = a.toDouble(&aOk);
        const double y = b.toDouble(&bOk);
        if (aOk && bOk)
            return x == y;
    }
    return a.toString() == b.toString();
}

// Two missing rows are the same, a missing and a present one are not. Only values are compared,
// not the position, so a row put back at another place still counts as unchanged.
bool sameRow(const TableDef& table, const std::optional<RowImage>& a,
             const std::optional<RowImage>& b)
{
    if (!a || !b)
        return a.has_value() == b.has_value();
    if (a->values.size() != b->values.size())
        return false;
    for (int i = 0; i < a->values.size(); ++i)
        if (!sameValue(table.field(i), a->values.at(i), b->values.at(i)))
            return false;
    return true;
}

// What the person is told a refused row was, in the words of the screens.
QString rowKind(const TableDef& table)
{
    static const QHash<QString, QString> kinds = {
        {QStringLiteral("People"), QStringLiteral("a person")},
        {QStringLiteral("Department"), QStringLiteral("a department")},
        {QStringLiteral("Shifts"), QStringLiteral("a shift")},
        {QStringLiteral("Members"), QStringLiteral("a membership")},
        {QStringLiteral("Duties"), QStringLiteral("a duty")},
        {QStringLiteral("Rotas"), QStringLiteral("a row of the rota")},
        {QStringLiteral("ShiftHistory"), QStringLiteral("the shift history")},
        {QStringLiteral("YearChart"), QStringLiteral("a day of the year planner")},
        {QStringLiteral("StandardDays"), QStringLiteral("a standard day")},
        {QStringLiteral("RotaNotes"), QStringLiteral("the weekly notes")},
        {QStringLiteral("DutyList"), QStringLiteral("a duty of the rota")},
        {QStringLiteral("Velstrom"), QStringLiteral("an option")}};
    return kinds.value(table.name, table.name);
}

QJsonValue jsonOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QJsonValue(QJsonValue::Null);
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QJsonValue(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QJsonValue(value.toDouble());
    default:
        return QJsonValue(value.toString());
    }
}

// A row that did not exist becomes JSON null, which imageOf turns back into an empty optional.
// Fields are keyed by name, so the file does not depend on their order in the table.
QJsonValue jsonOf(const TableDef& table, const std::optional<RowImage>& row)
{
    if (!row)
        return QJsonValue(QJsonValue::Null);
    QJsonObject fields;
    for (int i = 0; i < row->values.size() && i < table.fields.size(); ++i)
        fields.insert(table.field(i).name, jsonOf(row->values.at(i)));
    QJsonObject image;
    image.insert(QStringLiteral("fields"), fields);
    if (row->position >= 0)
        image.insert(QStringLiteral("position"), QJsonValue(row->position));
    return image;
}

// A field the file does not name is given its empty value: a journal written before a field was
// added still applies.
std::optional<RowImage> imageOf(const TableDef& table, const QJsonValue& json, bool* ok)
{
    if (json.isNull())
        return std::nullopt;
    // An absent key reads as undefined, not null, and is refused here: a row that did not exist
    // has to be written as an explicit null. `ok` is only ever set to false, so the caller starts
    // it at true and can share it between both images.
    if (!json.isObject()) {
        *ok = false;
        return std::nullopt;
    }
    const QJsonObject image = json.toObject();
    const QJsonObject fields = image.value(QStringLiteral("fields")).toObject();
    RowImage row;
    row.position = image.value(QStringLiteral("position")).toInteger(-1);
    row.values.reserve(table.fields.size());
    for (const FieldDef& field : table.fields) {
        const QJsonValue value = fields.value(field.name);
        if (value.isUndefined() || value.isNull()) {
            const bool text = field.type == FieldType::Text || field.type == FieldType::Memo;
            row.values.append(text ? QVariant(QStringLiteral("")) : QVariant());
        } else if (value.isDouble()) {
            const QVariant number = value.toVariant();
            row.values.append(number);
        } else {
            row.values.append(value.toString());
        }
    }
    // The loop above looks only for fields the table has, so names it does not have are caught
    // here and make the image invalid.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (!table.hasField(it.key()))
            *ok = false;
    }
    return row;
}

// Writes a row's image over what the table holds now: a missing image removes the row.
bool writeImage(Database& db, const TableDef& table, const QString& ref,
                const std::optional<RowImage>& now, const std::optional<RowImage>& target)
{
    Table rows(db, table);
    if (!target)
        return rows.remove(ref);
    QVariantList values(target->values.begin(), target->values.end());
    const int failures = db.failureCount();
    PreparedStatement query;
    if (now) {
        values.append(ref);
        query = db.prepared(table.updateAll);
    } else {
        // The row goes back to its own place among its table's rows when nobody took it. On a
        // server the place is a number its own sequence handed out before, which it never hands
        // out again.
        bool placeFree = false;
        if (target->position >= 0) {
            const PreparedStatement probe =
                db.prepared(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                                .arg(Sql::quoted(table.name), Sql::rowPosition()));
            if (probe) {
                probe->bindValue(0, target->position);
                // When the probe cannot be run, placeFree stays false and the row is inserted
                // without a position.
                placeFree = probe->exec() && probe->next() && probe->value(0).toInt() == 0;
                probe->finish();
            }
        }
        if (placeFree) {
            values.append(target->position);
            // Adds one column to insertAll: "(a, b) VALUES (?, ?)" becomes "(a, b, position)
            // VALUES (?, ?, ?)". The new placeholder goes in before the last character, so
            // insertAll has to end in its closing bracket. The position was appended to the values
            // last and so meets the last placeholder.
            query = db.prepared(QStringLiteral("\x02%1P").arg(table.name), [&] {
                QString sql = table.insertAll;
                const int columnsEnd = sql.indexOf(QLatin1String(") VALUES ("));
                sql.insert(columnsEnd, QStringLiteral(", ") + Sql::rowPosition());
                sql.insert(sql.size() - 1, QStringLiteral(", ?"));
                return sql;
            });
        } else {
            query = db.prepared(table.insertAll);
        }
    }
    if (!query) {
        db.noteFailure();
        return false;
    }
    db.noteStatement();
    for (int i = 0; i < values.size(); ++i)
        query->bindValue(i, values.at(i));
    if (!query->exec()) {
        db.setLastError(query->lastError());
        db.noteFailure();
        return false;
    }
    db.noteWrite(table);
    db.setDataChanged(true);
    return db.failureCount() == failures;
}

} // namespace

// Merges row by row. With 8 to 9 here and 9 to 10 in the later journal the entry becomes 8 to 10;
// with 9 to 8 it becomes 8 to 8 and is dropped at the end. A row new to this journal is also
// indexed, so another change of it in the later one is merged too.
void ChangeJournal::append(const ChangeJournal& later)
{
    QHash<QString, qsizetype> index;
    for (qsizetype i = 0; i < changes.size(); ++i)
        index.insert(rowKey(*changes.at(i).table, changes.at(i).ref), i);
    for (const RowChange& change : later.changes) {
        const auto found = index.constFind(rowKey(*change.table, change.ref));
        if (found == index.cend()) {
            index.insert(rowKey(*change.table, change.ref), changes.size());
            changes.append(change);
        } else {
            changes[*found].after = change.after;
        }
    }
    // A row put back as it was, or made and removed again, is no change at all.
    changes.removeIf([](const RowChange& change) {
        return sameRow(*change.table, change.before, change.after);
    });
    if (caption.isEmpty())
        caption = later.caption;
}

bool ChangeJournal::apply(Database& db, Direction direction, QString* problem) const
{
    QString why;
    const auto refuse = [&](const QString& text) {
        if (problem)
            *problem = text;
        return false;
    };
    // Undo and redo are no new step of whatever capture is open.
    JournalRecorder* recording = db.journal();
    db.setJournal(nullptr);
    // Puts the recorder back on every return path. It is declared before the guard and so
    // destroyed after it: no recorder is set while the transaction ends.
    const struct Restore
    {
        Database& db;
        JournalRecorder* recording;
        ~Restore() { db.setJournal(recording); }
    } restore{db, recording};

    const bool undo = direction == Direction::Undo;
    // The write loop does not look at writeImage's result; a failed write shows as a difference
    // from this count and prevents the commit.
    const int failuresBefore = db.failureCount();
    TransactionGuard guard(db);
    if (!guard.isActive())
        return refuse(Database::busyText());

    // Every row must be exactly as the step left it (as it found it, for redo): anything else is
    // someone else's work.
    QList<std::optional<RowImage>> now;
    now.reserve(changes.size());
    for (const RowChange& change : changes) {
        now.append(Table(db, *change.table).image(change.ref));
        // A failed read gets its own message here, before the comparison could take it for a row
        // changed by someone else.
        if (db.failureCount() != failuresBefore)
            return refuse(QStringLiteral("The change could not be read back; nothing was "
                                         "changed.\n\n%1")
                              .arg(db.lastError()));
        if (!sameRow(*change.table, now.last(), undo ? change.after : change.before)) {
            const QString text =
                undo ? QStringLiteral("\"%1\" cannot be undone: %2 has been changed since, in "
                                      "another window or by another program. Nothing was "
                                      "changed.")
                     : QStringLiteral("\"%1\" cannot be redone: %2 has been changed since, in "
                                      "another window or by another program. Nothing was "
                                      "changed.");
            return refuse(text.arg(caption, rowKind(*change.table)));
        }
    }

    // Rows go first, then change, then come back: a unique order never sees two rows at once.
    const auto target = [&](const RowChange& change) {
        return undo ? change.before : change.after;
    };
    for (int pass = 0; pass < 3; ++pass) {
        for (qsizetype i = 0; i < changes.size(); ++i) {
            const RowChange& change = changes.at(i);
            const std::optional<RowImage> wanted = target(change);
            // Kind 0 removes a row that should not exist, 1 overwrites one that is there, 2
            // inserts one that is gone. Undoing a step that inserted A and deleted B removes A in
            // pass 0 and puts B back in pass 2.
            const int kind = !wanted ? 0 : now.at(i) ? 1 : 2;
            if (kind == pass)
                writeImage(db, *change.table, change.ref, now.at(i), wanted);
        }
    }
    if (db.failureCount() != failuresBefore || !guard.commit())
        return refuse(QStringLiteral("The change could not be saved and nothing was "
                                     "changed.\n\n%1")
                          .arg(db.lastError()));
    return true;
}

QByteArray ChangeJournal::toJson() const
{
    QJsonArray rows;
    for (const RowChange& change : changes) {
        QJsonObject row;
        row.insert(QStringLiteral("table"), change.table->name);
        row.insert(QStringLiteral("ref"), change.ref);
        row.insert(QStringLiteral("before"), jsonOf(*change.table, change.before));
        row.insert(QStringLiteral("after"), jsonOf(*change.table, change.after));
        rows.append(row);
    }
    QJsonObject file;
    file.insert(QStringLiteral("format"), kFormat);
    file.insert(QStringLiteral("version"), kFormatVersion);
    file.insert(QStringLiteral("caption"), caption);
    file.insert(QStringLiteral("undone"), undone);
    file.insert(QStringLiteral("changes"), rows);
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

// One change that does not fit rejects the whole file, so a journal is never returned with some of
// its rows left out.
std::optional<ChangeJournal> ChangeJournal::fromJson(const QByteArray& json, QString* error)
{
    const auto fail = [&](const QString& why) -> std::optional<ChangeJournal> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (document.isNull() || !document.isObject())
        return fail(
            QStringLiteral("The file is no change journal (%1).").arg(parseError.errorString()));
    const QJsonObject file = document.object();
    if (file.value(QStringLiteral("format")).toString() != kFormat)
        return fail(QStringLiteral("The file is no change journal."));
    if (file.value(QStringLiteral("version")).toInt() > kFormatVersion)
        return fail(QStringLiteral("The change journal comes from a newer release."));
    ChangeJournal journal;
    journal.caption = file.value(QStringLiteral("caption")).toString();
    journal.undone = file.value(QStringLiteral("undone")).toBool();
    const QJsonArray rows = file.value(QStringLiteral("changes")).toArray();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        const QString tableName = row.value(QStringLiteral("table")).toString();
        const TableDef* table = Schema::table(tableName);
        const QString ref = row.value(QStringLiteral("ref")).toString();
        if (!table || !table->keyed || ref.isEmpty())
            return fail(QStringLiteral("Change %1 of the journal names no row of a known table.")
                            .arg(i + 1));
        bool ok = true;
        RowChange change;
        change.table = table;
        change.ref = ref;
        change.before = imageOf(*table, row.value(QStringLiteral("before")), &ok);
        change.after = imageOf(*table, row.value(QStringLiteral("after")), &ok);
        if (!ok)
            return fail(QStringLiteral("Change %1 of the journal does not fit table %2.")
                            .arg(i + 1)
                            .arg(tableName));
        journal.changes.append(change);
    }
    return journal;
}

// The recorder is installed only when none is there. A capture opened inside another keeps
// m_recorder empty, and its writes go to the outer one.
JournalCapture::JournalCapture(Database& db) : m_db(db)
{
    if (!db.journal()) {
        m_recorder = std::make_unique<JournalRecorder>(db);
        db.setJournal(m_recorder.get());
    }
}

// Clears the database's pointer before m_recorder is destroyed, and only if it still points to
// this recorder. The database has to outlive the capture, which holds a reference to it.
JournalCapture::~JournalCapture()
{
    if (m_recorder && m_db.journal() == m_recorder.get())
        m_db.setJournal(nullptr);
}

// Taking empties the committed journal, so a second call returns only what was committed in
// between. Writes of a transaction still open are not included.
ChangeJournal JournalCapture::take()
{
    return m_recorder ? m_recorder->takeJournal() : ChangeJournal();
}

// The pointer leads into the list of pending changes and holds only until that list grows or is
// cleared.
RowChange* JournalRecorder::pending(const TableDef& table, const QString& ref)
{
    const auto found = m_pendingIndex.constFind(rowKey(table, ref));
    return found == m_pendingIndex.cend() ? nullptr : &m_pending.changes[*found];
}

// Rows of tables that are not keyed are not recorded. After a commit or rollback the index is
// empty, so the next transaction takes a before-image again; append then keeps the older one.
bool JournalRecorder::needsBefore(const TableDef& table, const QString& ref) const
{
    return table.keyed && !m_pendingIndex.contains(rowKey(table, ref));
}

// The after-image starts as a copy of the before-image. noteUpdated changes single fields in it,
// and a row noted but never written ends with equal images, which append drops. A second call for
// the row in the same transaction does nothing.
void JournalRecorder::noteBefore(const TableDef& table, const QString& ref,
                                 const std::optional<RowImage>& row)
{
    if (!needsBefore(table, ref))
        return;
    m_pendingIndex.insert(rowKey(table, ref), m_pending.changes.size());
    m_pending.changes.append({&table, ref, row, row});
}

// An entry is there already when the row was noted earlier in the transaction. Its before-image
// stays, so a delete followed by an insert of the same ref is recorded as a change, not as a new
// row.
void JournalRecorder::noteInserted(const TableDef& table, const QString& ref, const RowImage& row)
{
    if (!table.keyed)
        return;
    if (RowChange* change = pending(table, ref)) {
        change->after = row;
    } else {
        m_pendingIndex.insert(rowKey(table, ref), m_pending.changes.size());
        m_pending.changes.append({&table, ref, std::nullopt, row});
    }
    flushWhenOutsideTransaction();
}

// `fields` holds field positions and `values` the new values in the same order: {2, 5} with {a, b}
// sets position 2 to a and 5 to b. Without an entry, or after a removal, there is no image to
// alter.
void JournalRecorder::noteUpdated(const TableDef& table, const QString& ref,
                                  const QVector<int>& fields, const QVariantList& values)
{
    RowChange* change = pending(table, ref);
    if (!change || !change->after)
        return;
    for (qsizetype i = 0; i < fields.size(); ++i)
        change->after->values[fields.at(i)] = values.at(i);
    flushWhenOutsideTransaction();
}

// The entry stays, with an empty after-image. A row inserted and removed in one transaction then
// has neither image, and append drops it.
void JournalRecorder::noteRemoved(const TableDef& table, const QString& ref)
{
    if (RowChange* change = pending(table, ref))
        change->after.reset();
    flushWhenOutsideTransaction();
}

void JournalRecorder::flushWhenOutsideTransaction()
{
    // A write outside any transaction is committed as soon as it is made.
    if (!m_db.inTransaction())
        committed();
}

void JournalRecorder::committed()
{
    m_journal.append(m_pending);
    rolledBack();
}

void JournalRecorder::rolledBack()
{
    m_pending.changes.clear();
    m_pendingIndex.clear();
}

ChangeJournal JournalRecorder::takeJournal()
{
    ChangeJournal journal = std::move(m_journal);
    // A moved-from object is in no promised state, so a fresh journal is set before further
    // commits are added.
    m_journal = ChangeJournal();
    return journal;
}

} // namespace Velstrom
