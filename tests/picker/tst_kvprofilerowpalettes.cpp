// Rows under four palettes (Fusion's own, a dark one, high-contrast black and
// white) and in both layout directions, judged from the painted pixels: texts
// reach 4.5:1 against their row, the 3D badge, the more arrow and the focused
// list's current row 3:1, and every part of a row sits mirrored right to left.
#include "pickerfixture.h"

#include "hxautoscrolllistview.h"
#include "kvprofilebox.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofileitemdelegate.h"
#include "kvprofilemodel.h"
#include "kvprofileview.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Relative luminance of an sRGB colour, 0 for black and 1 for white. The alpha byte plays no part,
// so callers must pass colours as they end up painted, not translucent ones.
double luminance(QRgb rgb)
{
    // Undoes the sRGB curve for one channel: below the threshold it is a straight line, above it a
    // power, so mid grey 128 comes out near 0.22 and not 0.5.
    const auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// Contrast ratio from 1 (same luminance) to 21 (black on white: 1.05 / 0.05). The lighter colour
// is put on top by qMax, so the order of the arguments does not matter.
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

/// The strongest contrast of any pixel within area against behind.
double strongest(const QImage &image, const QRect &area, QRgb behind)
{
    // 1.0 is the lowest possible contrast, so an area that is empty or wholly outside the image
    // yields 1.0 and fails the caller's threshold. Taking the maximum judges a text by the solid
    // core of its strokes, not by its blended edges.
    double best = 1.0;
    // Clipping keeps pixel() within the image when a text is measured wider than the row has room
    // for.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            best = qMax(best, contrast(image.pixel(x, y), behind));
    return best;
}

QPalette fusionPalette()
{
    // The factory hands over a new style that the caller owns. standardPalette() returns a value,
    // so the palette outlives the style destroyed here.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion ? fusion->standardPalette() : QPalette();
}

// Builds a palette with the same colours for the active and the inactive group, so a list without
// focus gets no paler highlight from the palette itself. The disabled group is left as the
// constructor derives it.
QPalette makePalette(QRgb window, QRgb base, QRgb text, QRgb highlight, QRgb highlightedText)
{
    QPalette palette(QColor::fromRgb(text), QColor::fromRgb(window));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, QColor::fromRgb(window));
        palette.setColor(group, QPalette::Button, QColor::fromRgb(window));
        palette.setColor(group, QPalette::Base, QColor::fromRgb(base));
        // Alternate rows get the plain base, which lets the tests compare a row's background with
        // one colour.
        palette.setColor(group, QPalette::AlternateBase, QColor::fromRgb(base));
        palette.setColor(group, QPalette::Text, QColor::fromRgb(text));
        palette.setColor(group, QPalette::WindowText, QColor::fromRgb(text));
        palette.setColor(group, QPalette::ButtonText, QColor::fromRgb(text));
        palette.setColor(group, QPalette::Highlight, QColor::fromRgb(highlight));
        palette.setColor(group, QPalette::HighlightedText, QColor::fromRgb(highlightedText));
    }
    return palette;
}

void addPalettes()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("Fusion") << fusionPalette();
    // Each made palette has a highlight its own highlighted text reads on: black on 5294e2 gives
    // about 6.7:1, black on 1aebff about 14:1 and white on 37006e about 15:1. A selected row below
    // 4.5:1 therefore owes it to the drawing.
    QTest::newRow("dark") << makePalette(0xff2d2d2d, 0xff1e1e1e, 0xffeeeeee, 0xff5294e2, 0xff000000);
    QTest::newRow("high contrast black") << makePalette(0xff000000, 0xff000000, 0xffffffff, 0xff1aebff, 0xff000000);
    QTest::newRow("high contrast white") << makePalette(0xffffffff, 0xffffffff, 0xff000000, 0xff37006e, 0xffffffff);
}

// One fixed family and size for painting and for measuring: the tests work out where a text lies
// from metrics of this font, so it has to be the font the option carries.
QFont rowFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    return font;
}

QFont boldFont()
{
    QFont font = rowFont();
    font.setWeight(QFont::Bold);
    return font;
}

