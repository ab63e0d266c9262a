#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace Velstrom {

enum class FieldType
{
    Text,
    Integer,
    Float,
    Date,
    Memo
};

struct FieldDef
{
    QString name;
    FieldType type = FieldType::Text;
    int width = 0; // characters, text fields only
    bool required = false;
    // A key or a reference to one: as wide as the key counter, and never cut to fit (a key that
    // does not fit is refused, since a cut key names another row or none).
    bool key = false;
};

// A named order of a table: an index over its leading fields, text compared without case.
struct OrderDef
{
    QString name;
    QStringList fields;
    bool unique = false;
};

// Field positions by name, looked up on every access to a field: an open-addressed table under a
// cheap hash of the name's characters, a fraction of the cost of QHash's seeded one.
class FieldPositions
{
public:
    void insert(const QString& name, int position);
    int find(QStringView name) const; // -1 when there is no such name

private:
    struct Slot
    {
        QString name;
        int position = -1;
    };
    static quint32 hashOf(QStringView name);
    qsizetype slotOf(QStringView name) const; // -1 when there is no such name
    void place(Slot slot);

    QList<Slot> m_slots; // a power of two in size, kept at most a quarter full
    int m_count = 0;
};

struct TableDef
{
    QString name;     // SQL table name, e.g. "People"
    QString fileName; // the name the rules use, e.g. "People.DAT"
    QList<FieldDef> fields;
    QList<OrderDef> orders;
    bool keyed = true; // has a unique REF key (every table but REF)

    int fieldIndex(const QString& fieldName) const; // -1 when the table has no such field
    bool hasField(const QString& fieldName) const { return fieldIndex(fieldName) >= 0; }
    const FieldDef& field(int index) const { return fields.at(index); }
    const OrderDef* order(const QString& orderName) const;

    // Field positions, resolved once per table: by the name as declared (how the code spells
    // it), and without regard to case for names that come from elsewhere.
    FieldPositions indexByName;
    FieldPositions indexByLowerName;
    QString selectAll; // "SELECT <every field> FROM <table>"
    QString insertAll; // "INSERT INTO <table> (<every field>) VALUES (?, ...)"
    QString updateAll; // "UPDATE <table> SET <every field> = ? ... WHERE REF = ?"
};

// The storage layout, declared once. Every table and field name used in SQL comes from here.
namespace Schema {

inline constexpr int kLayoutVersion = 1;
// The width of the key counter, and so of every key and reference field.
inline constexpr int kKeyWidth = 10;

const QList<TableDef>& tables();
// Looks a table up by SQL name or file name ("People", "people.dat"); nullptr when unknown.
const TableDef* table(const QString& name);
const TableDef& people();
const TableDef& department();
const TableDef& shifts();
const TableDef& members();
const TableDef& duties();
const TableDef& rotas();
const TableDef& shiftHistory();
const TableDef& yearChart();
const TableDef& standardDays();
const TableDef& rotaNotes();
const TableDef& dutyList();
const TableDef& options();
const TableDef& refCounter();

// The thirteen tables a new database copies from the template, in copying order.
QStringList templateTableOrder();
// The twelve tables checked at every start, in checking order.
QStringList checkedTableOrder();

} // namespace Schema

// Day positions 1..7 of the rota week name their field groups Mon..Sun whatever weekday the
// week starts on: dayField(3, "AM") is "WedAM".
QString dayFieldPrefix(int position);
QString dayField(int position, const QString& suffix);
inline QString dayField(int position, const char* suffix)
{
    return dayField(position, QLatin1String(suffix));
}
// The positions in a rota row (Schema::rotas()) of the day fields every cell of a rota week
// reads, found once per day 1..7; -1 for a day outside the week.
struct RotaDayFields
{
    int am = -1, pm = -1, shiftName = -1, standardDay = -1, bold = -1, colour = -1, duties = -1;
};
const RotaDayFields& rotaDayFields(int position);

} // namespace Velstrom
