#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Velstrom::Cli {

// The words of one command line: positional words in order, "--name value" options and
// "--flag" switches. Which names take a value is fixed up front so a value is never taken for
// a positional word.
class CommandLine
{
public:
    CommandLine(const QStringList& arguments, const QSet<QString>& valueOptions);

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    const QStringList& positional() const { return m_positional; }
    QString positional(int index) const { return m_positional.value(index); }
    bool has(const QString& name) const
    {
        return m_values.contains(name) || m_flags.contains(name);
    }
    QString value(const QString& name) const { return m_values.value(name); }
    bool flag(const QString& name) const { return m_flags.contains(name); }
    // Names given that the command does not know.
    QStringList unknown(const QSet<QString>& known) const;

private:
    QStringList m_positional;
    QHash<QString, QString> m_values;
    QSet<QString> m_flags;
    QString m_error;
};

} // namespace Velstrom::Cli
