// The codec id fields of the host records, as every reader of the library sees them.
#include "kvhostcodecfield.h"
#include "kvprofileitem.h"

#include "ciinput.h"
#include "cooutput.h"

#include <QtTest>

#include <cstring>

class TestKvHostCodecField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the raw field bytes and the text expected from them. The 32 'v' row fills the
    // field completely, so read() has to stop at the field's size.
    void readStopsAtTheNulOrTheFieldEnd_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // The explicit length 15 keeps the bytes after the embedded NUL, which a plain C string
        // would cut off.
        QTest::newRow("terminated") << QByteArray("libx264\0garbage", 15) << QStringLiteral("libx264");
        QTest::newRow("empty") << QByteArray(32, '\0') << QString();
        QTest::newRow("no terminator") << QByteArray(32, 'v') << QString(32, QLatin1Char('v'));
        QTest::newRow("local 8-bit text") << QStringLiteral("h264-\u00e9").toLocal8Bit() << QStringLiteral("h264-\u00e9");
    }
    void readStopsAtTheNulOrTheFieldEnd()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        char field[32];
        std::memset(field, 0, sizeof field);
        // Rows shorter than the field leave zeros behind them from the memset, and longer ones
        // would be cut at 32 bytes.
        std::memcpy(field, bytes.constData(), size_t(qMin(bytes.size(), 32)));
        QCOMPARE(KvHostCodecField::read(field), text);
    }

    void writeFitsWholeCharactersBesideTheNul_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::newRow("short") << QStringLiteral("aac") << QStringLiteral("aac");
        QTest::newRow("31 bytes") << QString(31, QLatin1Char('x')) << QString(31, QLatin1Char('x'));
        // 40 characters are cut to 31, which leaves the last byte for the NUL.
        QTest::newRow("too long") << QString(40, QLatin1Char('x')) << QString(31, QLatin1Char('x'));
        // 30 bytes, then a character whose local form takes more than the one byte left.
        const QString wide = QString(30, QLatin1Char('x')) + QStringLiteral("\u00e9");
        // The expectation depends on the locale: with UTF-8 the text takes 32 bytes and the last
        // character is dropped whole, with Latin-1 it takes 31 and fits.
        QTest::newRow("a character that does not fit whole")
            << wide << (wide.toLocal8Bit().size() <= 31 ? wide : QString(30, QLatin1Char('x')));
    }
    void writeFitsWholeCharactersBesideTheNul()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        char field[32];
        // Filling with 'z' first shows that write() clears the whole tail and not just one byte
        // after the text.
        std::memset(field, 'z', sizeof field);
        KvHostCodecField::write(field, text);
        QCOMPARE(field[31], '\0');
        QCOMPARE(KvHostCodecField::read(field), stored);
        const size_t used = std::strlen(field);
        for (size_t i = used; i < sizeof field; ++i)
            QCOMPARE(field[i], '\0');
    }

    // What a host writes, the profile reads back unchanged.
    void aProfileAdjustedByTheRecordsHoldsWhatTheHostWrote()
    {
        CIInput input;
        COOutput output;
        // The records are plain C structs, so fields the test does not set must be zeroed before
        // the profile reads them.
        std::memset(&input, 0, sizeof input);
        std::memset(&output, 0, sizeof output);
        const QString video = QStringLiteral("mpeg4-\u00e9");
        KvHostCodecField::write(output.videoCodec, video);
        KvHostCodecField::write(output.audioCodec, QStringLiteral("libmp3lame"));
        KvProfileItem profile;
        profile.adjustByOutput(&input, &output);
        QCOMPARE(profile.video_codec_name, video);
        QCOMPARE(profile.audio_codec_name, QStringLiteral("libmp3lame"));
    }
};

QTEST_MAIN(TestKvHostCodecField)
#include "tst_kvhostcodecfield.moc"
