#pragma once

#include <QIcon>

namespace Velstrom {

// The icons the program draws with. Commands and pages ask the icon theme by freedesktop names
// ("document-print", "go-next"); where the desktop's own theme lacks a name, or there is no
// desktop theme at all, Adwaita (installed by the set-up) stands in. The program's own icon
// comes with it.
namespace AppIcons {

// Makes the theme and the program's icon available; safe to call more than once.
void setUp();
QIcon application();
// The name of the theme that stands in where the desktop's theme has no icon.
QString fallbackTheme();

} // namespace AppIcons

} // namespace Velstrom
