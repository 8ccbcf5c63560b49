#include "hxresourcemgr.h"
#include "hxscrollbutton.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <numeric>

namespace {

const QColor ArrowColour(200, 0, 0);
const QColor BackColour(255, 255, 255);

// Each image row's count of pixels in exactly the given colour.
QList<int> rowCounts(const QImage &image, const QColor &colour)
{
    QList<int> counts;
    for (int y = 0; y < image.height(); ++y) {
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y).rgb() == colour.rgb() ? 1 : 0;
        counts.append(n);
    }
    return counts;
}

QList<int> columnCounts(const QImage &image, const QColor &colour)
{
    QList<int> counts;
    for (int x = 0; x < image.width(); ++x) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            n += image.pixelColor(x, y).rgb() == colour.rgb() ? 1 : 0;
        counts.append(n);
    }
    return counts;
}

int total(const QList<int> &counts)
{
    return std::accumulate(counts.cbegin(), counts.cend(), 0);
}

// Widest line of the arrow lies after (true) or before (false) its narrowest line.
bool widensForward(const QList<int> &counts)
{
    int first = -1;
    int last = -1;
    for (int i = 0; i < counts.size(); ++i) {
        if (counts.at(i) > 0) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return counts.at(last) > counts.at(first);
}

void paintColours(QWidget &button)
{
    QPalette pal = button.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::ButtonText, ArrowColour);
        pal.setColor(group, QPalette::Button, BackColour);
    }
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, ArrowColour);
    pal.setColor(QPalette::Disabled, QPalette::Button, BackColour);
    button.setPalette(pal);
}

} // namespace

class TestHxScrollButton : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void paintsArrowInTextColour_data();
    void paintsArrowInTextColour();
    void disabledButtonGreysTheArrow();
    void noArrowPaintsOnlyTheBackground();
    void clickEmitsClicked();
    void sizeHintIsSixteenPixelsHighTimesZoom();
};

void TestHxScrollButton::cleanup()
{
    HxResourceMgr::setZoomDPI(1.0);
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestHxScrollButton::paintsArrowInTextColour_data()
{
    QTest::addColumn<Qt::ArrowType>("direction");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("widensForward");

    // "Forward" is down the rows or right along the columns.
    QTest::newRow("up") << Qt::UpArrow << true << true;
    QTest::newRow("down") << Qt::DownArrow << true << false;
    QTest::newRow("left") << Qt::LeftArrow << false << true;
    QTest::newRow("right") << Qt::RightArrow << false << false;
}

void TestHxScrollButton::paintsArrowInTextColour()
{
    QFETCH(Qt::ArrowType, direction);
    QFETCH(bool, vertical);
    QFETCH(bool, widensForward);

    HxScrollButton button;
    QCOMPARE(button.arrowDirection(), Qt::UpArrow);
    paintColours(button);
    button.setArrowDirection(direction);
    QCOMPARE(button.arrowDirection(), direction);
    button.resize(48, 24);

    const QImage image = button.grab().toImage();
    const QList<int> rowsOfArrow = rowCounts(image, ArrowColour);
    QVERIFY2(total(rowsOfArrow) >= 20, "too few arrow-coloured pixels");
    // The arrow stays inside the button; the corners show the flat background.
    QCOMPARE(image.pixelColor(0, 0).rgb(), BackColour.rgb());
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1).rgb(), BackColour.rgb());

    const QList<int> lines = vertical ? rowsOfArrow : columnCounts(image, ArrowColour);
    QCOMPARE(::widensForward(lines), widensForward);
}

void TestHxScrollButton::disabledButtonGreysTheArrow()
{
    HxScrollButton button;
    paintColours(button); // same text colour in both states: the button must still grey it
    button.resize(48, 24);
    button.setEnabled(false);

    const QImage image = button.grab().toImage();
    QCOMPARE(total(rowCounts(image, ArrowColour)), 0);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += image.pixelColor(x, y).rgb() != BackColour.rgb() ? 1 : 0;
    QVERIFY(drawn >= 20);

    button.setEnabled(true);
    QVERIFY(total(rowCounts(button.grab().toImage(), ArrowColour)) >= 20);
}

void TestHxScrollButton::noArrowPaintsOnlyTheBackground()
{
    HxScrollButton button;
    paintColours(button);
    button.resize(48, 24);
    button.setArrowDirection(Qt::NoArrow);
    const QImage image = button.grab().toImage();
    QCOMPARE(total(rowCounts(image, BackColour)), image.width() * image.height());
}

void TestHxScrollButton::clickEmitsClicked()
{
    HxScrollButton button;
    button.resize(48, 24);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QVERIFY(clicked.isValid());

    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);

    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

void TestHxScrollButton::sizeHintIsSixteenPixelsHighTimesZoom()
{
    HxScrollButton button;
    QCOMPARE(button.sizeHint().height(), 16);
    QVERIFY(button.sizeHint().width() >= 16);
    HxResourceMgr::setZoomDPI(1.5);
    QCOMPARE(button.sizeHint().height(), 24);
    HxResourceMgr::setZoomDPI(1.99);
    QCOMPARE(button.sizeHint().height(), 31); // truncated, not rounded
}

QTEST_MAIN(TestHxScrollButton)
#include "tst_hxscrollbutton.moc"
