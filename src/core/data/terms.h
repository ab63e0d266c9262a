#pragma once

#include <QString>

namespace Velstrom {

class OptionsStore;

// The program's words for its main terms, configurable so that every caption and message speaks
// the user's vocabulary. Read once per start.
struct Terms
{
    QString department = QStringLiteral("Department");
    QString shift = QStringLiteral("Shift");
    QString shifts = QStringLiteral("Shifts");
    QString rota = QStringLiteral("Rota");
    QString staff = QStringLiteral("Staff");
    QString weeklyRota = QStringLiteral("Weekly Rota");
    QString yearPlanner = QStringLiteral("Year Planner");
    QString duty = QStringLiteral("Duty");
    QString duties = QStringLiteral("Duties");
    QString normal = QStringLiteral("Normal");
    QString overtime = QStringLiteral("Overtime");
    QString other = QStringLiteral("Other");

    void loadDefaults() { *this = Terms(); }
    void load(const OptionsStore& options);

    // Replaces the first standard word of each pair in a caption by the configured word, unless
    // the caption holds the configured word already. Applying it twice changes nothing more.
    QString applyTo(const QString& caption) const;
};

// The first day of the rota week from option ROT10: 1 = Monday ... 7 = Sunday, 1 for anything else.
int weekStartDayFrom(const OptionsStore& options);

} // namespace Velstrom
