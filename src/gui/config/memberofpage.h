#pragma once

#include "config/propertypage.h"

namespace Velstrom {

class MemberLists;

// The shifts the person being edited belongs to, and the others. Changes are written at once,
// outside the person's record: OK and Cancel of the window do not undo them.
class MemberOfPage : public PropertyPage
{
    Q_OBJECT

public:
    explicit MemberOfPage(PropertyWindow& host);

    QString caption() const override;
    QString helpTopic() const override { return QStringLiteral("MembersOfAssignment"); }
    void activated() override;

    MemberLists* lists() const { return m_lists; }

private:
    QString personRef() const;
    void change(const QStringList& assignmentRefs, bool add);

    MemberLists* m_lists;
};

} // namespace Velstrom
