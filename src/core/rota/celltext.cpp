/*
 * Turns a day's two texts into the one text its cell shows, by running a chain of rules in which a
 * later match wins, so their order matters.
 */
#include "celltext.h"

namespace Velstrom {

QString cellDisplayText(const QString& first, const QString& second)
{
    // Each rule that applies replaces what the ones before it gave.
    const QString star = QStringLiteral("*");
    QString text;
    const bool bothSet = !first.isEmpty() && !second.isEmpty();
    if (bothSet)
        text = first + QStringLiteral(" - ") + second;
    if (first.isEmpty() && second.isEmpty())
        text.clear();
    if ((first.isEmpty() || first == star) && !second.isEmpty())
        text = QStringLiteral("- ") + second;
    if (!first.isEmpty() && (second.isEmpty() || second == star))
        text = first;
    // With "Early" first, "+Late" gives "Early Late", "&Late" gives "EarlyLate" and "|Late" gives
    // "Early + Late". A lone "+" has nothing to join and stays "Early - +".
    if (bothSet && second.size() > 1) {
        const QString rest = second.mid(1);
        if (second.startsWith(QLatin1Char('+')))
            text = first + QLatin1Char(' ') + rest;
        else if (second.startsWith(QLatin1Char('&')))
            text = first + rest;
        else if (second.startsWith(QLatin1Char('|')))
            text = first + QStringLiteral(" + ") + rest;
    }
    return text;
}

} // namespace Velstrom
