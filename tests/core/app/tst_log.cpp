// The log: one "date time,message" line per call when LOG1 is "T", trimmed by whole lines once
// per run when it passes the size limit of LOG2.
#include "app/clock.h"
#include "app/log.h"
#include "data/optionsstore.h"
#include "testdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace Velstrom;
using Velstrom::Testing::TestDatabase;

namespace {

// Writes through Log into a temporary folder and reads the file back to check its format, its on
// and off switch and its trimming. A Log needs setFile before it writes anything; the number given
// there is the limit in KB, and 0 means no limit. Trimming happens at most once for each Log
// object, so a second object on the same path stands for the next run or another running copy. The
// fixed clock gives the lines a known length, on which the expected line counts rest.
QStringList linesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class LogTest : public QObject
{
    Q_OBJECT

private slots:
    void lineFormat_data();
    void lineFormat();
    void switchedOffWritesNothing();
    void trimDropsTheOldestLines_data();
    void trimDropsTheOldestLines();
    void unwritableLogIsIgnored();
    void trimsOncePerRun();
    void linesAreBuiltOnlyWhenOn();
    void keepsWritingAfterAnotherCopyTrims();
};

void LogTest::lineFormat_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("line");
    // The date is written day first with a two-digit year, so 7 March 2009 becomes 07/03/09.
    QTest::newRow("afternoon") << QDateTime(QDate(2009, 3, 7), QTime(14, 5, 9))
                               << "07/03/09 14:05:09,Allocated";
    QTest::newRow("midnight leaves the time out")
        << QDateTime(QDate(2009, 3, 7), QTime(0, 0)) << "07/03/09,Allocated";
}

void LogTest::lineFormat()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, line);
    TestDatabase t;
    OptionsStore options(t.db(), QString());
    FixedClock clock(now);
    Log log(&options, clock);
    log.setFile(QDir(t.directory()).filePath(Log::fileName()), 20);
    log.write(QStringLiteral("Allocated"));
    QCOMPARE(linesOf(log.filePath()), QStringList{line});
}

void LogTest::switchedOffWritesNothing()
{
    TestDatabase t;
    // Set before the first write: the file must not even be created, not just stay empty.
    t.setOption(QStringLiteral("LOG1"), QStringLiteral("F"));
    OptionsStore options(t.db(), QString());
    FixedClock clock(QDateTime(QDate(2009, 3, 7), QTime(12, 0)));
    Log log(&options, clock);
    log.setFile(QDir(t.directory()).filePath(Log::fileName()), 20);
    log.write(QStringLiteral("x"));
    QVERIFY(!QFile::exists(log.filePath()));
    Log noFile(&options, clock);
    noFile.write(QStringLiteral("x")); // no log file name yet: nothing happens
}

void LogTest::trimDropsTheOldestLines_data()
{
    QTest::addColumn<int>("limitKB");
    QTest::addColumn<int>("linesWritten");
    QTest::addColumn<int>("firstLineKept");
    // 98-byte lines: the 209th passes 20 KB and drops the first 200.
    QTest::newRow("default limit") << 20 << 210 << 201;
    QTest::newRow("no limit") << 0 << 300 << 1;
    // Ten lines are 980 bytes; the 11th makes 1078, over 1024, and the first ten go.
    QTest::newRow("tiny limit drops ten") << 1 << 11 << 11;
}

void LogTest::trimDropsTheOldestLines()
{
    QFETCH(int, limitKB);
    QFETCH(int, linesWritten);
    QFETCH(int, firstLineKept);
    TestDatabase t;
    OptionsStore options(t.db(), QString());
    FixedClock clock(QDateTime(QDate(2009, 3, 7), QTime(14, 5, 9)));
    Log log(&options, clock);
    log.setFile(QDir(t.directory()).filePath(Log::fileName()), limitKB);
    // The date, time and comma take 18 bytes, the number and its space 6, the padding 73 and the
    // line end 1, which makes 98.
    const QString padding(73, QLatin1Char('.'));
    for (int i = 1; i <= linesWritten; ++i)
        log.write(QStringLiteral("%1 %2")
                      .arg(i, 5, 10, QLatin1Char('0'))
                      .arg(padding)); // 98 bytes a line
    const QStringList lines = linesOf(log.filePath());
    QVERIFY(!lines.isEmpty());
    QVERIFY2(
        lines.first().contains(QStringLiteral(",%1 ").arg(firstLineKept, 5, 10, QLatin1Char('0'))),
        qPrintable(lines.first()));
    QVERIFY(
        lines.last().contains(QStringLiteral(",%1 ").arg(linesWritten, 5, 10, QLatin1Char('0'))));
    // No file with the extra ending .111 may remain beside the log after trimming.
    QVERIFY(!QFile::exists(log.filePath() + QStringLiteral(".111")));
}

