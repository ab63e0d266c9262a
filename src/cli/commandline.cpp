/*
 * Sorts the words into positional words, values and flags in one pass, and lists the names a
 * command does not know.
 */
#include "commandline.h"

namespace Velstrom::Cli {

CommandLine::CommandLine(const QStringList& arguments, const QSet<QString>& valueOptions)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& word = arguments.at(i);
        if (!word.startsWith(QLatin1String("--")) || word == QLatin1String("--")) {
            m_positional.append(word);
            continue;
        }
        QString name = word.mid(2);
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        // The first equals sign splits the word: "--to=A=B" gives "to" the value "A=B". This form
        // needs no entry in valueOptions.
        if (equals >= 0) {
            m_values.insert(name.left(equals), name.mid(equals + 1));
            continue;
        }
        if (valueOptions.contains(name)) {
            if (i + 1 >= arguments.size()) {
                m_error = QStringLiteral("--%1 needs a value").arg(name);
                return;
            }
            // Takes the next word whatever it looks like: "--to --yes" makes "--yes" the value.
            m_values.insert(name, arguments.at(++i));
        } else {
            m_flags.insert(name);
        }
    }
}

QStringList CommandLine::unknown(const QSet<QString>& known) const
{
    QStringList names;
    for (auto it = m_values.begin(); it != m_values.end(); ++it)
        if (!known.contains(it.key()))
            names.append(QStringLiteral("--") + it.key());
    for (const QString& name : m_flags)
        if (!known.contains(name))
            names.append(QStringLiteral("--") + name);
    // Hash order can differ between runs; sorting keeps the message the same.
    names.sort();
    return names;
}

} // namespace Velstrom::Cli
