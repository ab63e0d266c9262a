#pragma once

#include "config/propertypage.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace Velstrom {

// The shifts a person holds in the rota week, or the duties of one day, with the department's
// others beside them: "<" allocates, ">" un-allocates, and choosing one held entry makes it the
// row's primary. Every change is made by the week's cell and history operations (RowAllocation)
// at once; OK and Cancel of the window do not undo it.
class AllocationPage : public PropertyPage
{
    Q_OBJECT

public:
    explicit AllocationPage(PropertyWindow& host);

    QString caption() const override;
    QString helpTopic() const override { return QStringLiteral("AssignmentDutyAllocation"); }

    // The row's page at a level: 0 the week's shifts, 1..7 the duties of that day. False when
    // the week has no such row.
    bool prepare(const QString& rowRef, int level);
    int level() const { return m_level; }

    QComboBox* levelList() const { return m_levelList; }
    QComboBox* dayList() const { return m_dayList; }
    QLabel* information() const { return m_information; }
    QLineEdit* primaryField() const { return m_primary; }
    QListWidget* allocatedList() const { return m_allocated; }
    QListWidget* notAllocatedList() const { return m_notAllocated; }
    QPushButton* allocateButton() const { return m_allocate; }
    QPushButton* unallocateButton() const { return m_unallocate; }

private:
    void refresh();
    void allocateSelected();
    void unallocateSelected();
    void allocatedSelectionChanged();
    // Writes what the rota row page holds before a change, and shows the row afterwards.
    bool saveRowPage();
    void reloadRowPage();

    QString m_rowRef;
    int m_level = 0;
    bool m_refreshing = false;
    QComboBox* m_levelList;
    QComboBox* m_dayList;
    QLabel* m_information;
    QLabel* m_primaryCaption;
    QLineEdit* m_primary;
    QListWidget* m_allocated;
    QListWidget* m_notAllocated;
    QPushButton* m_allocate;
    QPushButton* m_unallocate;
};

} // namespace Velstrom
