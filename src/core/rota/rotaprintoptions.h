#pragma once

#include <QString>

namespace Velstrom {

class OptionsStore;

// How a rota week is printed, read afresh from the options for every grid printed, so that a
// change on the options pages applies to the next print. A margin that is not a whole number
// is 1 cm, a line width that is not one is 2.
struct RotaPrintOptions
{
    int marginLeft = 1; // centimetres
    int marginRight = 1;
    int marginTop = 1;
    int marginBottom = 1;
    bool headingInSubHeader = true;
    bool verticalLines = true;
    int verticalLineWidth = 2;
    bool horizontalLines = true;
    int horizontalLineWidth = 2;
    bool footer = true;
    QString footerTemplate; // empty: no footer
    QString fillText;       // printed in empty cells
    bool weeklyNotes = true;
    bool landscape = true;
    bool inColour = true;

    static RotaPrintOptions read(const OptionsStore& options);
};

} // namespace Velstrom
