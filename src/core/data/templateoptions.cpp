#include "templateoptions.h"

#include "data/database.h"
#include "data/refcounter.h"
#include "data/schema.h"
#include "data/table.h"
#include "data/textdata.h"

#include <QDir>
#include <QHash>
#include <QSet>

namespace Velstrom::TemplateOptions {

namespace {

QList<QHash<QString, QString>> templateRows()
{
    QList<QHash<QString, QString>> rows;
    QString error;
    if (!TextData::readRows(
            QDir(TextData::templateFolder()).filePath(QStringLiteral("Velstrom.tsv")), &rows,
            &error))
        rows.clear();
    return rows;
}

QSet<QString> storedIds(Database& db)
{
    QSet<QString> ids;
    for (const QVector<QVariant>& row :
         Table(db, Schema::options()).fieldValues(Selection(), {QStringLiteral("ID")}))
        ids.insert(row.at(0).toString().toUpper());
    return ids;
}

} // namespace

QString valueForOlderDatabase(const QString& id, const QString& templateValue)
{
    // The working-time limits and the sharing of turns by hours: a department allocated before
    // they existed keeps allocating exactly as it did until someone turns them on. Hours totals
    // likewise keep showing the last Calculate Hours Worked.
    static const QHash<QString, QString> off = {{QStringLiteral("ROT14"), QStringLiteral("0")},
                                                {QStringLiteral("ROT15"), QStringLiteral("0")},
                                                {QStringLiteral("ROT16"), QStringLiteral("0")},
                                                {QStringLiteral("ROT17"), QStringLiteral("F")},
                                                {QStringLiteral("ROT18"), QStringLiteral("F")}};
    return off.value(id.toUpper(), templateValue);
}

QStringList missing(Database& db)
{
    const QSet<QString> stored = storedIds(db);
    QStringList ids;
    // A file without any option was not made from a template: it is not ours to fill.
    if (stored.isEmpty())
        return ids;
    for (const auto& row : templateRows()) {
        const QString id = row.value(QStringLiteral("ID"));
        if (!id.isEmpty() && !stored.contains(id.toUpper()))
            ids.append(id);
    }
    return ids;
}

bool addMissing(Database& db, QStringList* added)
{
    if (added)
        added->clear();
    TransactionGuard guard(db);
    if (!guard.isActive())
        return false;
    // Read inside the write transaction: two copies starting at once add each row once.
    const QSet<QString> stored = storedIds(db);
    if (stored.isEmpty())
        return guard.commit();
    Table table(db, Schema::options());
    QStringList made;
    for (const auto& source : templateRows()) {
        const QString id = source.value(QStringLiteral("ID"));
        if (id.isEmpty() || stored.contains(id.toUpper()))
            continue;
        Record row = table.newRecord();
        const QString key = newRef(db);
        if (key.isEmpty())
            return false;
        row.setRef(key);
        for (auto it = source.cbegin(); it != source.cend(); ++it)
            if (it.key() != QLatin1String("REF") && row.hasField(it.key()))
                row.setText(it.key(), it.value());
        row.setText(QStringLiteral("Value"),
                    valueForOlderDatabase(id, source.value(QStringLiteral("Value"))));
        if (!table.insert(row))
            return false;
        made.append(id);
    }
    if (!guard.commit())
        return false;
    if (added)
        *added = made;
    return true;
}

} // namespace Velstrom::TemplateOptions
