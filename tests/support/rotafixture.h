#pragma once

#include "app/appcontext.h"
#include "rota/rotaweek.h"
#include "testengine.h"

#include <QHash>
#include <QTemporaryDir>

#include <memory>

namespace Velstrom::Testing {

// The sample ward in a fresh database, with its week of Monday 1 March 2027 open. Keys of the
// sample rows are found by their names in the sample files ("p_priya", "d_early", "s_early").
class RotaFixture
{
public:
    explicit RotaFixture(const QDate& week = QDate(2027, 3, 1));

    AppContext& app() { return *m_app; }
    RotaWeek& week() { return *m_week; }
    RecordingPrompter& prompter() { return m_prompter; }
    QString key(const QString& name) const;

    void setOption(const QString& id, const QString& value);
    // Adds the staff and returns the keys of the people on the week.
    void addStaff();
    Record row(const QString& personName);
    QString cell(const QString& personName, int position, const QString& suffix);
    // Writes fields straight into a person's row, bypassing the rules.
    void setCells(const QString& personName, const QList<QPair<QString, QString>>& fields);

private:
    QTemporaryDir m_dir;
    ServerDatabase m_server; // goes after the program's connection to it
    RecordingPrompter m_prompter{Prompter::Answer::Yes};
    FixedClock m_clock{QDateTime(QDate(2027, 3, 3), QTime(9, 0))};
    std::unique_ptr<AppContext> m_app;
    std::unique_ptr<RotaWeek> m_week;
    QHash<QString, QString> m_keys;
};

} // namespace Velstrom::Testing
