/*
 * Declares the property page for one person: startNew() or load() sets the record, which the
 * overrides then list, save or restore.
 */
#pragma once

#include "config/propertypage.h"

namespace Velstrom {

// A person's details and other information.
class StaffPage : public PropertyPage
{
    Q_OBJECT

public:
    explicit StaffPage(PropertyWindow& host);

    QString caption() const override;
    QString helpTopic() const override { return QStringLiteral("Personnel"); }
    int saveOrder() const override { return 2; }
    SaveResult commit(bool modified) override;
    void cancelEdits() override;
    QStringList listColumns() const override;
    QList<ListEntry> listEntries() override;
    QString currentRef() const override { return m_record.ref(); }
    bool openEntry(const QString& ref) override;
    QWidget* nameField() const override;

    void startNew();
    // False when the department has nobody of these names.
    bool load(const QString& firstName, const QString& lastName);

private:
    // Empty until startNew() or load() sets it, and again after a load() that finds nobody.
    Record m_record;
    // True from startNew() until a commit() succeeds or load() is called.
    bool m_isNew = false;
    QLineEdit* m_firstName;
};

} // namespace Velstrom
