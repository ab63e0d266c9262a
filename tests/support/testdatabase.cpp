#include "testdatabase.h"

#include "data/refcounter.h"
#include "data/table.h"
#include "data/textdata.h"
#include "testengine.h"

#include <QDir>
#include <QTest>

namespace Velstrom::Testing {

TestDatabase::TestDatabase(Contents contents)
{
    if (onServer())
        m_location = freshServerDatabase();
    if (!m_db.create(filePath()))
        qFatal("cannot create a test database: %s", qPrintable(m_db.lastError()));
    if (contents == Contents::Template) {
        const auto loaded = TextData::loadFolder(m_db, TextData::templateFolder());
        if (!loaded.ok)
            qFatal("cannot load the template rows: %s", qPrintable(loaded.error));
    }
}

QString TestDatabase::filePath() const
{
    if (!m_location.isEmpty())
        return m_location;
    return QDir(m_dir.path()).filePath(Database::fileName());
}

void TestDatabase::setOption(const QString& id, const QString& value)
{
    Table options(m_db, Schema::options());
    auto row = options.first(Selection().onOrder(QStringLiteral("ID"), {id}));
    if (row) {
        row->setText(QStringLiteral("Value"), value);
        QVERIFY(options.update(*row));
        return;
    }
    Record fresh = options.newRecord();
    fresh.setRef(newRef(m_db));
    fresh.setText(QStringLiteral("ID"), id);
    fresh.setText(QStringLiteral("Category"), QStringLiteral("ROTA"));
    fresh.setText(QStringLiteral("Value"), value);
    QVERIFY(options.insert(fresh));
}

QString makeTemplateDatabase(const QString& directory)
{
    QDir().mkpath(directory);
    const QString file = QDir(directory).filePath(Database::fileName());
    QString error;
    if (!TextData::buildTemplate(file, &error))
        qFatal("cannot build the template: %s", qPrintable(error));
    return file;
}

} // namespace Velstrom::Testing
