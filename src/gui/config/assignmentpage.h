#pragma once

#include "config/propertypage.h"
#include "data/allocationrule.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace Velstrom {

// A shift: its details, the duty of each day of the week, and how the allocator hands it out
// (method, "If Unable", and the additional rule). The rule's controls keep their choices in one
// AllocationRule::Choices, changed by the same steps the command line takes; the save stores
// exactly what AllocationRule stores.
class AssignmentPage : public PropertyPage
{
    Q_OBJECT

public:
    explicit AssignmentPage(PropertyWindow& host);

    QString caption() const override;
    QString helpTopic() const override { return QStringLiteral("Assignments"); }
    int saveOrder() const override { return 3; }
    SaveResult commit(bool modified) override;
    void cancelEdits() override;
    QStringList listColumns() const override;
    QList<ListEntry> listEntries() override;
    QString currentRef() const override { return m_record.ref(); }
    bool openEntry(const QString& ref) override;
    QWidget* nameField() const override;

    void startNew();
    // False when the department has no shift with this key.
    bool load(const QString& shiftRef);

    const AllocationRule::Choices& choices() const { return m_choices; }
    QComboBox* methodList() const { return m_method; }
    QComboBox* ifUnableList() const { return m_ifUnable; }
    QCheckBox* ruleBox() const { return m_rule; }
    QComboBox* matchList() const { return m_match; }
    QComboBox* criteriaList() const { return m_criteria; }
    QComboBox* withList() const { return m_withList; }
    QLineEdit* withText() const { return m_withText; }
    QComboBox* actionList() const { return m_action; }
    QCheckBox* dayBox(int position) const { return m_dayBoxes.at(position - 1); }
    QComboBox* dayDuty(int position) const { return m_dayDuties.at(position - 1); }
    QPushButton* sameForAllButton() const { return m_sameForAll; }
    QPushButton* totalButton() const { return m_total; }
    QLineEdit* totalHours() const { return m_totalHours; }

private:
    void show(const Record& shift);
    void captionDays();
    void fillDutyLists();
    // Shows m_choices in the rule's controls, as filling (not an edit).
    void showChoices();
    void methodChosen(int index);
    void ruleClicked(bool on);
    void matchChosen(int index);
    void criteriaChosen(int index);
    void withChosen(int index);
    void clearDay(int position);
    void sameForAllDays();
    void totalTheHours();
    // The record with what the controls hold, for the helpers that read days and hours.
    Record edited() const;

    Record m_record;
    bool m_isNew = false;
    AllocationRule::Choices m_choices;
    QLineEdit* m_name;
    QList<QCheckBox*> m_dayBoxes;
    QList<QComboBox*> m_dayDuties;
    QPushButton* m_sameForAll;
    QPushButton* m_total;
    QLineEdit* m_totalHours;
    QComboBox* m_method;
    QComboBox* m_ifUnable;
    QCheckBox* m_rule;
    QComboBox* m_match;
    QComboBox* m_criteria;
    QComboBox* m_withList;
    QLineEdit* m_withText;
    QComboBox* m_action;
};

} // namespace Velstrom
