// Row texts drawn from lines shaped once against QPainter::drawText() drawing
// the same text into the same rectangle: the pixels must be the same for
// every script, direction, alignment, font and rectangle a row gives them,
// and a kept line must follow every change that alters what is drawn.
#include "kvprofileshapedlines_p.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QThread>

namespace {

// Everything that decides the pixels of one row text. It is an aggregate that the data rows fill
// by position, so a new member belongs at the end with a default. A row that stops after flags is
// drawn left to right, elided at the right, at ratio 1.
struct Drawing {
    QString text;
    QFont font;
    QRect rect;
    int flags = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    Qt::TextElideMode mode = Qt::ElideRight;
    qreal ratio = 1; // the image's device pixel ratio
};

// The size is 240 by 60 in logical units whatever the ratio: at 1.5 the image holds 360 by 90
// pixels. The ratio must be set before a painter opens on the image, since it is what lets the
// same rectangles serve at 100% and at 200%.
QImage blank(qreal ratio = 1)
{
    QImage image(QSize(240, 60) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// Both ways of drawing go through here, so a difference in the pixels can come just from the text
// drawing and not from the painter's state.
void prepare(QPainter &painter, const Drawing &d)
{
    painter.setFont(d.font);
    painter.setLayoutDirection(d.direction);
    painter.setPen(Qt::black);
}

// What a row painted before: elided with the font's metrics, then drawText().
QImage byDrawText(const Drawing &d)
{
    QImage image = blank(d.ratio);
    QPainter painter(&image);
    prepare(painter, d);
    // The text is cut with the same font, mode and width that byKeptLine() hands to line(); a
    // different width here would compare two different texts.
    const QString elided = QFontMetrics(painter.font()).elidedText(d.text, d.mode, d.rect.width());
    painter.drawText(d.rect, d.flags, elided);
    return image;
}

QImage byKeptLine(const Drawing &d)
{
    QImage image = blank(d.ratio);
    QPainter painter(&image);
    prepare(painter, d);
    // The line returned by line() is a temporary that lives until the end of this statement, so it
    // outlasts draw(). The flags go to draw() alone: the line does not depend on the alignment,
    // which is applied when it is placed in the rectangle.
    KvProfileShapedLines::draw(&painter, d.rect, d.flags,
                               *KvProfileShapedLines::line(&painter, d.text, d.rect.width(), d.mode));
    return image;
}

// Starts from the application's font, so that the family is the same in the rows and just size and
// weight vary.
QFont sized(int pointSize, QFont::Weight weight = QFont::Normal)
{
    QFont font = QApplication::font();
    font.setPointSize(pointSize);
    font.setWeight(weight);
    return font;
}

// Setting a pixel size replaces the point size, which then reads -1. These rows therefore cover
// fonts whose height does not come from points.
QFont pixelSized(int pixels)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    return font;
}

// Walks the device pixels of the first image, so both must have the same size; they do when
// blank() made them with the same ratio. Each comparison adds 0 or 1, and a result of 0 means
// identical pictures.
int differingPixels(const QImage &a, const QImage &b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

} // namespace

// addColumn() and QFETCH pass a Drawing through Qt's meta-type system. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Drawing)

class tst_KvProfileShapedLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsWhatDrawTextDraws_data();
    void drawsWhatDrawTextDraws();
    void aKeptLineFollowsWhatChangesTheDrawing();
    void linesAreKeptBoundedAndOnlyOnTheGuiThread();
};

void tst_KvProfileShapedLines::drawsWhatDrawTextDraws_data()
{
    QTest::addColumn<Drawing>("drawing");
    const QRect half(10, 5, 200, 20);
    const int leftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
    const QString latin = QStringLiteral("MP4 H.264 Video (1080p)");
    const QString arabic = QStringLiteral("فيديو عالي الدقة MP4");
    const QString hebrew = QStringLiteral("וידאו HD 720p");
    const QString longName = QStringLiteral("Portable Media Player (Wide) with a very long description of its settings");

    QTest::newRow("latin, left, middle") << Drawing{latin, sized(10), half, leftMiddle};
    QTest::newRow("latin bold, right, middle") << Drawing{latin, sized(10, QFont::Bold), half, Qt::AlignRight | Qt::AlignVCenter};
    QTest::newRow("latin, centred, top") << Drawing{latin, sized(9), half, Qt::AlignHCenter | Qt::AlignTop};
    QTest::newRow("latin, left, bottom") << Drawing{latin, sized(12), half, Qt::AlignLeft | Qt::AlignBottom};
    // AlignLeading has the same value as AlignLeft, and a right-to-left painter mirrors it to the
    // right edge. The next row adds AlignAbsolute, which turns the mirroring off, so the same text
    // must stay at the left.
    QTest::newRow("leading in a right-to-left painter") << Drawing{latin, sized(10), half, int(Qt::AlignLeading | Qt::AlignVCenter), Qt::RightToLeft};
    QTest::newRow("absolute left in a right-to-left painter") << Drawing{latin, sized(10), half, int(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter), Qt::RightToLeft};
    QTest::newRow("arabic, automatic direction") << Drawing{arabic, sized(10, QFont::Bold), half, leftMiddle, Qt::LayoutDirectionAuto};
    QTest::newRow("arabic, right, automatic") << Drawing{arabic, sized(10), half, Qt::AlignRight | Qt::AlignVCenter, Qt::LayoutDirectionAuto};
    QTest::newRow("hebrew mixed, right-to-left") << Drawing{hebrew, sized(11), half, leftMiddle, Qt::RightToLeft};
    QTest::newRow("cjk and emoji") << Drawing{QStringLiteral("高清视频 🎬 MP4"), sized(10), half, leftMiddle, Qt::LayoutDirectionAuto};
    QTest::newRow("elided at the right") << Drawing{longName, sized(10, QFont::Bold), QRect(5, 5, 120, 20), leftMiddle};
    QTest::newRow("elided in the middle") << Drawing{longName, sized(10), QRect(5, 5, 120, 20), leftMiddle, Qt::LeftToRight, Qt::ElideMiddle};
    QTest::newRow("elided, right-to-left text") << Drawing{arabic + arabic + arabic, sized(10), QRect(5, 5, 90, 20), leftMiddle, Qt::LayoutDirectionAuto};
    // A 26 pixel font in a rectangle 12 pixels high: drawText() cuts off what sticks out unless
    // TextDontClip is given, as the next row does. The pair checks both that the clip is applied
    // and that it is left out.
    QTest::newRow("taller than its rectangle: clipped") << Drawing{latin, pixelSized(26), QRect(10, 20, 200, 12), leftMiddle};
    QTest::newRow("taller, not clipped") << Drawing{latin, pixelSized(26), QRect(10, 20, 200, 12), leftMiddle | Qt::TextDontClip};
    QTest::newRow("pixel-sized, odd height") << Drawing{latin, pixelSized(11), QRect(3, 4, 180, 17), leftMiddle};
    QTest::newRow("a line break in the text") << Drawing{QStringLiteral("First\nSecond"), sized(8), QRect(10, 5, 200, 40), leftMiddle};
    QTest::newRow("more lines than the row holds")
        << Drawing{QStringLiteral("One\nTwo\nThree\nFour"), sized(9), QRect(10, 15, 200, 20), leftMiddle};
    QTest::newRow("more lines than the row holds, at the bottom, not clipped")
        << Drawing{QStringLiteral("One\nTwo\nThree"), sized(9), QRect(10, 30, 200, 14), int(Qt::AlignRight | Qt::AlignBottom | Qt::TextDontClip)};
    // 25000 characters in 5000 lines, nearly all of them far outside a rectangle 20 pixels high.
    // With the middle alignment the lines that show are those around the middle of the block, not
    // the first ones.
    QTest::newRow("thousands of lines")
        << Drawing{QStringLiteral("Line\n").repeated(5000), sized(9), QRect(10, 15, 200, 20), leftMiddle};
    QTest::newRow("spaces at both ends") << Drawing{QStringLiteral("  HD  "), sized(10), half, Qt::AlignRight | Qt::AlignVCenter};
    QTest::newRow("empty") << Drawing{QString(), sized(10), half, leftMiddle};
    QTest::newRow("at 200%") << Drawing{latin, sized(10, QFont::Bold), half, leftMiddle, Qt::LeftToRight, Qt::ElideRight, 2};
    // At 1.5 the height of 21 becomes 31.5 device pixels, so an edge of the rectangle falls inside
    // a pixel and rounding must agree with drawText() too.
    QTest::newRow("at 150%, arabic, elided")
        << Drawing{arabic + arabic + arabic, sized(10), QRect(5, 5, 90, 21), leftMiddle, Qt::LayoutDirectionAuto, Qt::ElideRight, 1.5};
}

void tst_KvProfileShapedLines::drawsWhatDrawTextDraws()
{
    QFETCH(Drawing, drawing);
    const QImage expected = byDrawText(drawing);
    // Once shaped and once from the kept line: both must match.
    for (int pass = 0; pass < 2; ++pass) {
        // Nothing clears the kept lines between data rows, so the first pass may already meet a
        // line of an earlier row. The two right-to-left Latin rows, for example, ask line() for
        // the same thing and differ in their flags alone.
        const QImage drawn = byKeptLine(drawing);
        QCOMPARE(differingPixels(drawn, expected), 0);
    }
}

void tst_KvProfileShapedLines::aKeptLineFollowsWhatChangesTheDrawing()
{
    // Starts with nothing kept, so that what earlier tests asked for plays no part in the
    // comparisons below.
    KvProfileShapedLines::clear();
    QImage image = blank();
    QPainter painter(&image);
    painter.setFont(sized(10));
    const QString name = QStringLiteral("Tablet (Full HD) in the hall");
    // This pointer is held to the end of the test. While it is held no new line can take the same
    // address, which gives the comparisons by pointer below their meaning.
    const auto first = KvProfileShapedLines::line(&painter, name, 200, Qt::ElideRight);
    QCOMPARE(KvProfileShapedLines::line(&painter, name, 200, Qt::ElideRight), first);

    // Each of these draws differently, so each gets a line of its own.
    const auto narrower = KvProfileShapedLines::line(&painter, name, 60, Qt::ElideRight);
    QVERIFY(narrower != first);
    // At 200 the name of 28 characters fits whole; at 60 it is elided, and the line's text is what
    // is left after eliding. Eliding at the left then keeps another part of the name.
    QVERIFY(narrower->text.size() < name.size());
    QVERIFY(KvProfileShapedLines::line(&painter, name, 60, Qt::ElideLeft)->text != narrower->text);
    const Qt::LayoutDirection direction = painter.layoutDirection();
    painter.setLayoutDirection(Qt::RightToLeft);
    QVERIFY(KvProfileShapedLines::line(&painter, name, 200, Qt::ElideRight) != first);
    // The direction goes back before the font changes, so the next difference is due to the weight
    // alone.
    painter.setLayoutDirection(direction);
    painter.setFont(sized(10, QFont::Bold));
    const auto bold = KvProfileShapedLines::line(&painter, name, 200, Qt::ElideRight);
    QVERIFY(bold != first);
    QCOMPARE(bold->layout.font().weight(), QFont::Bold);
    // A newly built font equal to the first one must find the first line again: the match goes by
    // the font's value, and the lines asked for in between must not have pushed it out.
    painter.setFont(sized(10));
    QVERIFY(KvProfileShapedLines::line(&painter, name + QLatin1Char('!'), 200, Qt::ElideRight) != first);
    QCOMPARE(KvProfileShapedLines::line(&painter, name, 200, Qt::ElideRight), first);

    // A line held by a painting row outlives its place in the cache.
    KvProfileShapedLines::clear();
    QCOMPARE(KvProfileShapedLines::keptLines(), 0);
    QCOMPARE(first->text, name);
    QVERIFY(first->layout.lineCount() == 1);
}

void tst_KvProfileShapedLines::linesAreKeptBoundedAndOnlyOnTheGuiThread()
{
    KvProfileShapedLines::clear();
    QImage image = blank();
    {
        QPainter painter(&image);
        painter.setFont(sized(10));
        // The texts run from "Profile 0" to "Profile 4999", all different, so keeping every one
        // would give 5000 lines. The check below wants fewer than that, yet more than none.
        for (int i = 0; i < 5000; ++i)
            KvProfileShapedLines::line(&painter, QStringLiteral("Profile %1").arg(i), 200, Qt::ElideRight);
    }
    const int kept = KvProfileShapedLines::keptLines();
    QVERIFY2(kept > 0 && kept < 5000, qPrintable(QString::number(kept)));

    // A row painted into an image on another thread is drawn as well, and keeps nothing.
    KvProfileShapedLines::clear();
    const Drawing d{QStringLiteral("HD MKV 1080p"), sized(10), QRect(10, 5, 200, 20), Qt::AlignLeft | Qt::AlignVCenter};
    QImage elsewhere;
    // The lambda writes elsewhere and reads d by reference. Both are locals of this test, so
    // wait() must have returned before elsewhere is read or the test ends.
    std::unique_ptr<QThread> thread(QThread::create([&] { elsewhere = byKeptLine(d); }));
    thread->start();
    QVERIFY(thread->wait(10000));
    QCOMPARE(KvProfileShapedLines::keptLines(), 0);
    QCOMPARE(differingPixels(elsewhere, byDrawText(d)), 0);
}

QTEST_MAIN(tst_KvProfileShapedLines)
#include "tst_kvprofileshapedlines.moc"
