#pragma once

#include <QFile>
#include <QString>

namespace Velstrom {

class Clock;
class OptionsStore;

// The log file LOGFILE.TXT of the database directory. Writing never fails loudly: a log that
// cannot be written must not stop a rota being made. The file stays open between lines, and is
// trimmed at most once per run of the program: the first time it is found past its limit.
class Log
{
public:
    static QString fileName(); // "LOGFILE.TXT"

    Log(const OptionsStore* options, const Clock& clock);

    void setFile(const QString& filePath, int sizeLimitKB);
    QString filePath() const { return m_filePath; }
    int sizeLimitKB() const { return m_sizeLimitKB; }

    // Whether a line written now would be kept: option LOG1 is "T" and there is a file. Callers
    // whose lines cost something to build (a name looked up) ask first.
    bool isOn() const;
    // Appends "date time,message" when the log is on.
    void write(const QString& message);
    // Appends the line `build` makes, building it only when the log is on.
    template <typename Build> void writeBuilt(Build&& build)
    {
        if (isOn())
            write(build());
    }
    // Drops the oldest lines while the file is past the limit, max(10 x limit, 10) lines at a
    // time, so that it is back within its limit.
    void trim();

private:
    bool openFile();

    const OptionsStore* m_options;
    const Clock* m_clock;
    QString m_filePath;
    int m_sizeLimitKB = 20;
    QFile m_file;
    qint64 m_size = 0;
    bool m_trimmedThisRun = false;
};

} // namespace Velstrom
