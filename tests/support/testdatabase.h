#pragma once

#include "data/database.h"
#include "testengine.h"

#include <QString>
#include <QTemporaryDir>

namespace Velstrom::Testing {

// A database in a temporary directory, empty or loaded with the template's rows; on the test
// server when the suite runs on PostgreSQL (filePath() is then its location).
class TestDatabase
{
public:
    enum class Contents
    {
        Empty,
        Template
    };

    explicit TestDatabase(Contents contents = Contents::Template);

    QString directory() const { return m_dir.path(); }
    QString filePath() const;
    Database& db() { return m_db; }

    // Writes a row into the options table, adding the option when it is missing.
    void setOption(const QString& id, const QString& value);

private:
    QTemporaryDir m_dir;
    ServerDatabase m_server; // on the test server; goes after the connection to it
    Database m_db;
};

// Makes a database file from the template in the directory (made when missing).
QString makeTemplateDatabase(const QString& directory);

// Makes the database refuse, in the words given, every row inserted into the table for which
// the condition holds (written as an SQLite trigger's WHEN, naming the row's fields NEW."Field";
// every row when empty): a write that fails halfway through a command, on either engine. On a
// server the refusal is a check constraint named by the words, left unchecked on the rows there.
bool refuseInserts(Database& db, const QString& table, const QString& words,
                   const QString& condition = QString());

// Writes over the cell pointers of the last leaf page of the rota's rows in an SQLite file, so
// that reading them fails as on a damaged disk, and moves the file's change counter on so that a
// connection holding the page in its cache reads it again. False when the page was not found.
bool damageRotaRows(const QString& databaseFile);

// Fills the empty server database at the location with the tables and rows of the template file,
// as `create` does.
void fillFromTemplate(const QString& templateFile, const QString& location);

// A new database on the test server holding the tables and rows of the template file, as
// `create` makes one; its postgresql:// location.
QString serverDatabaseFrom(const QString& templateFile);

// The SHA-1 of a file's bytes, in hexadecimal: what a recipe of serverDatabaseLike() names a
// file by.
QString fileDigest(const QString& path);

} // namespace Velstrom::Testing