// A style option filled by hand the way a view would do it. The row starts at 0,0, so row
// coordinates and image coordinates are the same.
QStyleOptionViewItem rowOption(const QPalette &palette, int width, int height, bool selected,
                               Qt::LayoutDirection direction = Qt::LeftToRight)
{
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, width, height);
    option.palette = palette;
    option.font = rowFont();
    // The metrics are a field of their own and do not follow the font, so both are set together.
    option.fontMetrics = QFontMetrics(option.font);
    option.textElideMode = Qt::ElideRight;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    // State_Active goes with the checks, which read their expected colours from the palette's
    // active group.
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    if (selected)
        option.state |= QStyle::State_Selected;
    option.direction = direction;
    return option;
}

/// One row as a list draws it: the base first, then the delegate.
QImage paintRow(const KvProfileItemDelegate &delegate, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Filling it with the base also gives blended glyph edges
    // the background they would have in a list.
    image.fill(option.palette.color(QPalette::Active, QPalette::Base));
    QPainter painter(&image);
    painter.setFont(option.font);
    painter.setPen(option.palette.color(QPalette::Active, QPalette::WindowText));
    delegate.paint(&painter, option, index);
    // The painter is ended before the image is handed out, so nothing is painting on it any more
    // when the caller reads its pixels.
    painter.end();
    return image;
}

// Asks with a default option, so the height does not take the row font into account; it is what
// the delegate gives for this index.
int rowHeight(const KvProfileItemDelegate &delegate, const QModelIndex &index)
{
    return delegate.sizeHint(QStyleOptionViewItem(), index).height();
}

/// area seen from the other side of a row width pixels wide.
QRect mirroredIn(int width, const QRect &area)
{
    // right() is the last column inside the rect, hence the -1: in a row of 360, columns 0 to 23
    // become 336 to 359. Mirroring twice gives the area back.
    return QRect(width - 1 - area.right(), area.top(), area.width(), area.height());
}

// Compares the four edges one by one, so a part that kept its place but changed its size fails
// too. With slack 0 the rects must be equal.
bool near(const QRect &a, const QRect &b, int slack)
{
    return qAbs(a.left() - b.left()) <= slack && qAbs(a.right() - b.right()) <= slack
        && qAbs(a.top() - b.top()) <= slack && qAbs(a.bottom() - b.bottom()) <= slack;
}

QString describe(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class tst_KvProfileRowPalettes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void rowTextsReadWellOnEveryRow_data();
    void rowTextsReadWellOnEveryRow();
    void badgeAndMoreArrowStandOutFromTheirRow_data();
    void badgeAndMoreArrowStandOutFromTheirRow();
    void focusedListShowsItsCurrentRowTheOtherItsSelectionPale_data();
    void focusedListShowsItsCurrentRowTheOtherItsSelectionPale();
    void rowPartsAreMirroredRightToLeft();
    void closedBoxIsMirroredRightToLeft_data();
    void closedBoxIsMirroredRightToLeft();

private:
    // The palette the application started with, taken once before the first test and put back
    // after every one.
    QPalette m_applicationPalette;
};

void tst_KvProfileRowPalettes::initTestCase()
{
    m_applicationPalette = QApplication::palette();
}

