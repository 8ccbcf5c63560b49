// The list's scroll bars painted in bands against the same bars painted by
// their style: the pixels must be the style's for either orientation, any
// position, size and state, and at 200% (run again with QT_SCALE_FACTOR=2).
#include "kvprofilescrollbarpainter_p.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

// Defaults describe a long enabled vertical bar at its start. The rows below fill the fields by
// position and leave out the tail, so {Qt::Vertical, 45, 100, 50} keeps a page step of 20; a new
// field belongs at the end.
struct BarState {
    Qt::Orientation orientation = Qt::Vertical;
    int length = 300;
    int maximum = 1000;
    int value = 0;
    int pageStep = 20;
    bool enabled = true;
    Qt::LayoutDirection direction = Qt::LeftToRight;
};
Q_DECLARE_METATYPE(BarState)

class tst_KvProfileScrollBarPainter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bandsPaintWhatTheStylePaints_data();
    void bandsPaintWhatTheStylePaints();
};

namespace {

// Gives both bars the same state; at shifts them across their length so that they lie side by
// side. The range is set before the value, which would otherwise be clamped to the old maximum.
void setUp(QScrollBar &bar, const BarState &state, int at)
{
    bar.setOrientation(state.orientation);
    bar.setLayoutDirection(state.direction);
    bar.setRange(0, state.maximum);
    bar.setPageStep(state.pageStep);
    bar.setValue(state.value);
    bar.setEnabled(state.enabled);
    // Asked for once the orientation is set, as the hint's thickness side changes with it.
    const QSize hint = bar.sizeHint();
    if (state.orientation == Qt::Vertical)
        bar.setGeometry(at, 20, hint.width(), state.length);
    else
        bar.setGeometry(20, at, state.length, hint.height());
}

} // namespace

void tst_KvProfileScrollBarPainter::bandsPaintWhatTheStylePaints_data()
{
    QTest::addColumn<BarState>("state");
    QTest::newRow("vertical, at the top") << BarState{};
    QTest::newRow("vertical, in the middle") << BarState{Qt::Vertical, 300, 1000, 500};
    QTest::newRow("vertical, at the end") << BarState{Qt::Vertical, 300, 1000, 1000};
    // A page step of 40 over a range of 30 makes the slider 40/70 of its groove, more than half.
    QTest::newRow("vertical, a long slider") << BarState{Qt::Vertical, 420, 30, 10, 40};
    QTest::newRow("vertical, short") << BarState{Qt::Vertical, 45, 100, 50};
    QTest::newRow("vertical, one band and a row") << BarState{Qt::Vertical, 65, 100, 50};
    QTest::newRow("vertical, disabled") << BarState{Qt::Vertical, 300, 1000, 200, 20, false};
    QTest::newRow("horizontal") << BarState{Qt::Horizontal, 400, 1000, 300};
    QTest::newRow("horizontal, right to left")
        << BarState{Qt::Horizontal, 400, 1000, 300, 20, true, Qt::RightToLeft};
}

void tst_KvProfileScrollBarPainter::bandsPaintWhatTheStylePaints()
{
    QFETCH(BarState, state);
    QWidget window;
    window.resize(480, 480);
    QScrollBar reference(&window);
    QScrollBar banded(&window);
    // Away from the pointer, which would light up whatever bar it is over.
    QCursor::setPos(window.mapToGlobal(QPoint(470, 470)));
    setUp(reference, state, 40);
    setUp(banded, state, 100);
    KvProfileScrollBarPainter painter;
    // Only this bar is handed to the painter; the other stays with the style and serves as the
    // measure.
    painter.watch(&banded);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Makes sure a scaled run really is scaled; otherwise it would pass by repeating the plain
    // one.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        QCOMPARE(banded.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());

    const QImage expected = reference.grab().toImage();
    const QImage drawn = banded.grab().toImage();
    // Compared first, so that a difference in size is reported as such.
    QCOMPARE(drawn.size(), expected.size());
    QCOMPARE(drawn, expected);
}

QTEST_MAIN(tst_KvProfileScrollBarPainter)
#include "tst_kvprofilescrollbarpainter.moc"
