/*
 * Tells the two kinds of database location apart by the URL scheme alone and treats every other
 * text as a folder path. A server URL is split into its parts by parseServer, which refuses what
 * it can't pass on. Error texts go through displayed, so the password in the URL's user part stays
 * out of them.
 */
#include "databaselocation.h"

#include <QDir>
#include <QUrl>
#include <QUrlQuery>

namespace Velstrom::DatabaseLocation {

bool isServer(const QString& location)
{
    return location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           location.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

bool parseServer(const QString& location, Server* server, QString* error)
{
    const QUrl url(location, QUrl::StrictMode);
    auto refuse = [&](const QString& why) {
        if (error)
            *error =
                QStringLiteral("%1 is not a PostgreSQL location: %2").arg(displayed(location), why);
        return false;
    };
    if (!isServer(location) || !url.isValid())
        return refuse(QStringLiteral("use postgresql://[user[:password]@]host[:port]/dbname"));
    // Filled first and handed over only at the end, so a refused location leaves the caller's
    // Server as it was.
    Server parsed;
    parsed.host = url.host(QUrl::FullyDecoded);
    parsed.port = url.port(-1);
    parsed.user = url.userName(QUrl::FullyDecoded);
    parsed.password = url.password(QUrl::FullyDecoded);
    parsed.databaseName = url.path(QUrl::FullyDecoded);
    if (parsed.databaseName.startsWith(QLatin1Char('/')))
        parsed.databaseName.remove(0, 1);
    const QUrlQuery query(url);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == QLatin1String("host"))
            parsed.host = value;
        else if (key == QLatin1String("port"))
            parsed.port = value.toInt();
        else if (key == QLatin1String("user"))
            parsed.user = value;
        else if (key == QLatin1String("dbname"))
            parsed.databaseName = value;
        else
            return refuse(QStringLiteral("the setting %1 is not one Velstrom passes on").arg(key));
    }
    // One leading slash is already gone, so /rota passes as rota, while /a/b still holds a slash
    // and is refused.
    if (parsed.databaseName.isEmpty() || parsed.databaseName.contains(QLatin1Char('/')))
        return refuse(QStringLiteral("it names no database"));
    *server = parsed;
    return true;
}

QString displayed(const QString& location)
{
    if (!isServer(location))
        return QDir::toNativeSeparators(location);
    QUrl url(location);
    if (!url.isValid())
        return QStringLiteral("postgresql://…");
    url.setPassword(QString());
    return url.toString();
}

QString normalised(const QString& location)
{
    if (isServer(location))
        return location;
    // Relative folders are resolved against the current directory: data/../rota under /srv becomes
    // /srv/rota.
    return QDir::cleanPath(QDir(location).absolutePath());
}

} // namespace Velstrom::DatabaseLocation
