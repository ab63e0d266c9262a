#pragma once

#include <QChar>
#include <QDate>
#include <QString>

namespace Velstrom {

class CalendarNames;
class Clock;
struct Terms;

// What a heading, title, footer or export file name is expanded for.
struct TemplateContext
{
    QString department;
    QDate startDate; // for a rota week: its first day
    QDate endDate;   // for a rota week: its last day
    int week = 0;
};

// Expands templates such as "[DEPARTMENT] Week [WEEKNO], [CURRENTYEAR]". Field names are matched
// without regard to case; a name it does not know expands to nothing. Numeric dates have two-digit
// day and month and the full year, in the user's date order ('M': month first, anything else day
// first). The referenced terms, names and clock must outlive the expander.
class TemplateExpander
{
public:
    TemplateExpander(const Terms& terms, const CalendarNames& names, QChar dateOrder,
                     int weekStartDay, const Clock& clock);

    QString expand(const QString& templ, const TemplateContext& context) const;

private:
    QString resolve(const QString& field, const TemplateContext& context) const;
    QString numericDate(const QDate& date) const;

    const Terms& m_terms;
    const CalendarNames& m_names;
    QChar m_dateOrder;
    int m_weekStartDay;
    const Clock& m_clock;
};

} // namespace Velstrom
