// The transfer-file layout: what is written byte for byte, how values with line breaks come back,
// and how the reader copes with files other programs or people made.
#include "data/transferfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace Velstrom;

class TransferFileTest : public QObject
{
    Q_OBJECT

private slots:
    void plainFileIsTheLayoutByteForByte();
    void valuesReadBackUnchanged_data();
    void valuesReadBackUnchanged();
    void readsFilesOthersMade();
    void refusesOversizedFile();
};

void TransferFileTest::plainFileIsTheLayoutByteForByte()
{
    TransferFile file;
    file.setValue(u"Records"_s, u"Record1"_s, u"17"_s);
    file.setValue(u"17"_s, u"ShiftName"_s, u"Early"_s);
    file.setValue(u"17"_s, u"Notes"_s, u"C:\\new\\rota = ok"_s);
    file.setValue(u"Records"_s, u"Record2"_s, u"18"_s);
    QCOMPARE(file.toBytes(), QByteArray("[Records]\r\nRecord1=17\r\nRecord2=18\r\n"
                                        "[17]\r\nShiftName=Early\r\nNotes=C:\\new\\rota = ok\r\n"));
}

void TransferFileTest::valuesReadBackUnchanged_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("line feeds") << "Bring keys\nand badge\n";
    QTest::newRow("carriage return line feed") << "Line one\r\nLine two";
    QTest::newRow("lone carriage return") << "a\rb";
    QTest::newRow("backslashes beside a break") << "C:\\new\\n\nnext \\r line\\";
    QTest::newRow("only a break") << "\n";
    QTest::newRow("leading and trailing blanks") << "  padded = value  ";
    QTest::newRow("brackets and equals") << "[Records]\nRecord1=99";
}

void TransferFileTest::valuesReadBackUnchanged()
{
    QFETCH(QString, value);
    TransferFile file;
    file.setValue(u"Records"_s, u"Record1"_s, u"5"_s);
    file.setValue(u"5"_s, u"Notes"_s, value);
    file.setValue(u"5"_s, u"Address1"_s, u"C:\\new"_s);
    const TransferFile back = TransferFile::parse(file.toBytes());
    QCOMPARE(back.value(u"5"_s, u"Notes"_s), value);
    QCOMPARE(back.value(u"5"_s, u"Address1"_s), QStringLiteral("C:\\new"));
    QCOMPARE(back.value(u"records"_s, u"RECORD1"_s), QStringLiteral("5"));
}

void TransferFileTest::readsFilesOthersMade()
{
    const QByteArray bytes = "\xEF\xBB\xBF"
                             "orphan=before any section\n"
                             "; a comment\n"
                             "[records]\r\n"
                             "  Record1 =12\r\n"
                             "junk line without equals\n"
                             "Record1=second line of the same key\n"
                             "[12]\n"
                             "Notes=C:\\new\n"
                             "[RECORDS]\n"
                             "Record2=13\n"
                             "[unclosed\n";
    const TransferFile file = TransferFile::parse(bytes);
    QCOMPARE(file.sections().size(), 2);
    const TransferFile::Section* records = file.section(u"Records"_s);
    QVERIFY(records);
    // The first line of a key counts; a second [Records] is not read.
    QCOMPARE(records->value(u"record1"_s), QStringLiteral("12"));
    QCOMPARE(records->entries.size(), 2);
    QVERIFY(!records->contains(u"Record2"_s));
    // Without the escape section a backslash is an ordinary character.
    QCOMPARE(file.value(u"12"_s, u"Notes"_s), QStringLiteral("C:\\new"));
    // What was written twice is read once and reported, so that no import takes it as whole.
    QCOMPARE(file.problems(), (QStringList{u"line 6 gives Record1 of [records] a second time"_s,
                                           u"line 9 opens the section [RECORDS] a second time"_s}));
}

void TransferFileTest::refusesOversizedFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"huge.vls"_s);
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("[Records]\r\nRecord1=1\r\n[1]\r\nNotes=");
    // A 100 MB value; the sparse tail costs no disk.
    QVERIFY(out.resize(100 * 1024 * 1024));
    out.close();
    TransferFile file;
    QCOMPARE(file.read(path), TransferFile::ReadStatus::TooLarge);
    QCOMPARE(file.read(dir.filePath(u"absent.vls"_s)), TransferFile::ReadStatus::Missing);
}

QTEST_GUILESS_MAIN(TransferFileTest)
#include "tst_transferfile.moc"
