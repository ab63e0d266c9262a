/*
 * Expands bracketed fields of a template in one pass, then builds person names on that with a
 * resolver for three fields and a fallback for an empty result.
 */
#include "bracketfields.h"

namespace Velstrom {

QString expandBracketFields(const QString& templ,
                            const std::function<QString(const QString&)>& resolver)
{
    QString result;
    result.reserve(templ.size());
    QString field;
    bool inField = false;
    for (const QChar c : templ) {
        if (c == QLatin1Char('[')) {
            field.clear();
            inField = true;
        } else if (c == QLatin1Char(']')) {
            // The field name is not cleared here, so "[TITLE]]" gives the title twice.
            result += resolver(field);
            inField = false;
        } else if (inField) {
            field += c;
        } else {
            result += c;
        }
    }
    return result;
}

QString formatPersonName(const QString& templ, const QString& firstName, const QString& title,
                         const QString& lastName)
{
    const QString name = expandBracketFields(templ, [&](const QString& field) {
        if (field.compare(QLatin1String("FIRSTNAME"), Qt::CaseInsensitive) == 0)
            return firstName;
        if (field.compare(QLatin1String("LASTNAME"), Qt::CaseInsensitive) == 0)
            return lastName;
        if (field.compare(QLatin1String("TITLE"), Qt::CaseInsensitive) == 0)
            return title;
        // An unknown field gives empty text, so it disappears from the name without any error.
        return QString();
    });
    // Text outside the fields counts too: a template of one space is not empty and gets no
    // fallback.
    if (name.isEmpty())
        return firstName + QLatin1Char(' ') + lastName;
    return name;
}

} // namespace Velstrom
