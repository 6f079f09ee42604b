#include "app/AuxStream.h"

#include <QBuffer>
#include <QtTest>

// Takes the first calls' bytes, then refuses every write.
class RefusingBuffer : public QBuffer
{
public:
    explicit RefusingBuffer(int calls) : nLeft(calls) { open(QIODevice::WriteOnly); }
    int nCalls = 0;

protected:
    qint64 writeData(const char *data, qint64 len) override
    {
        ++nCalls;
        return nLeft-- > 0 ? QBuffer::writeData(data, len) : -1;
    }

private:
    int nLeft;
};

// Lists must keep the Qt 4 byte layout and survive hostile counts.
class TestAuxStream : public QObject
{
    Q_OBJECT
private slots:
    void stringListBytes()
    {
        QByteArray bytes;
        {
            QDataStream s(&bytes, QIODevice::WriteOnly);
            AuxStream::setup(s);
            AuxStream::writeStringList(s, {QStringLiteral("a")});
        }
        // count 1, then QString "a": byte length 2, UTF-16 big-endian
        QCOMPARE(bytes, QByteArray::fromHex("00000001" "00000002" "0061"));
    }

    void doubleIsEightBytes()
    {
        QByteArray bytes;
        QDataStream s(&bytes, QIODevice::WriteOnly);
        AuxStream::setup(s);
        s << 0.5f;
        QCOMPARE(bytes, QByteArray::fromHex("3fe0000000000000"));
    }

    void hostileCounts_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("expectedSize");
        QTest::addColumn<bool>("ok");
        QTest::newRow("huge count, no data") << QByteArray::fromHex("7fffffff") << 0 << false;
        QTest::newRow("count 3, one element") << QByteArray::fromHex("00000003" "00000002" "0061") << 1 << true;
        QTest::newRow("cut inside element") << QByteArray::fromHex("00000002" "00000002" "0061" "00000004" "00") << 1 << false;
        QTest::newRow("empty") << QByteArray::fromHex("00000000") << 0 << true;
    }
    void hostileCounts()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, expectedSize);
        QFETCH(bool, ok);
        QBuffer buf(&bytes);
        buf.open(QIODevice::ReadOnly);
        QDataStream s(&buf);
        AuxStream::setup(s);
        QList<QString> list;
        AuxStream::readStringList(s, list);
        QCOMPARE(list.size(), expectedSize);
        QCOMPARE(s.status() == QDataStream::Ok, ok);
    }
    // Whatever the sizes of the writes against the block, the target gets
    // the same bytes in the same order, in blocks.
    void blockWriterKeepsTheBytes_data()
    {
        QTest::addColumn<int>("block");
        QTest::addColumn<QList<int>>("writes");
        QTest::addColumn<int>("targetWrites");
        QTest::newRow("all within one block") << 16 << QList<int>{3, 5, 8} << 1;
        QTest::newRow("one byte past the block") << 16 << QList<int>{8, 9} << 2;
        QTest::newRow("a write of exactly a block") << 16 << QList<int>{16, 1} << 2;
        QTest::newRow("a write larger than the block") << 16 << QList<int>{2, 40, 3} << 3;
        QTest::newRow("empty writes between") << 4 << QList<int>{0, 4, 0, 0, 1} << 2;
        QTest::newRow("nothing written") << 4 << QList<int>{} << 0;
    }
    void blockWriterKeepsTheBytes()
    {
        QFETCH(int, block);
        QFETCH(QList<int>, writes);
        QFETCH(int, targetWrites);
        RefusingBuffer target(1000);
        QByteArray expected;
        {
            AuxStream::BlockWriter sink(&target, block);
            QDataStream s(&sink);
            char next = 0;
            for (int n : writes) {
                QByteArray piece;
                for (int i = 0; i < n; ++i)
                    piece.append(next++);
                expected += piece;
                QCOMPARE(s.writeRawData(piece.constData(), n), n);
            }
            QVERIFY(sink.flush());
            QCOMPARE(s.status(), QDataStream::Ok);
        }
        QCOMPARE(target.data(), expected);
        QCOMPARE(target.nCalls, targetWrites);
    }

    // A block the target refuses fails the stream at its next field, and
    // the flush tells it; nothing after it reaches the target.
    void blockWriterReportsARefusedBlock()
    {
        RefusingBuffer target(1);
        AuxStream::BlockWriter sink(&target, 8);
        QDataStream s(&sink);
        s << qint32(1) << qint32(2); // the first block, taken
        s << qint32(3) << qint32(4); // the second block, refused when the third starts
        QCOMPARE(s.status(), QDataStream::Ok);
        s << qint32(5);
        QCOMPARE(s.status(), QDataStream::WriteFailed);
        QVERIFY(!sink.flush());
        QCOMPARE(target.data(), QByteArray::fromHex("0000000100000002"));

        // A refused write larger than a block leaves nothing held: the
        // next field fails all the same.
        RefusingBuffer none(0);
        AuxStream::BlockWriter direct(&none, 8);
        QDataStream u(&direct);
        QCOMPARE(u.writeRawData(QByteArray(16, 'x').constData(), 16), -1);
        u.resetStatus();
        u << qint32(1);
        QCOMPARE(u.status(), QDataStream::WriteFailed);
        QVERIFY(!direct.flush());

        RefusingBuffer atFlush(0);
        AuxStream::BlockWriter held(&atFlush, 64);
        QDataStream t(&held);
        t << qint32(1);
        QCOMPARE(t.status(), QDataStream::Ok);
        QVERIFY(!held.flush());
    }
};

QTEST_GUILESS_MAIN(TestAuxStream)
#include "test_auxstream.moc"
