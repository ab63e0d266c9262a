#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>

namespace Velstrom {

class Database;
struct TableDef;

// One row as storage holds it: every field's value exactly as read (or as written), by field
// position of its table, and where the row sits among its table's rows (-1 when not known).
struct RowImage
{
    QVector<QVariant> values;
    qint64 position = -1;
};

// What one command did to one row: the row before the command and after it. A missing image is
// a row that did not exist: an insert has no before-image, a delete no after-image.
struct RowChange
{
    const TableDef* table = nullptr;
    QString ref;
    std::optional<RowImage> before;
    std::optional<RowImage> after;
};

// The change journal of one undoable step: every row the step inserted, changed or deleted, in
// every table but the key counter, with its before- and after-images. Undo writes the
// before-images back, redo the after-images, each in a transaction of its own; both refuse,
// changing nothing, when a row is no longer as the step left it (or, for redo, as it found it):
// someone else changed it since, and their work is never overwritten.
class ChangeJournal
{
public:
    enum class Direction
    {
        Undo,
        Redo
    };

    QString caption; // the step's name, "Paste Cells"
    QList<RowChange> changes;

    bool isEmpty() const { return changes.isEmpty(); }
    // Applies the step back (undo) or again (redo). False with the reason in `problem` when it
    // was refused or could not be written; then nothing was changed.
    bool apply(Database& db, Direction direction, QString* problem = nullptr) const;
    bool undo(Database& db, QString* problem = nullptr) const
    {
        return apply(db, Direction::Undo, problem);
    }
    bool redo(Database& db, QString* problem = nullptr) const
    {
        return apply(db, Direction::Redo, problem);
    }

    // Adds a later step on top of this one: a row touched by both keeps this step's
    // before-image and takes the later after-image.
    void append(const ChangeJournal& later);

    // The journal file: plain rows by table and field name.
    QByteArray toJson() const;
    static std::optional<ChangeJournal> fromJson(const QByteArray& json, QString* error = nullptr);
    // Whether the file says its step has been undone (written back by whoever undid it).
    bool undone = false;
};

class JournalRecorder;

// Records every change written through the tables of a database for as long as it lives,
// keeping what each committed transaction wrote and dropping what a rolled-back one did. A
// command that commits step by step (the allocator week by week) is one journal. Inside another
// capture it joins that one: the outermost capture gets the whole step.
class JournalCapture
{
public:
    explicit JournalCapture(Database& db);
    ~JournalCapture();
    JournalCapture(const JournalCapture&) = delete;
    JournalCapture& operator=(const JournalCapture&) = delete;

    bool isOutermost() const { return m_recorder != nullptr; }
    // What has been committed so far; empty for a capture that joined another.
    ChangeJournal take();

private:
    Database& m_db;
    std::unique_ptr<JournalRecorder> m_recorder;
};

// What the tables tell the capture while one is open (see Database::journal()).
class JournalRecorder
{
public:
    explicit JournalRecorder(Database& db) : m_db(db) {}

    // Whether the row's before-image is still to be taken in the current transaction.
    bool needsBefore(const TableDef& table, const QString& ref) const;
    void noteBefore(const TableDef& table, const QString& ref, const std::optional<RowImage>& row);
    void noteInserted(const TableDef& table, const QString& ref, const RowImage& row);
    void noteUpdated(const TableDef& table, const QString& ref, const QVector<int>& fields,
                     const QVariantList& values);
    void noteRemoved(const TableDef& table, const QString& ref);

    // The outermost transaction ended.
    void committed();
    void rolledBack();

    ChangeJournal takeJournal();

private:
    RowChange* pending(const TableDef& table, const QString& ref);
    void flushWhenOutsideTransaction();

    Database& m_db;
    ChangeJournal m_journal; // what committed transactions wrote
    ChangeJournal m_pending; // what the open transaction has written
    QHash<QString, qsizetype> m_pendingIndex;
};

} // namespace Velstrom
