#pragma once

#include "config/propertypage.h"

class QComboBox;
class QTreeWidget;

namespace Velstrom {

// Who held which shift in which week, by shift or by person; it changes nothing.
class AssignmentHistoryPage : public PropertyPage
{
    Q_OBJECT

public:
    enum View
    {
        ByAssignment = 0,
        ByStaff = 1
    };

    explicit AssignmentHistoryPage(PropertyWindow& host);

    QString caption() const override;
    QString helpTopic() const override { return QStringLiteral("AssignmentHistory"); }
    void activated() override;
    // The shift the members page shows: the chosen shift, or the shift of the chosen line.
    QString currentRef() const override;

    void load(int view);

    QComboBox* viewList() const { return m_view; }
    QTreeWidget* leftList() const { return m_left; }
    QTreeWidget* rightList() const { return m_right; }

private:
    void fillLeft();
    void fillRight();

    QComboBox* m_view;
    QTreeWidget* m_left;
    QTreeWidget* m_right;
};

} // namespace Velstrom