void tst_KvProfileRowPalettes::cleanup()
{
    // Runs after each data row, also when a check failed halfway. The palette and direction are
    // restored before the QVERIFY, since a failing QVERIFY leaves the function at once and would
    // skip them for the next test.
    QApplication::setPalette(m_applicationPalette);
    QApplication::setLayoutDirection(Qt::LeftToRight);
    // A window left open would take part in the focus and palette changes of the tests that
    // follow.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void tst_KvProfileRowPalettes::rowTextsReadWellOnEveryRow_data()
{
    addPalettes();
}

// Paints a group row and a profile row for both states and measures each text against the colour
// found in the row, not against the palette, so whatever the style makes of the selection is
// counted.
void tst_KvProfileRowPalettes::rowTextsReadWellOnEveryRow()
{
    QFETCH(QPalette, palette);
    PickerCatalogue catalogue;
    KvProfileItemDelegate delegate;
    delegate.setModel(catalogue.model());
    const KvProfileGroup *video = catalogue.group(10);
    const QModelIndex group = catalogue.groupIndex(10);
    const QModelIndex profile = catalogue.index(10, 102);
    for (bool selected : {false, true}) {
        const QByteArray state = selected ? "selected" : "normal";
        const QStyleOptionViewItem groupOption = rowOption(palette, 360, rowHeight(delegate, group), selected);
        const QImage groupRow = paintRow(delegate, groupOption, group);
        // Sampled 4 pixels right of the icon and one row down: the texts are looked for from 10
        // pixels right of it, so this spot shows the bare row.
        const QRgb behind = groupRow.pixel(video->icon().width() + 4, 1);
        if (selected)
            QVERIFY2(QColor(behind) != palette.color(QPalette::Active, QPalette::Base), "the selection is drawn");
        else
            QCOMPARE(QColor(behind), palette.color(QPalette::Active, QPalette::Base));
        // Texts keep the palette's colour for their state.
        const QColor ink = palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text);
        const int left0 = video->icon().width() + 10;
        // Asks for at least one pixel in exactly the palette's colour. Edges are blended with the
        // background, but the inside of a bold stroke keeps the pure colour.
        QVERIFY2(!inkBox(groupRow, [&ink](QRgb p) { return QColor(p) == ink; },
                         QRect(left0, 0, 200, groupRow.height())).isNull(), "the name is in the palette's text colour");
        const int left = video->icon().width() + 10;
        // The name is measured in bold, the weight it is expected in; the row font would give a
        // narrower rect and cut off its end.
        const QRect name(left, 0, QFontMetrics(boldFont()).horizontalAdvance(video->name()), groupRow.height());
        const double groupText = strongest(groupRow, name, behind);
        QVERIFY2(groupText >= 4.5, qPrintable(QStringLiteral("%1 group name %2:1").arg(QString::fromLatin1(state)).arg(groupText)));

        const QStyleOptionViewItem profileOption = rowOption(palette, 360, rowHeight(delegate, profile), selected);
        const QImage profileRow = paintRow(delegate, profileOption, profile);
        const int textLeft = catalogue.profile(102)->iconLarge().width() + 10;
        // Splits the row into name above and description below, leaving out the middle line: at a
        // height of 48 mid is 23, so upper covers rows 0 to 22 and lower rows 24 to 47.
        const int mid = (profileRow.height() - 1) / 2;
        const QRect upper(textLeft, 0, 200, mid);
        const QRect lower(textLeft, mid + 1, 200, profileRow.height() - mid - 1);
        // behind was sampled in the group row of the same state; both kinds of row are taken to
        // have the same background.
        const double nameText = strongest(profileRow, upper, behind);
        const double descriptionText = strongest(profileRow, lower, behind);
        QVERIFY2(nameText >= 4.5, qPrintable(QStringLiteral("%1 profile name %2:1").arg(QString::fromLatin1(state)).arg(nameText)));
        QVERIFY2(descriptionText >= 4.5,
                 qPrintable(QStringLiteral("%1 description %2:1").arg(QString::fromLatin1(state)).arg(descriptionText)));
    }
}

void tst_KvProfileRowPalettes::badgeAndMoreArrowStandOutFromTheirRow_data()
{
    addPalettes();
}

void tst_KvProfileRowPalettes::badgeAndMoreArrowStandOutFromTheirRow()
{
    QFETCH(QPalette, palette);
    PickerCatalogue catalogue;
    // The shipped grey arrow, and the badge in the catalogue's own red.
    catalogue.model()->setMoreIcon(qEnvironmentVariable("KVPROFILE_SOURCE_DIR") + QStringLiteral("/data/icons/group_more.png"));
    const QSize more = catalogue.model()->moreIcon().size();
    // Without a picture the arrow's rect below would be empty and measure 1.0; stopping here names
    // the real cause instead of a poor contrast.
    QVERIFY(!more.isEmpty());
    KvProfileGroup *threeD = catalogue.group(11);
    // A short name leaves the middle of the 360 pixel row free, which is where the background is
    // sampled below.
    threeD->setNativeName(QStringLiteral("3D"));
    KvProfileItemDelegate delegate;
    delegate.setModel(catalogue.model());
    const QModelIndex index = catalogue.groupIndex(11);
    for (bool selected : {false, true}) {
        const QByteArray state = selected ? "selected" : "normal";
        const QStyleOptionViewItem option = rowOption(palette, 360, rowHeight(delegate, index), selected);
        const QImage row = paintRow(delegate, option, index);
        const int left = threeD->icon().width() + 10;
        const QRgb behind = row.pixel(row.width() / 2, 1);
        QFont small = boldFont();
        // The badge is looked for in the bold font two points smaller, 8 instead of 10, right
        // behind the end of the name. Its text starts with a space, so the measured width includes
        // the gap.
        small.setPointSize(small.pointSize() - 2);
        const int badgeLeft = left + QFontMetrics(boldFont()).horizontalAdvance(threeD->name());
        const QRect badge(badgeLeft, 0, QFontMetrics(small).horizontalAdvance(QStringLiteral(" New")) + 1, row.height());
        const double badgeContrast = strongest(row, badge, behind);
        QVERIFY2(badgeContrast >= 3.0, qPrintable(QStringLiteral("%1 badge %2:1").arg(QString::fromLatin1(state)).arg(badgeContrast)));

        // One column is left free at the right edge: an arrow 8 pixels wide would be searched in
        // columns 351 to 358 of 0 to 359.
        const QRect arrow(row.width() - 1 - more.width(), 0, more.width(), row.height());
        const double arrowContrast = strongest(row, arrow, behind);
        QVERIFY2(arrowContrast >= 3.0, qPrintable(QStringLiteral("%1 arrow %2:1").arg(QString::fromLatin1(state)).arg(arrowContrast)));
    }
}

