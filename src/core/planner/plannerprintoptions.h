#pragma once

#include <QString>

namespace Velstrom {

class OptionsStore;

// How a year planner is printed, read afresh from the options for every print. A margin that
// is not a whole number is 1 cm.
struct PlannerPrintOptions
{
    int marginLeft = 1; // centimetres
    int marginRight = 1;
    int marginTop = 1;
    int marginBottom = 1;
    bool legend = true;
    bool title = true;
    bool footer = true;
    QString footerTemplate; // empty: no footer

    static PlannerPrintOptions read(const OptionsStore& options);
};

} // namespace Velstrom
