#pragma once

#include <QString>

namespace Velstrom {

class AppContext;
class RotaWeek;

// A template expanded for a rota week: its department, first and last day and number.
QString expandForWeek(const AppContext& app, const RotaWeek& week, const QString& templ);

// The two heading lines of a rota week, from options ROT6 and ROT7: the window's header, the
// printed sub-header and the print job's title.
struct RotaHeadings
{
    QString first;
    QString second;

    static RotaHeadings of(const AppContext& app, const RotaWeek& week);
};

} // namespace Velstrom
