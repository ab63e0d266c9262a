/*
 * Offers the options table by category and writes changed values back. A caption becomes a code
 * through codeForCaption(), rows() reads the rows of that code, and storeValues() takes the edits
 * by row key. Reading and writing both go through options.sourceDatabase(), and both stop early
 * when that database is absent or not open.
 */
#include "optioncategories.h"

#include "formats.h"
#include "optionsstore.h"
#include "table.h"
#include "terms.h"

namespace Velstrom {

// Built anew at each call, so the captions follow the terms passed in while the codes stay fixed.
QList<OptionCategories::Category> OptionCategories::categories(const Terms& terms)
{
    return {{tr("%1 Options").arg(terms.rota), QStringLiteral("ROTA")},
            {tr("%1 Options").arg(terms.yearPlanner), QStringLiteral("YP")},
            {tr("Print %1 Options").arg(terms.rota), QStringLiteral("PRRO")},
            {tr("Print %1 Options").arg(terms.yearPlanner), QStringLiteral("PRYP")},
            {tr("Export %1 Options").arg(terms.rota), QStringLiteral("EXP")},
            {tr("Terminology Options"), QStringLiteral("WDS")},
            {tr("All Options"), QString()}};
}

// The caption for all options yields a present but empty code, so callers must test the optional
// itself and not whether the text is empty. If two captions are equal, the first category wins.
std::optional<QString> OptionCategories::codeForCaption(const QString& caption, const Terms& terms)
{
    for (const Category& category : categories(terms))
        if (category.caption.compare(caption, Qt::CaseInsensitive) == 0)
            return category.code;
    return std::nullopt;
}

QList<OptionRow> OptionCategories::rows(OptionsStore& options, const QString& code)
{
    QList<OptionRow> rows;
    Database* db = options.sourceDatabase();
    if (!db || !db->isOpen())
        return rows;
    Selection selection;
    if (code.isEmpty())
        selection.onOrder(QStringLiteral("CAT_PROP"));
    else
        selection.onOrder(QStringLiteral("CAT_PROP"), {code});
    for (const Record& record : Table(*db, Schema::options()).select(selection)) {
        OptionRow row;
        row.ref = record.ref();
        row.id = record.text(QStringLiteral("ID"));
        row.category = record.text(QStringLiteral("Category"));
        row.displayOrder = record.integer(QStringLiteral("DisplayOrder"));
        row.type = record.text(QStringLiteral("Type"));
        row.property = record.text(QStringLiteral("Property"));
        row.value = record.text(QStringLiteral("Value"));
        // The fallback of 20 is the same as the default width in OptionRow.
        row.width = Formats::integerOr(record.text(QStringLiteral("Width")), 20);
        rows.append(row);
    }
    return rows;
}

bool OptionCategories::storeValues(OptionsStore& options, const QList<Change>& changes,
                                   int* written, QList<Change>* changedMeanwhile)
{
    // Both results are cleared first and filled only after the commit, so a failed call reports
    // nothing as written.
    if (written)
        *written = 0;
    if (changedMeanwhile)
        changedMeanwhile->clear();
    Database* db = options.sourceDatabase();
    if (!db || !db->isOpen())
        return false;
    TransactionGuard guard(*db);
    if (!guard.isActive())
        return false;
    Table table(*db, Schema::options());
    int count = 0;
    QList<Change> meanwhile;
    for (const Change& change : changes) {
        auto row = table.findByRef(change.ref);
        if (!row)
            continue;
        const QString stored = row->text(QStringLiteral("Value"));
        // This test comes before the comparison with the read value, so a row that already holds
        // the user's value is not reported as changed. With read "8" and value "10", a stored "10"
        // is skipped, while a stored "9" is overwritten and listed with "9".
        if (stored == change.value)
            continue;
        if (stored != change.read)
            meanwhile.append({change.ref, stored, change.value});
        row->setText(QStringLiteral("Value"), change.value);
        if (!table.update(*row))
            return false;
        ++count;
    }
    if (!guard.commit())
        return false;
    if (written)
        *written = count;
    if (changedMeanwhile)
        *changedMeanwhile = meanwhile;
    return true;
}

QString OptionCategories::noOptionsMessage()
{
    return tr("No options found for this category.");
}

} // namespace Velstrom
