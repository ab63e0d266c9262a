#pragma once

#include "config/propertypage.h"

class QCheckBox;
class QLineEdit;
class QMenu;
class QToolButton;

namespace Velstrom {

class ColorButton;

// One person's row of a rota week: the name, shift and comment texts with their boldness and
// colours, the notes, and per day of the week its texts, colour, boldness, availability, a
// standard day from the day's menu, and its hours with the week's totals. The rota window that
// opened the property window owns the week.
class RotaRowPage : public PropertyPage
{
    Q_OBJECT

public:
    explicit RotaRowPage(PropertyWindow& host);

    QString caption() const override;
    QString helpTopic() const override { return QStringLiteral("RotaProperties"); }
    int saveOrder() const override { return 5; }
    SaveResult commit(bool modified) override;
    void cancelEdits() override;
    QStringList listColumns() const override;
    QList<ListEntry> listEntries() override;
    QString currentRef() const override { return m_record.ref(); }
    bool openEntry(const QString& ref) override;

    // Opens the row (its empty flags are written as "F" at once); false when the week has no
    // such row.
    bool load(const QString& rowRef);
    QString peopleName() const { return m_record.text(QStringLiteral("PeopleName")); }
    // Reads the row again after its cells were changed elsewhere.
    void reload();

    ColorButton* dayColour(int position) const { return m_dayColours.at(position - 1); }
    QToolButton* standardDayButton(int position) const { return m_standardDays.at(position - 1); }
    QCheckBox* available(int position) const { return m_available.at(position - 1); }
    QToolButton* totalButton() const { return m_total; }

private:
    void captionDays();
    void show();
    void fillStandardDayMenu(int position);
    void chooseStandardDay(int position, qint64 standardDay);
    void totalTheHours();

    Record m_record;
    QList<QCheckBox*> m_available;
    QList<ColorButton*> m_dayColours;
    QList<QToolButton*> m_standardDays;
    QList<QLineEdit*> m_hourTotals;
    QToolButton* m_total;
};

} // namespace Velstrom
