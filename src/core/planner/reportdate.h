#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QString>

namespace Velstrom {

// A date typed into the reports' three fields: day (1 to 31), month (1 to 12, from a list) and
// year (2000 to 3000). An empty number field takes its lowest value, a number out of range the
// nearest one in range, and a day past the end of the month that month's last day; a field that
// is not a number makes the date invalid.
class ReportDate
{
    Q_DECLARE_TR_FUNCTIONS(ReportDate)

public:
    static constexpr int kFirstYear = 2000;
    static constexpr int kLastYear = 3000;

    // A null date when a field does not hold a number.
    static QDate resolve(const QString& dayText, int month, const QString& yearText);
    // The message shown for a field that is not a number.
    static QString invalidMessage();
};

} // namespace Velstrom
