#pragma once

#include "config/propertypage.h"

namespace Velstrom {

class MemberLists;

// The members of a shift in the order the allocator takes their turns, and the department's
// other people. Changes are written at once, outside any record being edited: OK and Cancel of
// the window do not undo them.
class MembersPage : public PropertyPage
{
    Q_OBJECT

public:
    explicit MembersPage(PropertyWindow& host);

    QString caption() const override;
    QString helpTopic() const override { return QStringLiteral("MembersOfAssignment"); }
    // The shift shown is the one the kind's first page has chosen: the shift being edited, or
    // the one chosen on the history page.
    void activated() override;
    QString assignmentRef() const { return m_assignmentRef; }

    MemberLists* lists() const { return m_lists; }

private:
    void rebuild();
    void add(const QStringList& personRefs);
    void remove(const QStringList& personRefs);
    void move(const QString& personRef, int offset);

    MemberLists* m_lists;
    QString m_assignmentRef;
};

} // namespace Velstrom