void tst_KvProfileRowPalettes::focusedListShowsItsCurrentRowTheOtherItsSelectionPale_data()
{
    addPalettes();
}

void tst_KvProfileRowPalettes::focusedListShowsItsCurrentRowTheOtherItsSelectionPale()
{
    QFETCH(QPalette, palette);
    // Set before the view is made, so that the view and its lists start out with it. cleanup()
    // puts the old one back.
    QApplication::setPalette(palette);
    PickerCatalogue catalogue;
    // Declared after the catalogue and so destroyed before it, also when a check below returns
    // early: the view goes while its model still exists.
    std::unique_ptr<KvProfileView> view(new KvProfileView);
    view->setModel(catalogue.model());
    view->resize(520, 420);
    view->show();
    view->activateWindow();
    // The right list can only have the focus in an active window, and the whole comparison of the
    // two lists rests on that focus.
    QVERIFY(QTest::qWaitForWindowActive(view.get()));
    // Opened on "MP4 Video (MPEG-4)": its group current on the left, the profile on the right, with the focus.
    view->prepareForPopup(catalogue.index(10, 102));
    auto *groups = view->findChild<HxAutoScrollListView *>(QStringLiteral("lstGroup"));
    auto *profiles = view->findChild<HxAutoScrollListView *>(QStringLiteral("lstItem"));
    QVERIFY(groups && profiles);
    // The focus may arrive with a later event, so this waits for it instead of checking once.
    QTRY_VERIFY(profiles->hasFocus());
    // Current and selected are separate things in a selection model. Both are checked in both
    // lists, since the pixels below are read at the current index but judged as a selection.
    QVERIFY(groups->selectionModel()->isSelected(groups->currentIndex()));
    QVERIFY(profiles->selectionModel()->isSelected(profiles->currentIndex()));

    const QRgb base = palette.color(QPalette::Active, QPalette::Base).rgb();
    const QRgb highlight = palette.color(QPalette::Active, QPalette::Highlight).rgb();

    // visualRect() speaks in viewport coordinates, so it is the viewport that is grabbed and not
    // the list with its frame.
    const QImage right = profiles->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRect current = profiles->visualRect(profiles->currentIndex());
    QVERIFY(!current.isEmpty());
    // Both samples lie in the same column, 20 pixels from the right edge and away from the texts:
    // one row down is the focus frame, four rows down the fill inside it.
    const QRgb fill = right.pixel(current.right() - 20, current.top() + 4);
    const QRgb frame = right.pixel(current.right() - 20, current.top() + 1);
    QVERIFY2(contrast(fill, palette.color(QPalette::Active, QPalette::HighlightedText).rgb()) >= 4.5,
             "the highlighted text reads on the current row");
    // Allows the row a slightly adjusted highlight. The same 1.5 is the least distance asked of
    // the other list's selection below, so one colour cannot pass both checks.
    QVERIFY2(contrast(fill, highlight) < 1.5, "the current row is drawn in the palette's highlight");
    QVERIFY2(contrast(fill, base) >= 3.0, qPrintable(QString::number(contrast(fill, base))));
    QVERIFY2(contrast(frame, fill) >= 3.0,
             qPrintable(QStringLiteral("focus frame %1:1 on the current row").arg(contrast(frame, fill))));

    const QImage left = groups->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRect selected = groups->visualRect(groups->currentIndex());
    // Taken at half the row's height, clear of any frame along its top and bottom.
    const QRgb pale = left.pixel(selected.right() - 20, selected.top() + selected.height() / 2);
    QVERIFY2(QColor(pale) != QColor(highlight), "the list without focus shows the focused list's highlight");
    QVERIFY2(contrast(pale, highlight) >= 1.5,
             qPrintable(QStringLiteral("inactive selection %1:1 from the highlight").arg(contrast(pale, highlight))));
    QVERIFY2(QColor(pale) != QColor(base), "the selection of the list without focus is invisible");
    // Its name still reads well on the pale band.
    const int textLeft = catalogue.group(10)->icon().width() + 10;
    // The first 60 pixels of the name are enough, as one well drawn stroke decides the result.
    const double name = strongest(left, QRect(textLeft, selected.top(), 60, selected.height()), pale);
    QVERIFY2(name >= 4.5, qPrintable(QStringLiteral("group name %1:1 on the inactive selection").arg(name)));
    view.reset();
}

