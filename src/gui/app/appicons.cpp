#include "appicons.h"

#include <QString>

// The icon is compiled into the window library; a static library needs to pull it in (outside
// any namespace, as the resource's own functions are).
static void initIconResources()
{
    Q_INIT_RESOURCE(icons);
}

namespace Velstrom::AppIcons {

QString fallbackTheme()
{
    return QStringLiteral("Adwaita");
}

void setUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    initIconResources();
    QIcon::setFallbackThemeName(fallbackTheme());
    // Without a desktop theme (a bare X server, the tests' screens) the lookup would stop at
    // hicolor, which holds almost no action icons.
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == QLatin1String("hicolor"))
        QIcon::setThemeName(fallbackTheme());
}

QIcon application()
{
    setUp();
    return QIcon(QStringLiteral(":/icons/velstrom.svg"));
}

} // namespace Velstrom::AppIcons
