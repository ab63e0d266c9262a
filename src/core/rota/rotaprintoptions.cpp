/*
 * Reads the print settings from the options store into one value, giving each a default for when
 * its option is missing.
 */
#include "rotaprintoptions.h"

#include "data/formats.h"
#include "data/optionsstore.h"

namespace Velstrom {

RotaPrintOptions RotaPrintOptions::read(const OptionsStore& options)
{
    const auto text = [&options](const char* id, const char* fallback) {
        return options.getOption(QLatin1String(id), QLatin1String(fallback));
    };
    // A missing option counts as on, but any stored value other than exactly "T" is off.
    const auto flag = [&text](const char* id) { return text(id, "T") == QLatin1String("T"); };
    RotaPrintOptions print;
    // The default stands twice: as text for a missing option, as a number for text that is no
    // integer.
    print.marginLeft = Formats::integerOr(text("PR1", "1"), 1);
    print.marginRight = Formats::integerOr(text("PR2", "1"), 1);
    print.marginTop = Formats::integerOr(text("PR3", "1"), 1);
    print.marginBottom = Formats::integerOr(text("PR4", "1"), 1);
    print.headingInSubHeader = flag("PR5");
    print.footerTemplate =
        text("PR6", "[DEPARTMENT] Week [WEEKNO], [CURRENTYEAR] - Printed [TODAYSDATE]");
    print.verticalLines = flag("PR9");
    print.verticalLineWidth = Formats::integerOr(text("PR10", "2"), 2);
    print.horizontalLines = flag("PR11");
    print.horizontalLineWidth = Formats::integerOr(text("PR12", "2"), 2);
    print.footer = flag("PR22");
    print.fillText = text("PR23", "");
    print.weeklyNotes = flag("PR25");
    print.landscape = flag("PR26");
    // Tested the other way round from the flags: just "F" turns colour off, and an unexpected
    // value leaves it on.
    print.inColour = text("PRT1", "T") != QLatin1String("F");
    return print;
}

} // namespace Velstrom
