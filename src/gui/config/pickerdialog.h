#pragma once

#include "app/autosavedialog.h"

#include <QList>
#include <QString>

class QListWidget;
class QRadioButton;
class QTabBar;
class QWidget;

namespace Velstrom {

class Database;
struct Terms;

// The small dialog that picks one department, one shift or duty of a department, or one
// standard day of a department. A caller prepares it with one of the pick operations, runs it
// and, on OK, reads the selected entry.
class PickerDialog : public AutoSaveDialog
{
    Q_OBJECT

public:
    struct Entry
    {
        QString caption;
        QString ref;
    };

    // Every department but the default one, by name.
    static QList<Entry> departments(Database& db);

    PickerDialog(Database& db, const Terms& terms, QSettings& settings, QWidget* parent = nullptr);

    void pickDepartment();
    // Starts with the department's shifts; the radio buttons (or Left and Right in the list)
    // switch to its duties and back.
    void pickAssignmentOrDuty(const QString& departmentRef);
    void pickStandardDay(const QString& departmentName, const QString& departmentRef);

    bool hasSelection() const;
    QString selectedCaption() const;
    QString selectedRef() const;
    bool dutiesChosen() const;

    QListWidget* list() const { return m_list; }
    QTabBar* tabBar() const { return m_tabs; }
    QRadioButton* shiftsButton() const { return m_shifts; }
    QRadioButton* dutiesButton() const { return m_duties; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(const QString& caption, const QString& tab, const QList<Entry>& entries);
    void fillAssignmentsOrDuties();

    Database& m_db;
    const Terms& m_terms;
    QTabBar* m_tabs;
    QListWidget* m_list;
    QWidget* m_radioBar;
    QRadioButton* m_shifts;
    QRadioButton* m_duties;
    QString m_departmentRef;
};

} // namespace Velstrom
