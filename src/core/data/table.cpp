/*
 * Reads and writes the rows of one declared table, turning a Selection into SQL with bound values.
 * Each read or delete first builds a short shape string, under which the database keeps the
 * prepared statement, so the SQL text is put together only when that shape is new. Writes check
 * the record, run the statement, tell the journal if there is one, and then note the write on the
 * database. Errors are left on the database object, and the return value alone does not always
 * tell a failure from an empty result.
 */
#include "table.h"
#include "serverengine.h"

#include <QSqlError>

namespace Velstrom {

namespace {

// Text columns are NOT NULL: an empty text is bound as '' and never as a null.
QVariantList boundValues(const Record& record)
{
    QVariantList values;
    const auto& stored = record.storageValues();
    values.reserve(stored.size());
    for (int i = 0; i < stored.size(); ++i) {
        const FieldType type = record.table()->field(i).type;
        if ((type == FieldType::Text || type == FieldType::Memo) &&
            stored.at(i).toString().isNull())
            values.append(QVariant(QStringLiteral("")));
        else
            values.append(stored.at(i));
    }
    return values;
}

} // namespace

Selection& Selection::where(const QString& field, const QVariant& value, Op op)
{
    m_conditions.append({field, value, op});
    return *this;
}

// The leading values are matched for equality against the first fields of the named order, so they
// filter rows as well as choosing the sorting.
Selection& Selection::onOrder(const QString& orderName, const QVariantList& leadingValues)
{
    m_orderName = orderName;
    m_orderValues = leadingValues;
    return *this;
}

Selection& Selection::orderBy(const QStringList& fields, bool descending)
{
    m_orderFields = fields;
    m_descending = descending;
    return *this;
}

Selection& Selection::limit(int count)
{
    m_limit = count;
    return *this;
}

Table::Table(Database& db, const TableDef& def) : m_db(&db), m_def(&def) {}

// The name has to be a declared table. The assertion is present in debug builds only, and the
// other methods use the definition without testing it.
Table::Table(Database& db, const QString& tableName) : m_db(&db), m_def(Schema::table(tableName))
{
    Q_ASSERT_X(m_def, "Table", qPrintable(QStringLiteral("undeclared table ") + tableName));
}

QVariant Table::bindable(int fieldIndex, const QVariant& value) const
{
    // Values compared or stored go through the record conversions so that "7" finds WEEKREF 7
    // and a date finds its ISO text.
    return Record::toStorage(m_def->field(fieldIndex), value);
}

// Runs in two ways: with a null sql it only collects the values and the shape, and with a target
// it also writes the WHERE text. Both passes must visit the conditions in the same order, since
// the values are bound by position.
bool Table::buildWhere(const Selection& selection, QString* sql, QVariantList* values,
                       QString* shape) const
{
    // The shape names what makes the text differ (fields, operators, empty values compared),
    // so that a statement once prepared is found again without building its text.
    QStringList terms;
    auto add = [&](const QString& field, const QVariant& value, Selection::Op op) {
        const int index = m_def->fieldIndex(field);
        if (index < 0) {
            m_db->setLastError(QStringLiteral("%1 has no field %2").arg(m_def->fileName, field));
            return false;
        }
        // Indexed by the operator's number, so the entries must stay in the order in which
        // Selection::Op declares its members.
        static const char* const ops[] = {" = ?", " <> ?", " < ?", " <= ?", " > ?", " >= ?"};
        const FieldType type = m_def->field(index).type;
        const bool textField = type == FieldType::Text || type == FieldType::Memo;
        QVariant bound = bindable(index, value);
        const bool emptyNumber = !textField && bound.isNull();
        shape->append(QChar(char16_t(index)));
        // Adding 8 keeps the empty form apart from the six ordinary operators. " < ?" is entry 2,
        // recorded as 2 with a value and as 10 without one, because the two need different SQL.
        shape->append(QChar(char16_t(int(op) + (emptyNumber ? 8 : 0))));
        if (textField && bound.toString().isNull())
            bound = QVariant(QStringLiteral(""));
        if (emptyNumber) {
            // An empty number or date is NULL in storage.
            if (sql) {
                const QString column = Sql::quoted(m_def->field(index).name);
                // SQL finds nothing equal or unequal to NULL, so these two need their own wording.
                // Less and greater have no meaning against an empty value and become a condition
                // that matches no row.
                if (op == Selection::Op::Equal)
                    terms.append(column + QStringLiteral(" IS NULL"));
                else if (op == Selection::Op::NotEqual)
                    terms.append(column + QStringLiteral(" IS NOT NULL"));
                else
                    terms.append(QStringLiteral("1 = 0"));
            }
            // None of the empty forms has a placeholder, so no value is added. One added here
            // would shift each later value to the wrong parameter.
            return true;
        }
        if (sql)
            terms.append(Sql::quoted(m_def->field(index).name) + QLatin1String(ops[int(op)]));
        values->append(bound);
        return true;
    };
    if (!selection.m_orderName.isEmpty()) {
        const OrderDef* order = m_def->order(selection.m_orderName);
        // Fewer values than the order has fields are fine and match a prefix: two values on a
        // three-field order filter by its first two fields. More values than fields are refused.
        if (!order || selection.m_orderValues.size() > order->fields.size()) {
            m_db->setLastError(
                QStringLiteral("%1 has no order %2").arg(m_def->fileName, selection.m_orderName));
            return false;
        }
        for (int i = 0; i < selection.m_orderValues.size(); ++i)
            if (!add(order->fields.at(i), selection.m_orderValues.at(i), Selection::Op::Equal))
                return false;
    }
    for (const auto& condition : selection.m_conditions)
        if (!add(condition.field, condition.value, condition.op))
            return false;
    // With no conditions there is no WHERE at all, and the statement covers the whole table. For
    // removeWhere() that means deleting every row.
    if (sql && !terms.isEmpty())
        *sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    return true;
}

// Must record everything orderClause() puts into the text. Two selections with the same shape
// share one prepared statement, so a difference left out here would run the wrong sorting or
// limit.
QString Table::orderShape(const Selection& selection) const
{
    QString shape = QStringLiteral("|o");
    if (selection.m_orderFields.isEmpty()) {
        if (const OrderDef* order = m_def->order(selection.m_orderName))
            shape += order->name;
    } else {
        // One is added so that a field the table lacks, index -1, is recorded as 0. orderClause()
        // leaves such a field out of the sorting.
        for (const QString& field : selection.m_orderFields)
            shape.append(QChar(char16_t(m_def->fieldIndex(field) + 1)));
    }
    if (selection.m_descending)
        shape += QLatin1Char('d');
    // The limit is written into the SQL as a number and not bound, so LIMIT 1 and LIMIT 2 are
    // separate statements. A negative limit means none.
    if (selection.m_limit >= 0)
        shape += QStringLiteral("|l") + QString::number(selection.m_limit);
    return shape;
}

// Explicit fields win over the named order, which then serves only for its leading values. The
// direction applies to every term, the closing rowid included, so a descending read is the exact
// reverse of the ascending one.
QString Table::orderClause(const Selection& selection) const
{
    QStringList fields = selection.m_orderFields;
    if (fields.isEmpty() && !selection.m_orderName.isEmpty())
        if (const OrderDef* order = m_def->order(selection.m_orderName))
            fields = order->fields;
    QStringList terms;
    const QString direction = selection.m_descending ? QStringLiteral(" DESC") : QString();
    // SQLite sorts empty numbers and dates before every value; a server is told to.
    const QString emptyFirst = !onServer(*m_db)         ? QString()
                               : selection.m_descending ? QStringLiteral(" NULLS LAST")
                                                        : QStringLiteral(" NULLS FIRST");
    for (const QString& field : fields) {
        const int index = m_def->fieldIndex(field);
        if (index < 0)
            continue;
        const FieldType type = m_def->field(index).type;
        const bool text = type == FieldType::Text || type == FieldType::Memo;
        // Text columns hold no NULL, so only numbers and dates need to be told where empty values
        // go.
        terms.append(Sql::quoted(m_def->field(index).name) + direction +
                     (text ? QString() : emptyFirst));
    }
    // Ties keep the order rows were written in, so every read lists them alike.
    terms.append(QStringLiteral("rowid") + direction);
    QString clause = QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
    if (selection.m_limit >= 0)
        clause += QStringLiteral(" LIMIT %1").arg(selection.m_limit);
    return clause;
}

// The kind letter picks the statement: S for whole records, C for a count, F for chosen fields, P
// for rows with their position, and D for a delete. Whatever else changes the text, such as the
// columns of F, has to be in extraShape as well.
PreparedStatement Table::statement(QChar kind, const Selection& selection, QVariantList* values,
                                   const QString& extraShape, const QList<int>& columns)
{
    // The leading control character keeps these keys apart from the calls that hand prepared() the
    // SQL text itself.
    QString shape = QLatin1Char('\x01') + m_def->name + kind;
    if (!buildWhere(selection, nullptr, values, &shape))
        return {};
    shape += extraShape;
    return m_db->prepared(shape, [&] {
        QString sql;
        switch (kind.unicode()) {
        case 'S':
            sql = m_def->selectAll;
            break;
        case 'C':
            sql = QStringLiteral("SELECT count(*) FROM %1").arg(Sql::quoted(m_def->name));
            break;
        case 'F': {
            QStringList names;
            for (const int column : columns)
                names.append(Sql::quoted(m_def->field(column).name));
            sql = QStringLiteral("SELECT %1 FROM %2")
                      .arg(names.join(QStringLiteral(", ")), Sql::quoted(m_def->name));
            break;
        }
        case 'P': {
            QStringList columns;
            for (const FieldDef& field : m_def->fields)
                columns.append(Sql::quoted(field.name));
            columns.append(Sql::rowPosition());
            sql = QStringLiteral("SELECT %1 FROM %2")
                      .arg(columns.join(QStringLiteral(", ")), Sql::quoted(m_def->name));
            break;
        }
        default:
            sql = QStringLiteral("DELETE FROM %1").arg(Sql::quoted(m_def->name));
            break;
        }
        // The caller already has its values and shape from the first pass, so this pass, made for
        // the text alone, throws its own away.
        QVariantList ignored;
        QString ignoredShape;
        buildWhere(selection, &sql, &ignored, &ignoredShape);
        // Only these two kinds are sorted and limited. count(), images() and removeWhere() use the
        // conditions and leading values of a selection but ignore its sort fields and its limit.
        if (kind == QLatin1Char('S') || kind == QLatin1Char('F'))
            sql += orderClause(selection);
        return sql;
    });
}

bool Table::run(const PreparedStatement& query, const QVariantList& values)
{
    // A null statement means that the selection was refused or that preparing failed. It is
    // counted as a failure here, so callers can pass on the result of statement() without testing
    // it.
    if (!query) {
        m_db->noteFailure();
        return false;
    }
    m_db->noteStatement();
    for (int i = 0; i < values.size(); ++i)
        query->bindValue(i, values.at(i));
    if (!query->exec()) {
        m_db->setLastError(query->lastError());
        m_db->noteFailure();
        return false;
    }
    return true;
}

QList<Record> Table::select(const Selection& selection)
{
    QVariantList values;
    QList<Record> rows;
    const PreparedStatement query =
        statement(QLatin1Char('S'), selection, &values, orderShape(selection));
    // The columns come in the order of the table's fields, which lets each row's buffer be moved
    // into a record without matching names.
    m_db->readRows(query, values, int(m_def->fields.size()), [&](QVector<QVariant>& row) {
        rows.append(Record::fromRead(*m_def, std::move(row)));
    });
    return rows;
}

QList<QVector<QVariant>> Table::fieldValues(const Selection& selection, const QStringList& fields)
{
    QList<QVector<QVariant>> rows;
    QList<int> columns;
    QString shape = orderShape(selection) + QStringLiteral("|f");
    // Values come back in the order the names were given. The column numbers go into the shape in
    // that same order, so the same fields asked for in another order make another statement.
    for (const QString& field : fields) {
        const int index = m_def->fieldIndex(field);
        if (index < 0) {
            m_db->setLastError(QStringLiteral("%1 has no field %2").arg(m_def->fileName, field));
            m_db->noteFailure();
            return rows;
        }
        columns.append(index);
        shape.append(QChar(char16_t(index)));
    }
    QVariantList values;
    const PreparedStatement query = statement(QLatin1Char('F'), selection, &values, shape, columns);
    m_db->readRows(query, values, int(columns.size()),
                   [&](QVector<QVariant>& row) { rows.append(std::move(row)); });
    return rows;
}

std::optional<Record> Table::first(const Selection& selection)
{
    // Works on a copy, so the limit of 1 does not stay behind in the caller's selection.
    Selection one = selection;
    one.limit(1);
    const QList<Record> rows = select(one);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

std::optional<Record> Table::findByRef(const QString& ref)
{
    if (ref.isEmpty())
        return std::nullopt;
    return first(Selection().where(QStringLiteral("REF"), ref));
}

QList<RowImage> Table::images(const Selection& selection)
{
    QVariantList values;
    QList<RowImage> rows;
    const PreparedStatement query = statement(QLatin1Char('P'), selection, &values);
    const int fieldCount = int(m_def->fields.size());
    m_db->readRows(query, values, fieldCount + 1, [&](QVector<QVariant>& read) {
        RowImage row;
        // The row's position is read as one extra column after the fields. With 10 fields it is at
        // index 10, and the resize then drops it so that the values match the fields one to one.
        row.position = read.at(fieldCount).toLongLong();
        read.resize(fieldCount);
        row.values = std::move(read);
        rows.append(std::move(row));
    });
    return rows;
}

std::optional<RowImage> Table::image(const QString& ref)
{
    const QList<RowImage> rows = images(Selection().where(QStringLiteral("REF"), ref));
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

int Table::count(const Selection& selection)
{
    QVariantList values;
    const PreparedStatement query = statement(QLatin1Char('C'), selection, &values);
    // A failed count also returns 0. A caller that must tell it from an empty table has to look at
    // the database's failure count.
    if (!run(query, values) || !query->next())
        return 0;
    const int n = query->value(0).toInt();
    // Only one row was read, so the statement is ended here instead of being left open on its
    // result.
    query->finish();
    return n;
}

// Returns true when the record is refused, with the error already set and counted, so callers just
// leave.
bool Table::refuseOverwideKey(const Record& record)
{
    const QString field = record.overwideKey();
    if (field.isEmpty())
        return false;
    m_db->setLastError(QStringLiteral("%1.%2 holds the key \"%3\", wider than its %4 characters")
                           .arg(m_def->fileName, field, record.text(field))
                           .arg(Schema::kKeyWidth));
    m_db->noteFailure();
    return true;
}

bool Table::insert(const Record& record)
{
    Q_ASSERT(record.table() == m_def);
    // These checks come before anything is sent, so a refused record leaves both the table and the
    // journal as they were.
    if (m_def->keyed && record.ref().isEmpty()) {
        // A key that could not be issued has its own cause; say that one.
        const QString keyFailure = m_db->keyFailure();
        if (keyFailure.isEmpty())
            m_db->setLastError(QStringLiteral("A row of %1 needs a key").arg(m_def->fileName));
        else
            m_db->setLastError(keyFailure, m_db->lastFailure());
        m_db->noteFailure();
        return false;
    }
    if (refuseOverwideKey(record))
        return false;
    for (const FieldDef& field : m_def->fields) {
        if (field.required && record.isEmpty(field.name)) {
            m_db->setLastError(
                QStringLiteral("%1.%2 must not be empty").arg(m_def->fileName, field.name));
            m_db->noteFailure();
            return false;
        }
    }
    const QVariantList values = boundValues(record);
    // Qt's PostgreSQL driver tells no inserted row's place; the server returns it.
    const bool server = onServer(*m_db);
    const PreparedStatement query =
        server ? m_db->prepared(m_def->insertAll + QStringLiteral(" RETURNING rowid"))
               : m_db->prepared(m_def->insertAll);
    if (!run(query, values))
        return false;
    // The journal is told before the statement is finished, because on a server the new row's
    // position has yet to be read from the result. It stays -1 if the server returns no row.
    if (JournalRecorder* journal = m_db->journal()) {
        qint64 position = -1;
        if (!server)
            position = query->lastInsertId().toLongLong();
        else if (query->next())
            position = query->value(0).toLongLong();
        journal->noteInserted(*m_def, record.ref(), {values, position});
    }
    if (server)
        query->finish();
    m_db->noteWrite(*m_def);
    m_db->setDataChanged(true);
    return true;
}

bool Table::update(const Record& record)
{
    Q_ASSERT(record.table() == m_def);
    if (!m_def->keyed || record.ref().isEmpty()) {
        m_db->setLastError(
            QStringLiteral("Only a keyed row of %1 can be updated").arg(m_def->fileName));
        return false;
    }
    if (refuseOverwideKey(record))
        return false;
    // Only the fields set since the row was read are written: a cell rule touches a handful of
    // a rota row's hundred and fifty.
    QString shape = QLatin1Char('\x01') + m_def->name + QLatin1Char('U');
    QVariantList values;
    QVector<int> changed;
    const QVariantList all = boundValues(record);
    for (int i = 0; i < m_def->fields.size(); ++i) {
        if (record.isChanged(i)) {
            shape.append(QChar(char16_t(i)));
            values.append(all.at(i));
            changed.append(i);
        }
    }
    // With nothing changed there is nothing to write, journal or note as a write. The answer is
    // then whether the row exists, in line with an update that finds no row.
    if (values.isEmpty())
        return findByRef(record.ref()).has_value();
    JournalRecorder* journal = m_db->journal();
    // The earlier state has to be read before the UPDATE runs; afterwards the image would show the
    // new values. It is read only when the journal asks for it.
    if (journal && journal->needsBefore(*m_def, record.ref()))
        journal->noteBefore(*m_def, record.ref(), image(record.ref()));
    // The key goes last, matching the placeholder in the WHERE that follows all the assignments.
    values.append(record.ref());
    const PreparedStatement query =
        values.size() == m_def->fields.size() + 1
            ? m_db->prepared(m_def->updateAll)
            : m_db->prepared(shape, [&] {
                  QStringList assignments;
                  // Goes through the fields in the same ascending order as the loop that collected
                  // the values, so each placeholder meets its own value.
                  for (int i = 0; i < m_def->fields.size(); ++i)
                      if (record.isChanged(i))
                          assignments.append(Sql::quoted(m_def->field(i).name) +
                                             QStringLiteral(" = ?"));
                  return QStringLiteral("UPDATE %1 SET %2 WHERE \"REF\" = ?")
                      .arg(Sql::quoted(m_def->name), assignments.join(QStringLiteral(", ")));
              });
    if (!run(query, values))
        return false;
    // An UPDATE that matches no row succeeds in SQL, so the affected count is what shows that the
    // key is not in the table.
    if (query->numRowsAffected() != 1) {
        m_db->setLastError(QStringLiteral("No row %1 in %2").arg(record.ref(), m_def->fileName));
        m_db->noteFailure();
        return false;
    }
    if (journal)
        journal->noteUpdated(*m_def, record.ref(), changed, values);
    m_db->noteWrite(*m_def);
    m_db->setDataChanged(true);
    return true;
}

bool Table::remove(const QString& ref)
{
    if (ref.isEmpty())
        return false;
    // Both no matching row (0) and a failed delete (-1) come back as false.
    return removeWhere(Selection().where(QStringLiteral("REF"), ref)) > 0;
}

// Returns how many rows went, 0 when none matched, or -1 when the statement failed. The rows are
// read beforehand only if there is a journal, so a delete without one costs a single statement.
int Table::removeWhere(const Selection& selection)
{
    JournalRecorder* journal = m_db->journal();
    // The rows go into the journal as they were before they went.
    const QList<RowImage> going = journal ? images(selection) : QList<RowImage>();
    QVariantList values;
    const PreparedStatement query = statement(QLatin1Char('D'), selection, &values);
    if (!run(query, values))
        return -1;
    const int removed = query->numRowsAffected();
    if (journal && removed > 0) {
        const int refIndex = m_def->fieldIndex(QStringLiteral("REF"));
        for (const RowImage& row : going) {
            // In a table without a REF field the index is -1, for which value() gives an empty
            // variant, so the journal gets an empty key.
            const QString ref = row.values.value(refIndex).toString();
            // The earlier image is handed over only if the journal still needs one for this row,
            // but the removal itself is noted for each row.
            if (journal->needsBefore(*m_def, ref))
                journal->noteBefore(*m_def, ref, row);
            journal->noteRemoved(*m_def, ref);
        }
    }
    // A delete that matched nothing does not mark the data as changed.
    if (removed > 0) {
        m_db->noteWrite(*m_def);
        m_db->setDataChanged(true);
    }
    return removed;
}

} // namespace Velstrom
