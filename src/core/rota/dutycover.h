#pragma once

#include <QList>
#include <QString>

namespace Velstrom {

class RotaWeek;

// One line of the week seen by duty: who works the duty on each day. A duty takes as many lines
// as its busiest day needs, and at least one.
struct DutyCoverRow
{
    QString dutyRef;
    QString dutyName;
    int recordId = 1; // line of the duty, from 1
    QString startTime;
    QString stopTime;
    int colour = 0;
    QString people[7];    // person REF per position, or empty
    bool lastDay = false; // the duty's last line

    QString shownDutyName() const;
    QString shownHours() const;
};

// Builds the duty cover of the week afresh: every duty of the department not marked to stay off
// the rota, in name order, with the people the shift history has on it. Nothing of an earlier
// build is kept.
QList<DutyCoverRow> buildDutyCover(RotaWeek& week);

} // namespace Velstrom
