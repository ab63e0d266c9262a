#pragma once

#include "config/propertypage.h"
#include "planner/yearplanner.h"

#include <memory>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;

namespace Velstrom {

class ColorButton;
class StandardDayChooser;

// The days selected in a year planner, one at a time: the standard day or colour of the chosen
// day, whether each half counts, whether it is available on the rota, protected or (on the
// department's planner) cascaded to all staff, and its notes. Saving goes through the planner's
// own edit of selected days.
class PlannerDaysPage : public PropertyPage
{
    Q_OBJECT

public:
    explicit PlannerDaysPage(PropertyWindow& host);
    ~PlannerDaysPage() override;

    QString caption() const override;
    QString helpTopic() const override { return QStringLiteral("YearPlannerDays"); }
    int saveOrder() const override { return 6; }
    SaveResult commit(bool modified) override;
    void cancelEdits() override;

    // False when the owner is not the department or one of its people.
    bool load(const QString& ownerRef, int year, const QList<ChartDay>& selection);
    // Shows the day at that place of the list (after the window's leave check).
    void showDay(int index);
    ChartDay currentDay() const { return m_day; }
    YearPlanner* planner() const { return m_planner.get(); }

    QListWidget* days() const { return m_days; }
    StandardDayChooser* standardDay() const { return m_standardDay; }
    ColorButton* colour() const { return m_colour; }
    QCheckBox* am() const { return m_am; }
    QCheckBox* pm() const { return m_pm; }
    QCheckBox* available() const { return m_available; }
    QCheckBox* protect() const { return m_protected; }
    QCheckBox* cascade() const { return m_cascade; }
    QPlainTextEdit* notes() const { return m_notes; }

private:
    void dayChosen(int row);
    void standardDayChosen(qint64 standardDay);
    void colourChosen(int colour);
    void updateChecks();

    std::unique_ptr<YearPlanner> m_planner;
    QList<ChartDay> m_selection;
    ChartDay m_day;
    qint64 m_shownStandardDay = 0;
    int m_shownColour = 0;

    QListWidget* m_days;
    StandardDayChooser* m_standardDay;
    ColorButton* m_colour;
    QCheckBox* m_am;
    QCheckBox* m_pm;
    QCheckBox* m_available;
    QCheckBox* m_protected;
    QCheckBox* m_cascade;
    QPlainTextEdit* m_notes;
};

} // namespace Velstrom
