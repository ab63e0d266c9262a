#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace Velstrom {

class Database;

// Rows kept as text: one tab-separated file per table (<Table>.tsv), a header line of field
// names, then one row per line. "\n", "\t" and "\\" escape a line break, a tab and a backslash.
// A value "@name" is a local key: the first mention issues a new key and every later mention of
// the same name in the folder gives the same key, so a folder can be loaded into any database.
namespace TextData {

struct LoadResult
{
    bool ok = false;
    QString error;
    int rows = 0;
    QHash<QString, QString> keys; // local key name -> issued key
};

// Loads every table file of the folder (a directory or a resource path) in one transaction:
// either all rows are written or none.
LoadResult loadFolder(Database& db, const QString& folder);

// Builds the template database file from the template text sources.
bool buildTemplate(const QString& targetFile, QString* error);

QString templateFolder(); // ":/velstrom/template"
QString sampleFolder();   // ":/velstrom/sample"

// The rows of one table file as field name -> value, escapes undone and local keys left as
// written; false with the reason when the file cannot be read or is malformed.
bool readRows(const QString& path, QList<QHash<QString, QString>>* rows, QString* error);

// Department names a folder would add (its Department.tsv), to refuse loading one twice.
QStringList departmentNames(const QString& folder);

} // namespace TextData

} // namespace Velstrom
