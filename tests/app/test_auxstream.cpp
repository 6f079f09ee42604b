#include "app/AuxStream.h"

#include <QBuffer>
#include <QtTest>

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
};

QTEST_GUILESS_MAIN(TestAuxStream)
#include "test_auxstream.moc"
