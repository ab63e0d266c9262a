/*
 * Declares the property page that holds one department at a time as a Record and lists, shows and
 * saves departments through the PropertyPage overrides.
 */
#pragma once

#include "config/propertypage.h"

namespace Velstrom {

// A department's details and contact information.
class DepartmentPage : public PropertyPage
{
    Q_OBJECT

public:
    explicit DepartmentPage(PropertyWindow& host);

    QString caption() const override;
    QString helpTopic() const override { return QStringLiteral("Department"); }
    int saveOrder() const override { return 1; }
    SaveResult commit(bool modified) override;
    void cancelEdits() override;
    QStringList listColumns() const override;
    QList<ListEntry> listEntries() override;
    QString currentRef() const override { return m_record.ref(); }
    bool openEntry(const QString& ref) override;
    QWidget* nameField() const override;

    void startNew();
    void load(const QString& departmentRef);

private:
    Record m_record;
    // Set by startNew(), cleared by load() and by a successful commit(); while true, cancelEdits()
    // does nothing.
    bool m_isNew = false;
    QLineEdit* m_name;
};

} // namespace Velstrom
