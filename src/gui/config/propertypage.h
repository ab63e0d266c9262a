#pragma once

#include "data/editfields.h"
#include "data/record.h"
#include "data/saveresult.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace Velstrom {

class AppContext;
class PropertyWindow;

// The top-level pages of the property window, in the order their tabs show.
enum class PageId
{
    Department,
    Staff,
    Assignments,
    AssignmentHistory,
    AssignmentMembers,
    RotaRow,
    PlannerDays,
    StandardDays,
    AvailabilitySummary,
    Options,
    StandardDaySummary,
    NationalHolidays,
    Duties,
    Allocation,
    MemberOf
};

// An entry of the window's left-hand list: the record's caption (one text per column) and its
// key.
struct ListEntry
{
    QStringList captions;
    QString ref;
};

// One top-level page of the property window. A page loads its record in the open operation of
// its kind and saves it in commit(); the window decides when (its save, leave and close
// checks live in the window alone). Every edit of a control reports edited(), which sets the
// window's modified flag.
class PropertyPage : public QWidget
{
    Q_OBJECT

public:
    // The place of a page's save section in the window's save step; pages without one say
    // kNoSave.
    static constexpr int kNoSave = 100;

    PropertyPage(PropertyWindow& host, PageId id);

    PageId id() const { return m_id; }
    virtual QString caption() const = 0; // in the configured words
    virtual QString helpTopic() const = 0;
    virtual int saveOrder() const { return kNoSave; }

    // Saves the page's record when it is new or was edited (modified: the window's flag). On
    // success the page's record is what was stored; on refusal nothing is written and the
    // message says why.
    virtual SaveResult commit(bool modified);
    // Drops the edits: the stored record is shown again, a new one is dropped.
    virtual void cancelEdits() {}
    // The page became the one in front (pages showing other records rebuild here).
    virtual void activated() {}

    // The record page a kind's left-hand list belongs to answers these.
    virtual QStringList listColumns() const { return {}; }
    virtual QList<ListEntry> listEntries() { return {}; }
    virtual QString currentRef() const { return {}; }
    // Opens the page on a chosen entry, or on a new record for an empty key, in the current
    // department; false when the open failed (the user has been told).
    virtual bool openEntry(const QString& ref);
    // The list's entries can be moved up and down (their order is the page's to save).
    virtual bool listReorders() const { return false; }

    // Where the focus goes when a new record is started.
    virtual QWidget* nameField() const { return nullptr; }

    // The sub-pages; empty for a page without them.
    QTabWidget* subPages() const { return m_subPages; }

signals:
    void edited();

protected:
    PropertyWindow& host() const { return m_host; }
    AppContext& app() const;
    QTabWidget* makeSubPages();
    // Sends edited() for every edit of the line edits, text edits, check boxes, combo boxes and
    // colour buttons below the page, except while the page itself fills them.
    void watchEdits();
    void reportEdit();

    // Controls bound to fields: a line edit (limited to the field's width), a notes box, a
    // check box ("T" or "F"), a colour button or a list whose entries carry keys. Each is named
    // after its field.
    QLineEdit* lineEdit(const TableDef& table, const QString& field);
    QPlainTextEdit* notesEdit(const QString& field);
    void bind(QWidget* control, const QString& field);
    // Shows the record in every bound control, as filling (not an edit).
    void showRecord(const Record& record);
    // What every bound control holds, as the texts the record's save checks.
    TypedValues typedValues() const;

    bool m_filling = false;

private:
    struct Binding
    {
        QWidget* control;
        QString field;
    };
    QList<Binding> m_bindings;
    PropertyWindow& m_host;
    PageId m_id;
    QTabWidget* m_subPages = nullptr;
};

// While it lives, the page's own filling of its controls is not an edit.
class FillingGuard
{
public:
    explicit FillingGuard(bool& filling) : m_filling(filling), m_was(filling) { m_filling = true; }
    ~FillingGuard() { m_filling = m_was; }
    FillingGuard(const FillingGuard&) = delete;
    FillingGuard& operator=(const FillingGuard&) = delete;

private:
    bool& m_filling;
    bool m_was;
};

} // namespace Velstrom
