/*
 * Makes databases for tests on either engine, and makes some of them fail on purpose. On SQLite a
 * test database is a file in a temporary folder; on the server it is a copy of a model that
 * serverDatabaseLike() keeps for each recipe. The recipes contain a digest of the template file,
 * so a template with other bytes leads to another model. Errors in setting up a database end the
 * test program, while the functions that cause failures report by their result.
 */
#include "testdatabase.h"

#include "data/databasefiles.h"
#include "data/refcounter.h"
#include "data/serverengine.h"
#include "data/table.h"
#include "data/textdata.h"
#include "testengine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace Velstrom::Testing {

namespace {

// Serves both engines, as the location is a file path or a server location. With Contents::Empty
// it stops after create() and loads no rows.
void makeTestDatabase(Database& db, const QString& location, TestDatabase::Contents contents)
{
    if (!db.create(location))
        qFatal("cannot create a test database: %s", qPrintable(db.lastError()));
    if (contents == TestDatabase::Contents::Template) {
        const auto loaded = TextData::loadFolder(db, TextData::templateFolder());
        if (!loaded.ok)
            qFatal("cannot load the template rows: %s", qPrintable(loaded.error));
    }
}

} // namespace

TestDatabase::TestDatabase(Contents contents)
{
    // m_server is still empty here, so filePath() gives the file in m_dir.
    if (!onServer()) {
        makeTestDatabase(m_db, filePath(), contents);
        return;
    }
    // The template file stands for the tables and rows this build of the program makes.
    const QTemporaryDir templateFolder;
    // The contents are part of the recipe because both kinds come from the same template file.
    // Without them, an empty database and a filled one would share one model.
    const QString recipe =
        QStringLiteral("a test database, %1, of the tables and rows of the template file %2")
            .arg(contents == Contents::Template ? QStringLiteral("with the template rows")
                                                : QStringLiteral("empty"),
                 fileDigest(makeTemplateDatabase(templateFolder.path())));
    // The connection is local to the function, so it is gone when the function returns.
    // serverDatabaseLike() then renames the database, which fails while anything is connected to
    // it.
    m_server = ServerDatabase(serverDatabaseLike(recipe, [contents](const QString& location) {
        Database made;
        makeTestDatabase(made, location, contents);
    }));
    if (!m_db.open(m_server.location()))
        qFatal("cannot open a test database: %s", qPrintable(m_db.lastError()));
}

QString TestDatabase::filePath() const
{
    if (!m_server.location().isEmpty())
        return m_server.location();
    return QDir(m_dir.path()).filePath(Database::fileName());
}

void TestDatabase::setOption(const QString& id, const QString& value)
{
    Table options(m_db, Schema::options());
    // An option that exists keeps its key and category, and only its value changes. A missing one
    // is added below with a new key.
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

bool refuseInserts(Database& db, const QString& table, const QString& words,
                   const QString& condition)
{
    // A check states what may be stored, so the condition is turned round: NEW."Day" = 1 becomes
    // NOT ("Day" = 1), and an empty condition becomes false, which no new row meets. A condition
    // that comes out NULL refuses nothing on either engine, since a check passes on NULL and a
    // trigger's WHEN does not fire.
    if (Velstrom::onServer(db)) {
        QString check = condition;
        check.replace(QStringLiteral("NEW."), QString());
        return db.exec(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 CHECK (%3) NOT VALID")
                           .arg(Sql::quoted(table), Sql::quoted(words),
                                check.isEmpty() ? QStringLiteral("false")
                                                : QStringLiteral("NOT (%1)").arg(check)));
    }
    // The words stand inside an SQL string literal in the trigger, so a quote in them is doubled:
    // can't becomes can''t.
    QString literal = words;
    literal.replace(QLatin1Char('\''), QStringLiteral("''"));
    // The counter gives the triggers the names refuse1, refuse2 and so on, so one database can
    // hold several.
    static int made = 0;
    // The four texts go into a single arg() call, which leaves a %1 inside the condition or the
    // words as it stands.
    return db.exec(QStringLiteral("CREATE TRIGGER refuse%1 BEFORE INSERT ON %2 %3 BEGIN SELECT "
                                  "RAISE(ABORT, '%4'); END")
                       .arg(QString::number(++made), Sql::quoted(table),
                            condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition,
                            literal));
}

QString fileDigest(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromLatin1(hash.result().toHex());
}

void fillFromTemplate(const QString& templateFile, const QString& location)
{
    QString error;
    if (!DatabaseFiles::createFromTemplate(templateFile, location, &error))
        qFatal("cannot fill the server database: %s", qPrintable(error));
}

QString serverDatabaseFrom(const QString& templateFile)
{
    // The recipe names the template by its bytes and not its path, so equal templates in different
    // folders share a model. Capturing by reference is enough, as the function is called before
    // serverDatabaseLike() returns.
    return serverDatabaseLike(
        QStringLiteral("the template file %1").arg(fileDigest(templateFile)),
        [&templateFile](const QString& location) { fillFromTemplate(templateFile, location); });
}

bool damageRotaRows(const QString& databaseFile)
{
    qint64 page = -1;
    {
        // The block ends the query and the connection before the file is opened and written
        // directly.
        Database db;
        if (!db.open(databaseFile))
            return false;
        QSqlQuery leaves(db.connection());
        if (!leaves.exec(QStringLiteral(
                "SELECT max(pageno) FROM dbstat WHERE name = 'Rotas' AND pagetype = 'leaf'")) ||
            !leaves.next())
            return false;
        // max() over no rows still returns one row, holding NULL, which becomes 0 here. The test
        // for a page below 1 catches that.
        page = leaves.value(0).toLongLong();
    }
    QFile raw(databaseFile);
    if (page < 1 || !raw.open(QIODevice::ReadWrite))
        return false;
    // The change counter: four bytes, big-endian, at offset 24 of the header.
    QByteArray counter(4, '\0');
    if (!raw.seek(24) || raw.read(counter.data(), 4) != 4)
        return false;
    // Only the lowest byte moves on. At 255 it wraps to 0 without a carry, which is still a
    // different counter.
    counter[3] = char(counter.at(3) + 1);
    // Pages count from 1 and are taken as 4096 bytes long, so page 5 starts at 16384. The 8 bytes
    // added skip the leaf page's header, and the write starts at 16392. Its 200 bytes cover up to
    // 100 two-byte cell pointers, each now 65535 and so far outside the page.
    return raw.seek(24) && raw.write(counter) == 4 && raw.seek((page - 1) * 4096 + 8) &&
           raw.write(QByteArray(200, '\xff')) == 200;
}

} // namespace Velstrom::Testing
