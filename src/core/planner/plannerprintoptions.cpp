/*
 * Reads the print settings of a year planner from the options store, with a fallback beside each
 * key so that unset options still give a complete set.
 */
#include "plannerprintoptions.h"

#include "data/formats.h"
#include "data/optionsstore.h"

namespace Velstrom {

PlannerPrintOptions PlannerPrintOptions::read(const OptionsStore& options)
{
    const auto text = [&options](const char* id, const char* fallback) {
        return options.getOption(QLatin1String(id), QLatin1String(fallback));
    };
    // Only the exact text "T" switches a part on; an unset option falls back to "T", while "t" or
    // "1" is off.
    const auto flag = [&text](const char* id) { return text(id, "T") == QLatin1String("T"); };
    PlannerPrintOptions print;
    print.legend = flag("PR13");
    print.marginLeft = Formats::integerOr(text("PR14", "1"), 1);
    print.marginRight = Formats::integerOr(text("PR15", "1"), 1);
    print.marginTop = Formats::integerOr(text("PR16", "1"), 1);
    print.marginBottom = Formats::integerOr(text("PR17", "1"), 1);
    print.title = flag("PR18");
    print.footer = flag("PR20");
    print.footerTemplate =
        text("PR21", "Printed - [TODAYSDAY] [TODAYSMONTHNAME] [TODAYSYEAR] - by Velstrom");
    return print;
}

} // namespace Velstrom
