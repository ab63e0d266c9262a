#pragma once

#include <QString>

namespace Velstrom {

class OptionsStore;

// Month and weekday names for headings, the calendar and templates: the user's language when
// option YP3 is "T" (the default), built-in English otherwise. Months are 1..12, days 1 = Monday
// ... 7 = Sunday (rota day numbering, which happens to be Qt's too); any other number gives
// empty text. The option is read when the names are made, which is where they are wanted: a
// change on the options page shows in every heading made after it.
class CalendarNames
{
public:
    // Without an options store the user's language is used.
    explicit CalendarNames(const OptionsStore* options = nullptr);

    QString monthName(int month) const;
    // At most three characters.
    QString shortMonthName(int month) const;
    QString dayName(int day) const;
    // At most three characters.
    QString shortDayName(int day) const;
    // At most two characters.
    QString twoLetterDayName(int day) const;

private:
    bool useSystemNames() const { return m_systemNames; }

    bool m_systemNames = true;
};

} // namespace Velstrom
