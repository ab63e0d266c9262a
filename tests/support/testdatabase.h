#pragma once

#include "data/database.h"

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
    QString m_location; // on the test server
    Database m_db;
};

// Makes a database file from the template in the directory (made when missing).
QString makeTemplateDatabase(const QString& directory);

} // namespace Velstrom::Testing