void LogTest::unwritableLogIsIgnored()
{
    FixedClock clock(QDateTime(QDate(2009, 3, 7), QTime(14, 5, 9)));
    // Works without an options store as well: the write has to return quietly although the folder
    // does not exist.
    Log log(nullptr, clock);
    log.setFile(QStringLiteral("/nonexistent/dir/LOGFILE.TXT"), 20);
    log.write(QStringLiteral("lost quietly"));
    QVERIFY(!QFile::exists(log.filePath()));
}

namespace {

// The number is padded to five digits, so each line has the same length and the byte sums in the
// tests hold.
QString numbered(int i)
{
    return QStringLiteral("%1 %2")
        .arg(i, 5, 10, QLatin1Char('0'))
        .arg(QString(73, QLatin1Char('.')));
}

} // namespace

void LogTest::trimsOncePerRun()
{
    TestDatabase t;
    OptionsStore options(t.db(), QString());
    FixedClock clock(QDateTime(QDate(2009, 3, 7), QTime(14, 5, 9)));
    const QString path = QDir(t.directory()).filePath(Log::fileName());
    {
        // The block ends this run; the one trim it was allowed is used up by the 11th line.
        Log run(&options, clock);
        run.setFile(path, 1);
        for (int i = 1; i <= 30; ++i)
            run.write(numbered(i)); // 98 bytes a line
        // The 11th line passed 1 KB and the first ten went; later lines stay for this run.
        const QStringList lines = linesOf(path);
        QCOMPARE(lines.size(), 20);
        QVERIFY(lines.first().contains(QStringLiteral(",00011 ")));
    }
    Log nextRun(&options, clock);
    nextRun.setFile(path, 1);
    nextRun.write(numbered(31));
    // The next run's first line brings the file back within its limit, ten lines at a time.
    QVERIFY(QFileInfo(path).size() <= 1024);
    const QStringList lines = linesOf(path);
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.last().contains(QStringLiteral(",00031 ")));
}

// writeBuilt takes a function and calls it only when the log is on, so callers pay nothing for
// costly texts while it is off.
void LogTest::linesAreBuiltOnlyWhenOn()
{
    TestDatabase t;
    OptionsStore options(t.db(), QString());
    FixedClock clock(QDateTime(QDate(2009, 3, 7), QTime(12, 0)));
    Log log(&options, clock);
    log.setFile(QDir(t.directory()).filePath(Log::fileName()), 20);
    int built = 0;
    auto line = [&built] {
        ++built;
        return QStringLiteral("built");
    };
    log.writeBuilt(line);
    QCOMPARE(built, 1);
    // Changed while the Log already exists: the switch has to take effect at once, without a new
    // Log or a new store.
    t.setOption(QStringLiteral("LOG1"), QStringLiteral("F"));
    QVERIFY(!log.isOn());
    log.writeBuilt(line);
    QCOMPARE(built, 1);
    QCOMPARE(linesOf(log.filePath()).size(), 1);
}

void LogTest::keepsWritingAfterAnotherCopyTrims()
{
    TestDatabase t;
    OptionsStore options(t.db(), QString());
    FixedClock clock(QDateTime(QDate(2009, 3, 7), QTime(14, 5, 9)));
    const QString path = QDir(t.directory()).filePath(Log::fileName());
    Log first(&options, clock);
    // Without a limit this copy does not trim, so the file is replaced only by the other one.
    first.setFile(path, 0);
    first.write(QStringLiteral("first copy"));
    Log second(&options, clock);
    second.setFile(path, 1);
    // The line already there is 29 bytes. Ten more lines make 1009, and the 11th makes 1107, which
    // is over 1024.
    for (int i = 1; i <= 11; ++i)
        second.write(numbered(i)); // passes 1 KB: the file is trimmed and replaced
    // The line must land in the file now found at the path; written to the replaced file it would
    // be missing below.
    first.write(QStringLiteral("first copy again"));
    const QStringList lines = linesOf(path);
    QVERIFY(!lines.isEmpty());
    QVERIFY(lines.last().endsWith(QStringLiteral(",first copy again")));
}

QTEST_GUILESS_MAIN(LogTest)
#include "tst_log.moc"
