#pragma once

#include <QString>

namespace Velstrom {

class Clock;
class OptionsStore;

// The log file LOGFILE.TXT of the database directory. Writing never fails loudly: a log that
// cannot be written must not stop a rota being made.
class Log
{
public:
    static QString fileName(); // "LOGFILE.TXT"

    Log(const OptionsStore* options, const Clock& clock);

    void setFile(const QString& filePath, int sizeLimitKB);
    QString filePath() const { return m_filePath; }
    int sizeLimitKB() const { return m_sizeLimitKB; }

    // Appends "date time,message" when option LOG1 is "T", then trims the file to its limit.
    void write(const QString& message);
    // Drops the oldest lines once the file passes the limit: max(10 x limit, 10) lines go.
    void trim();

private:
    const OptionsStore* m_options;
    const Clock* m_clock;
    QString m_filePath;
    int m_sizeLimitKB = 20;
};

} // namespace Velstrom
