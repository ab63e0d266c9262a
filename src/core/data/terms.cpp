/*
 * Fills the program's vocabulary from the stored options and puts it into captions written with
 * the standard words. load must run before applyTo for configured words to show; until then the
 * members hold the built-in words and captions stay as they are. The first day of the rota week is
 * read from the same options.
 */
#include "terms.h"

#include "data/formats.h"
#include "optionsstore.h"

#include <utility>

namespace Velstrom {

namespace {

// Configured words are cut to this many characters where they replace a caption's word.
constexpr int kCaptionWordWidth = 12;

} // namespace

void Terms::load(const OptionsStore& options)
{
    // A fresh Terms supplies the fallbacks, so loading again never falls back to words from an
    // earlier load.
    const Terms defaults;
    department = options.getOption(QStringLiteral("DEPT"), defaults.department);
    shift = options.getOption(QStringLiteral("SFT1"), defaults.shift);
    shifts = options.getOption(QStringLiteral("SFT2"), defaults.shifts);
    rota = options.getOption(QStringLiteral("ROT1"), defaults.rota);
    staff = options.getOption(QStringLiteral("STA1"), defaults.staff);
    weeklyRota = options.getOption(QStringLiteral("ROT4"), defaults.weeklyRota);
    yearPlanner = options.getOption(QStringLiteral("YP1"), defaults.yearPlanner);
    duty = options.getOption(QStringLiteral("DUT1"), defaults.duty);
    duties = options.getOption(QStringLiteral("DUT2"), defaults.duties);
    normal = options.getOption(QStringLiteral("DUT4"), defaults.normal);
    overtime = options.getOption(QStringLiteral("DUT5"), defaults.overtime);
    other = options.getOption(QStringLiteral("DUT6"), defaults.other);
}

QString Terms::applyTo(const QString& caption) const
{
    // The order matters: "ROTA" before "WEEKLY ROTA", "SHIFTS" before "SHIFT".
    const std::pair<const char*, const QString*> pairs[] = {{"STAFF", &staff},
                                                            {"SHIFTS", &shifts},
                                                            {"ROTA", &rota},
                                                            {"DEPARTMENT", &department},
                                                            {"SHIFT", &shift},
                                                            {"WEEKLY ROTA", &weeklyRota},
                                                            {"YEAR PLANNER", &yearPlanner},
                                                            {"DUTY", &duty},
                                                            {"DUTIES", &duties},
                                                            {"NORMAL", &normal},
                                                            {"OVERTIME", &overtime}};
    QString text = caption;
    // Each pair works on the text the pairs before it left. With rota set to Roster, "Weekly Rota"
    // becomes "Weekly Roster" and the WEEKLY ROTA pair finds nothing; with rota left at Rota, that
    // pair can still act.
    for (const auto& [standardWord, configured] : pairs) {
        const QString standard = QLatin1String(standardWord);
        const QString word = configured->left(kCaptionWordWidth);
        const QString upper = text.toUpper();
        const qsizetype p = upper.indexOf(standard);
        // An empty configured word gets 0, which reads as already present and so blocks the
        // replacement.
        const qsizetype q = word.isEmpty() ? 0 : upper.indexOf(word.toUpper());
        // With staff set to Crew, "Staff List" has p = 0 and q = -1 and becomes "Crew List". The
        // word goes in with its configured case, whatever case the caption had.
        if (p >= 0 && q < 0 && word.toUpper() != standard)
            text.replace(p, standard.size(), word);
    }
    return text;
}

int weekStartDayFrom(const OptionsStore& options)
{
    const int day =
        Formats::integerOr(options.getOption(QStringLiteral("ROT10"), QStringLiteral("1")), 1);
    // 7 is kept, while 0 and 8 become 1.
    return (day < 1 || day > 7) ? 1 : day;
}

} // namespace Velstrom
