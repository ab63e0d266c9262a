#pragma once

#include "config/propertypage.h"

class QCheckBox;
class QComboBox;
class QToolButton;

namespace Velstrom {

class ColorButton;

// A duty: its name and description, its times, colour, boldness and hours, or the up to four
// duties a split duty is made of.
class DutyPage : public PropertyPage
{
    Q_OBJECT

public:
    explicit DutyPage(PropertyWindow& host);

    QString caption() const override;
    QString helpTopic() const override { return QStringLiteral("Duties"); }
    int saveOrder() const override { return 4; }
    SaveResult commit(bool modified) override;
    void cancelEdits() override;
    QStringList listColumns() const override;
    QList<ListEntry> listEntries() override;
    QString currentRef() const override { return m_record.ref(); }
    bool openEntry(const QString& ref) override;
    QWidget* nameField() const override;

    void startNew();
    // False when the department has no duty with this key.
    bool load(const QString& dutyRef);

    QCheckBox* splitBox() const { return m_split; }
    QComboBox* component(int k) const { return m_components.at(k - 1); }
    ColorButton* colorButton() const { return m_color; }

private:
    void fillComponentLists();
    void showSplitState();
    void componentChosen(int k);
    void show(const Record& duty);

    Record m_record;
    bool m_isNew = false;
    QLineEdit* m_name;
    QCheckBox* m_split;
    QCheckBox* m_notOnCover;
    QCheckBox* m_bold;
    ColorButton* m_color;
    QList<QWidget*> m_standardControls; // start, finish, colour, bold
    QList<QWidget*> m_hours;
    QList<QComboBox*> m_components;
    QList<QToolButton*> m_clears;
};

} // namespace Velstrom
