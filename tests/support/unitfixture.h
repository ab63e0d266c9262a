#pragma once

#include "rotafixture.h"

#include <QHash>
#include <QPair>
#include <QStringList>

#include <memory>

namespace Velstrom::Testing {

using Fields = QList<QPair<QString, QString>>;

// A small department "Unit" of four (Ann, Ben, Cat, Dan Test) with the duties Early and Late
// and the standard day Holiday, beside the sample ward; its week of Monday 1 March 2027 is open
// with everybody on it. Small enough that a test sees every allocation it causes.
class UnitFixture
{
public:
    explicit UnitFixture(const QDate& week = QDate(2027, 3, 1));

    AppContext& app() { return m_fixture.app(); }
    RotaWeek& week() { return *m_week; }
    RecordingPrompter& prompter() { return m_fixture.prompter(); }
    const QString& departmentRef() const { return m_ref; }
    QString person(const QString& firstName) const { return m_people.value(firstName); }
    QString early() const { return m_early; }
    QString late() const { return m_late; }
    QString holiday() const { return m_holiday; }

    // A row of the table in the unit, written straight, bypassing the rules.
    QString insert(const TableDef& table, const Fields& fields);
    void addMembers(const QString& assignmentRef, const QStringList& firstNames);
    // The person's row of the open week.
    Record row(const QString& firstName);
    // Who holds the assignment in the open week, by first name.
    QStringList holders(const QString& assignmentRef);
    // The assignment held in an earlier week, as if allocated then.
    void held(const QString& assignmentRef, const QString& firstName, int weeksBack);

private:
    RotaFixture m_fixture;
    QString m_ref;
    QHash<QString, QString> m_people;
    QString m_early, m_late, m_holiday;
    std::unique_ptr<RotaWeek> m_week;
};

} // namespace Velstrom::Testing
