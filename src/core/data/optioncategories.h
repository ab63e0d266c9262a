#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <optional>

namespace Velstrom {

class OptionsStore;
struct Terms;

// One option as the options pages show it: its caption, its kind of control and its value.
struct OptionRow
{
    QString ref;
    QString id;
    QString category;
    int displayOrder = 0;
    QString type; // "S" a text of at most width characters, "C" a check box ("T" or "F")
    QString property;
    QString value;
    int width = 20;
};

// The categories of the options table as the configuration tree offers them, and the rows of
// one category (or of all) for the options pages and the command line.
class OptionCategories
{
    Q_DECLARE_TR_FUNCTIONS(OptionCategories)

public:
    struct Category
    {
        QString caption; // in the configured words
        QString code;    // empty for all options
    };

    // In the order the tree shows them: rota, year planner, print rota, print year planner,
    // export rota, terminology, all.
    static QList<Category> categories(const Terms& terms);
    // The category of a tree caption (compared without regard to case); nothing for a caption
    // that names none.
    static std::optional<QString> codeForCaption(const QString& caption, const Terms& terms);

    // The rows of the category (every row for an empty code) by category, display order and
    // caption, from the options table in use (the standalone one when it is there).
    static QList<OptionRow> rows(OptionsStore& options, const QString& code);
    // A value the user changed on a page, with the value the page read when it opened.
    struct Change
    {
        QString ref;
        QString read;
        QString value;
    };
    // Stores the changed values by the rows' keys in one transaction, so what another copy of
    // the program stored in the other rows meanwhile stays. A value equal to the stored one is
    // not written, a key without a row is passed over. A row whose stored value is no longer the
    // one read is still given the user's value, and is listed in changedMeanwhile with the value
    // found in `read`. False when the storage failed (nothing is written then).
    static bool storeValues(OptionsStore& options, const QList<Change>& changes,
                            int* written = nullptr, QList<Change>* changedMeanwhile = nullptr);

    static QString noOptionsMessage(); // "No options found for this category."
};

} // namespace Velstrom
