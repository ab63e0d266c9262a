#pragma once

#include "config/propertypage.h"

namespace Velstrom {

// A department's standard days (holiday, sickness and the like): a day's name, colour and the
// texts the rota shows for its two halves, and the order of the list.
class StandardDayPage : public PropertyPage
{
    Q_OBJECT

public:
    explicit StandardDayPage(PropertyWindow& host);

    QString caption() const override;
    QString helpTopic() const override { return QStringLiteral("StandardDays"); }
    int saveOrder() const override { return 7; }
    SaveResult commit(bool modified) override;
    void cancelEdits() override;
    QStringList listColumns() const override;
    QList<ListEntry> listEntries() override;
    QString currentRef() const override { return m_record.ref(); }
    bool openEntry(const QString& ref) override;
    bool listReorders() const override { return true; }
    QWidget* nameField() const override;

    // False, after telling the user, when the department has its fifteen already; the page
    // then shows no day.
    bool startNew();
    bool load(const QString& standardDayRef);

private:
    void show(const Record& day);

    Record m_record;
    bool m_isNew = false;
    QLineEdit* m_name;
    QWidget* m_fields;
};

} // namespace Velstrom
