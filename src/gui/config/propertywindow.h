#pragma once

#include "app/autosavedialog.h"
#include "config/plannercaller.h"
#include "config/propertypage.h"

#include <QHash>
#include <QList>
#include <QMap>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Velstrom {

class AppContext;
class RotaWeek;

// The one modal window that edits every kind of configuration record of a department. It is
// made once and reused: a caller runs one of the open operations, which shows the pages of one
// kind of record and positions them on a record (or starts a new one), and then, unless the
// open failed, shows the window modally. The window holds what every kind shares: the
// left-hand list of the department's records, the heading, New, OK, Cancel and Help, the
// modified flag and the save, leave and close checks. What each page holds and how it is saved
// is the page's.
//
// More pages plug in with addPage() and defineKind(); their open operations use the steps
// beginOpen(), useDepartment(), failOpen() and finishOpen() as the ones here do.
class PropertyWindow : public AutoSaveDialog
{
    Q_OBJECT

public:
    enum class Kind
    {
        None,
        Department,
        Staff,
        Assignment,
        AssignmentHistory,
        Duty,
        StandardDays,
        RotaRow,
        Allocation,
        PlannerDays,
        AvailabilitySummary,
        StandardDaySummary,
        NationalHolidays,
        Options
    };

    PropertyWindow(AppContext& app, QSettings& settings, QWidget* parent = nullptr);
    ~PropertyWindow() override;

    AppContext& app() const { return m_app; }
    void setHelpHandler(std::function<void(const QString& topic)> handler);

    // ---- open operations; each returns false when it failed and the window must not show
    bool showDepartment(const QString& name);
    bool showStaff(const QString& department, const QString& firstName, const QString& lastName);
    bool showDuty(const QString& department, const QString& dutyName, const QString& dutyRef);
    bool showAssignment(const QString& department, const QString& assignmentName,
                        const QString& assignmentRef);
    bool showStandardDay(const QString& department, const QString& standardDayRef);
    // One person's row of the week the calling rota window shows, with the allocation page;
    // and the allocation page alone at a level ("0" the week, "1".."7" a day).
    bool showRotaWeekRow(const QString& rowRef, RotaWeek* week);
    bool showAllocation(const QString& rowRef, const QString& level, RotaWeek* week);
    // view 0 lists the history by shift, 1 by person.
    bool showAssignmentHistory(const QString& department, int view);
    // The options of a category, or of all for an empty code, under the tree node's caption.
    bool showOptions(const QString& caption, const QString& category);

    // ---- open operations of the pages a year planner opens (propertywindowplanner.cpp). They
    // fail without a message when the department does not exist.
    // The selected days of an owner's planner, one at a time.
    bool showPlannerDays(const QString& department, const QString& ownerCaption,
                         const QString& ownerRef, const QList<ChartDay>& selection, int year);
    bool showAvailabilitySummary(const QString& department, int year,
                                 const QList<ChartDay>& selection);
    bool showStandardDaySummary(const QString& department, int year, const PlannerCaller& caller);
    // Writes at once: the caller shows its days again afterwards.
    bool showNationalHolidays(const QString& department, int year, const PlannerCaller& caller);

    // ---- for pages and their open operations
    void addPage(PropertyPage* page);
    PropertyPage* page(PageId id) const { return m_pageById.value(int(id)); }
    // The pages a kind shows, whether it offers New, and which page owns the left-hand list.
    void defineKind(Kind kind, const QList<PageId>& pages, bool canCreate,
                    std::optional<PageId> listPage = std::nullopt);
    // Shows only the kind's pages with the first active, captions from the terms, and the
    // heading; clears the failed flag.
    void beginOpen(Kind kind, const QString& heading);
    // Looks the department up by name and makes it the current one; a missing one is reported
    // (unless quiet) and fails the open. The list is refilled unless the open came from choosing
    // in it.
    bool useDepartment(const QString& name, bool quiet = false);
    // An empty message fails the open without telling.
    void failOpen(const QString& message);
    // Marks the entry of the current record in the list and clears the modified flag.
    void finishOpen();
    bool openFailed() const { return m_openFailed; }
    bool openedFromList() const { return m_openingFromList; }

    Kind kind() const { return m_kind; }
    QString departmentName() const { return m_departmentName; }
    QString departmentRef() const { return m_departmentRef; }
    // The week of the rota window that opened a rota row or allocation page.
    RotaWeek* rotaWeek() const { return m_rotaWeek; }
    void setDepartmentName(const QString& name) { m_departmentName = name; }
    bool isNewRecord() const { return m_isNewRecord; }
    void setNewRecord(bool isNew) { m_isNewRecord = isNew; }
    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }
    void setHeading(const QString& text);
    QString heading() const;
    // The keys of the list's entries, top to bottom.
    QStringList listRefs() const;
    void refillList();

    // ---- the window's commands
    // Runs every shown page's save section in order; false when one refused (its message has
    // been shown and its page is in front).
    bool save();
    // Before New and before another record: asks to save a changed record. False keeps the
    // current record.
    bool leaveCheck();
    void ok();
    void newRecord();
    void help();
    void cancelEdits();

    // For tests and the pages.
    QTreeWidget* list() const { return m_list; }
    QTabWidget* pages() const { return m_pages; }
    QPushButton* newButton() const { return m_new; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* helpButton() const { return m_help; }
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }
    PropertyPage* currentPage() const;

signals:
    // The options page wrote changed values; the configured words may be new.
    void optionsSaved();

public slots:
    // Escape, the Cancel button and the close box: asks to save a changed record first.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct KindLayout
    {
        QList<PageId> pages;
        bool canCreate = false;
        std::optional<PageId> listPage;
    };

    PropertyPage* listPage() const;
    QList<PropertyPage*> shownPages() const;
    void entryChosen(QTreeWidgetItem* item);
    void markCurrentEntry();
    void moveEntry(int offset);
    void pageActivated(int index);

    AppContext& m_app;
    std::function<void(const QString&)> m_helpHandler;
    QHash<int, PropertyPage*> m_pageById;
    QMap<Kind, KindLayout> m_kinds;
    Kind m_kind = Kind::None;

    QLabel* m_heading;
    QTreeWidget* m_list;
    QWidget* m_listPanel;
    QToolButton* m_up;
    QToolButton* m_down;
    QTabWidget* m_pages;
    QPushButton* m_new;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_help;

    QString m_departmentName;
    QString m_departmentRef;
    RotaWeek* m_rotaWeek = nullptr;
    bool m_modified = false;
    bool m_isNewRecord = false;
    bool m_openFailed = false;
    bool m_openingFromList = false;
    bool m_keysInstalled = false;
};

} // namespace Velstrom
