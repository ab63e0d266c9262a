/*
 * Sets up a whole program context for tests: a database made from the template, the sample rows
 * loaded into it, and the week of "Ward 7" opened on top. The constructor's steps depend on each
 * other in that order. The helpers then find people by their sample names through the keys that
 * the load returned, and read or write their rows through the open week.
 */
#include "rotafixture.h"

#include "app/startup.h"
#include "data/table.h"
#include "data/textdata.h"
#include "testdatabase.h"
#include "testengine.h"

#include <QDir>
#include <QTest>

namespace Velstrom::Testing {

RotaFixture::RotaFixture(const QDate& week)
{
    if (onServer()) {
        // A site on a server: the settings file names the database, made from the template.
        m_server = ServerDatabase(serverDatabaseFrom(
            makeTemplateDatabase(QDir(m_dir.path()).filePath(QStringLiteral("TEMPLATE")))));
        pointSettingsAt(m_dir.path(), m_server.location());
    } else {
        makeTemplateDatabase(QDir(m_dir.path()).filePath(QStringLiteral("DATA")));
    }
    m_app =
        std::make_unique<AppContext>(ProgramPaths::forDirectory(m_dir.path()), m_prompter, m_clock);
    // The context knows only the temporary folder, so the settings file or the DATA folder made
    // above has to be there before this call.
    if (!startDatabase(*m_app))
        qFatal("cannot open the test database");
    const auto loaded = TextData::loadFolder(m_app->database, TextData::sampleFolder());
    if (!loaded.ok)
        qFatal("cannot load the sample: %s", qPrintable(loaded.error));
    m_keys = loaded.keys;
    m_week = std::make_unique<RotaWeek>(*m_app, QStringLiteral("Ward 7"));
    m_week->showWeek(week);
}

QString RotaFixture::key(const QString& name) const
{
    const QString k = m_keys.value(name);
    // A misspelt name stops the test here, before an empty key can reach a lookup. qFatal() is
    // used because QVERIFY returns without a value and so fits only void functions.
    if (k.isEmpty())
        qFatal("no sample key %s", qPrintable(name));
    return k;
}

void RotaFixture::setOption(const QString& id, const QString& value)
{
    QVERIFY(m_app->options.setOption(id, value));
}

void RotaFixture::addStaff()
{
    QVERIFY(m_week->addStaff());
}

Record RotaFixture::row(const QString& personName)
{
    const auto found = m_week->row(key(personName));
    if (!found)
        qFatal("no row for %s", qPrintable(personName));
    return *found;
}

QString RotaFixture::cell(const QString& personName, int position, const QString& suffix)
{
    return row(personName).text(dayField(position, suffix));
}

void RotaFixture::setCells(const QString& personName, const QList<QPair<QString, QString>>& fields)
{
    // The record is a copy, so the changes reach the database only with saveRow(). If a field is
    // refused, QVERIFY leaves before that and none of the fields is written.
    Record r = row(personName);
    for (const auto& [field, value] : fields)
        QVERIFY(r.setText(field, value));
    QVERIFY(m_week->saveRow(r));
}

} // namespace Velstrom::Testing
