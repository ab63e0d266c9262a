#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

namespace Velstrom {

class Database;
struct Terms;

// What the configuration window shows: a node per department with its staff, duties, shifts
// and standard days, the <Default> department after them, and the option categories; and,
// for a content node, the department's records of that kind as rows of the list.
class ConfigurationTree
{
    Q_DECLARE_TR_FUNCTIONS(ConfigurationTree)

public:
    enum class Kind
    {
        Department,
        DefaultDepartment,
        NoDepartment,
        Options, // the branch of option categories
        Staff,
        Duties,
        Assignments,
        StandardDays,
        OptionCategory
    };

    struct Node
    {
        Kind kind = Kind::Department;
        QString caption;
        QString department; // the department's name, for department and content nodes
        QString category;   // the option category's code; empty for all options
        QList<Node> children;
    };

    struct Column
    {
        QString caption;
        int width = 0;
    };
    struct Row
    {
        QStringList captions;
        QString ref;
    };

    struct Built
    {
        QList<Node> nodes;
        // The <Default> department was missing and could not be made: the user is told.
        bool defaultMissing = false;
        // The departments could not be read: the tree holds the options branch alone.
        bool unreadable = false;
    };

    // Departments by name (without regard to case) but <Default>; <Default> last when shown;
    // "<No Department Defined>" alone when there is no department at all; the option branch
    // last when shown. A database whose <Default> is missing gets one named "Default".
    static Built build(Database& db, const Terms& terms, bool showDefault, bool showOptions);

    static bool isContent(Kind kind)
    {
        return kind == Kind::Staff || kind == Kind::Duties || kind == Kind::Assignments ||
               kind == Kind::StandardDays;
    }
    static bool isDepartment(Kind kind)
    {
        return kind == Kind::Department || kind == Kind::DefaultDepartment;
    }
    static QString departmentCaption(const QString& name); // "<" name ">"
    static QString noDepartmentCaption(const Terms& terms);

    // The list of a content node; other kinds have none.
    static QList<Column> columns(Kind kind, const Terms& terms);
    static QList<Row> rows(Database& db, Kind kind, const QString& departmentRef);
};

} // namespace Velstrom