// Paints the same rows in both directions, finds each part by its colour and expects its bounding
// box mirrored within the row's width.
void tst_KvProfileRowPalettes::rowPartsAreMirroredRightToLeft()
{
    // Unselected rows: the style draws a selected row's icon in its selected look.
    const bool selected = false;
    PickerCatalogue catalogue;
    // An arrow whose halves differ, to see it turned round as well as moved.
    const QString arrowPath = catalogue.iconPath(QStringLiteral("two_tone_more.png"));
    // The left four columns keep the arrow's colour and the right four become dark blue. Were the
    // picture moved but not turned, the dark half would end up on the wrong side.
    QImage arrowPicture(8, 12, QImage::Format_ARGB32);
    arrowPicture.fill(PickerColors::More);
    for (int y = 0; y < 12; ++y)
        for (int x = 4; x < 8; ++x)
            arrowPicture.setPixel(x, y, qRgb(0, 0, 128));
    QVERIFY(arrowPicture.save(arrowPath));
    catalogue.model()->setMoreIcon(arrowPath);
    KvProfileItemDelegate delegate;
    delegate.setModel(catalogue.model());
    const QPalette palette = fusionPalette();
    const int width = 360;

    // The left to right image is first and the right to left one second; both have the same size,
    // so one mirroring fits both.
    const auto both = [&](const QModelIndex &index) {
        const int height = rowHeight(delegate, index);
        return std::make_pair(paintRow(delegate, rowOption(palette, width, height, selected, Qt::LeftToRight), index),
                              paintRow(delegate, rowOption(palette, width, height, selected, Qt::RightToLeft), index));
    };
    // Text is close to the ink, far from the background and nearly grey. The last condition keeps
    // coloured parts out: dark blue 0,0,128 is only about 1.3:1 from black ink but has 128 between
    // red and blue. selected is a constant, so the lambda needs no capture for it.
    const auto isText = [&palette](QRgb p) {
        const QColor ink = palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text);
        const QColor behind = palette.color(QPalette::Active, selected ? QPalette::Highlight : QPalette::Base);
        return contrast(p, ink.rgb()) < 2.0 && contrast(p, behind.rgb()) > 2.0 && qAbs(qRed(p) - qBlue(p)) < 60;
    };
    // within is given in left to right coordinates and mirrored for the other image; a null rect
    // searches the whole row. A failing check returns from this lambda alone, so the remaining
    // parts are still examined.
    const auto check = [&](const char *what, const QImage &ltr, const QImage &rtl,
                           const std::function<bool(QRgb)> &ink, int slack, const QRect &within = QRect()) {
        const QRect a = inkBox(ltr, ink, within);
        const QRect b = inkBox(rtl, ink, within.isNull() ? QRect() : mirroredIn(width, within));
        QVERIFY2(!a.isNull(), what);
        QVERIFY2(near(b, mirroredIn(width, a), slack),
                 qPrintable(QStringLiteral("%1: %2 right to left, %3 left to right").arg(QLatin1String(what), describe(b), describe(a))));
    };

    // A 3D group: icon, name, badge and the more arrow.
    catalogue.group(11)->setIcon(catalogue.iconPath(QStringLiteral("group.png")));
    catalogue.group(11)->setNativeName(QStringLiteral("3D Video"));
    const auto group = both(catalogue.groupIndex(11));
    // Pictures must land on the exact pixel. Texts and the badge get a slack of 2, because their
    // blended edges can fall differently at another position.
    check("group icon", group.first, group.second, exactly(PickerColors::GroupIcon), 0);
    check("arrow", group.first, group.second, exactly(PickerColors::More), 0);
    check("badge", group.first, group.second, [](QRgb p) { return qRed(p) > 150 && qGreen(p) < 110 && qBlue(p) < 110; }, 2);
    // Only the half with the name is searched, so that nothing at the arrow's end of the row can
    // widen the box.
    check("group name", group.first, group.second, isText, 2, QRect(0, 0, width / 2, group.first.height()));
    // The arrow points the other way: its dark half is on the outer side in both directions.
    const QRect ltrArrow = inkBox(group.first, exactly(QColor(0, 0, 128)));
    const QRect rtlArrow = inkBox(group.second, exactly(QColor(0, 0, 128)));
    // The dark half has to be the exact mirror image, and the next check wants it left of the
    // arrow's other half, which moving alone would not achieve.
    QCOMPARE(rtlArrow, mirroredIn(width, ltrArrow));
    QVERIFY(rtlArrow.left() < inkBox(group.second, exactly(PickerColors::More)).left());

    // A profile with both hardware marks: its large icon, name, description and the marks.
    const auto profile = both(catalogue.index(11, 214));
    const int mid = (profile.first.height() - 1) / 2;
    check("large icon", profile.first, profile.second, exactly(PickerColors::ProfileIconLarge), 0);
    check("CUDA mark", profile.first, profile.second, exactly(PickerColors::Cuda), 0);
    check("ATI mark", profile.first, profile.second, exactly(PickerColors::Ati), 0);
    // The name is searched down to and including the middle line and the description from the line
    // after it, so the two boxes cannot mix.
    check("profile name", profile.first, profile.second, isText, 2, QRect(0, 0, width, mid + 1));
    check("description", profile.first, profile.second, isText, 2, QRect(0, mid + 1, width, profile.first.height()));
    // Nothing drawn over the icons: texts stay clear of the icon's side.
    const QRect icon = inkBox(profile.second, exactly(PickerColors::ProfileIconLarge));
    const QRect texts = inkBox(profile.second, isText);
    QVERIFY2(texts.right() < icon.left(), qPrintable(describe(texts) + describe(icon)));
}

void tst_KvProfileRowPalettes::closedBoxIsMirroredRightToLeft_data()
{
    // The mode travels as an int, the form it is handed to setShowMode() in. The icon's colour
    // tells the two pictures apart, so drawing the wrong size fails as well.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QColor>("icon");
    QTest::newRow("icon and name") << int(KvProfileBox::Show_IconAndName) << PickerColors::ProfileIcon;
    QTest::newRow("large icon") << int(KvProfileBox::Show_LargeIcon) << PickerColors::ProfileIconLarge;
}

void tst_KvProfileRowPalettes::closedBoxIsMirroredRightToLeft()
{
    QFETCH(int, mode);
    QFETCH(QColor, icon);
    PickerCatalogue catalogue;
    QRect boxes[2];
    QRect arrows[2];
    int i = 0;
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        // A fresh box for each direction, gone at the end of the pass, so nothing laid out for one
        // direction is carried into the other.
        KvProfileBox box;
        box.setLayoutDirection(direction);
        box.setShowMode(mode);
        box.setProfileModel(catalogue.model(), catalogue.index(10, 101));
        box.resize(300, 48);
        // grab() renders the box without it being shown, so no window has to be waited for.
        const QImage image = box.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        boxes[i] = inkBox(image, exactly(icon));
        QStyleOptionComboBox option;
        // initFrom() copies the box's layout direction into the option. Without it the style would
        // report the arrow's place for left to right both times.
        option.initFrom(&box);
        option.rect = box.rect();
        arrows[i] = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &box);
        QVERIFY2(!boxes[i].isNull(), "the profile's icon is drawn");
        // Being mirrored is not enough: in either direction the icon must also stay clear of the
        // drop-down arrow.
        QVERIFY2(!boxes[i].intersects(arrows[i]), qPrintable(describe(boxes[i]) + describe(arrows[i])));
        ++i;
    }
    QVERIFY2(near(boxes[1], mirroredIn(300, boxes[0]), 1),
             qPrintable(QStringLiteral("%1 right to left, %2 left to right").arg(describe(boxes[1]), describe(boxes[0]))));
}

QTEST_MAIN(tst_KvProfileRowPalettes)
#include "tst_kvprofilerowpalettes.moc"
