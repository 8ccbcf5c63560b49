// Row painting: heights at any zoom, where the icons, marks, badge and texts land.
#include "pickerfixture.h"

#include "hxresourcemgr.h"
#include "kvprofileallgroup.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofileitemdelegate.h"
#include "kvprofileitemmodel.h"
#include "kvprofilemodel.h"

#include <QApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStyleOptionViewItem>
#include <QTest>

// Paints single rows through the delegate into an off-screen image and measures where ink of a
// given colour lands. Icons and marks are found by exact colour, while names and the badge are
// found by looser ink tests, since text edges are blended. Expected positions are computed from
// the same fonts and sizes that the options pass to the delegate. The zoom is shared static state:
// tests that vary it set it before building the catalogue, and cleanup() puts it back.
class tst_KvProfileItemPainting : public QObject
{
    Q_OBJECT

private:
    // Paints one row of width 360 through the delegate, as a list view would.
    QImage paintRow(const KvProfileItemDelegate &delegate, const QModelIndex &index, int height,
                    int width = 360) const
    {
        // The white fill gives every untouched pixel one known value, so a single stray pixel can
        // be detected.
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The painter gets the same font as the style option, so the result does not depend on
        // which of the two the delegate starts from.
        painter.setFont(rowFont());
        painter.setPen(Qt::black);
        delegate.paint(&painter, rowOption(width, height), index);
        // Painting is ended before the image is returned, so that no active painter is left on it.
        painter.end();
        return image;
    }

    static QFont rowFont()
    {
        QFont font = QApplication::font();
        font.setPointSize(10);
        return font;
    }

    // Builds the option by hand instead of taking it from a view. Font and metrics are set
    // together because the option does not derive one from the other.
    static QStyleOptionViewItem rowOption(int width, int height)
    {
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, width, height);
        option.font = rowFont();
        option.fontMetrics = QFontMetrics(option.font);
        option.textElideMode = Qt::ElideRight;
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.state = QStyle::State_Enabled;
        option.decorationSize = QSize(16, 16);
        return option;
    }

    static QFont bold()
    {
        QFont font = rowFont();
        font.setWeight(QFont::Bold);
        return font;
    }

    // The badge is bold and two points smaller than the row text: 8 points against 10.
    static QFont badgeFont()
    {
        QFont font = bold();
        font.setPointSize(font.pointSize() - 2);
        return font;
    }

    // The option's own height of 20 is only an input; the result is what the delegate asks for.
    static int rowHeight(const KvProfileItemDelegate &delegate, const QModelIndex &index)
    {
        return delegate.sizeHint(rowOption(360, 20), index).height();
    }

private slots:
    // Qt Test runs this after each data row, even a failed one, so a zoom of 1.5 cannot leak into
    // the next test.
    void cleanup() { HxResourceMgr::setZoomDPI(1.0); }

    void rowHeightsFollowZoomAndIcons_data();
    void rowHeightsFollowZoomAndIcons();
    void groupRowShowsIconNameAndMoreIconAtRightEdge_data();
    void groupRowShowsIconNameAndMoreIconAtRightEdge();
    void threeDGroupShowsSmallFlagColouredBadgeAfterElidedName_data();
    void threeDGroupShowsSmallFlagColouredBadgeAfterElidedName();
    void profileRowPlacesMarksSideBySideInUpperHalf_data();
    void profileRowPlacesMarksSideBySideInUpperHalf();
    void profileNameIsBoldOverNormalDescription();
    void longProfileTextsAreElidedBeforeMarks();
    void hiddenMarksLeaveFullWidthToName();
    void proxyRowsAreMappedToTheirSourceNode();
    void rowWithoutNodePaintsNothingAndKeepsBaseSize();
};

void tst_KvProfileItemPainting::rowHeightsFollowZoomAndIcons_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("groupWithoutIcon");
    QTest::addColumn<int>("groupWithIcon");
    QTest::addColumn<int>("profileWithoutIcon");
    QTest::addColumn<int>("profileWithIcon");
    // Icons are 16 (group) and 32 (large profile icon) pixels high before zooming.
    QTest::newRow("1.0") << 1.0 << 20 << 4 + 16 << 40 << 8 + 32;
    QTest::newRow("1.25") << 1.25 << 25 << 5 + 20 << 50 << 10 + 40;
    QTest::newRow("1.5") << 1.5 << 30 << 6 + 24 << 60 << 12 + 48;
    // This zoom tells truncating from rounding. The padding is cut (4.4 to 4, 8.8 to 8) while the
    // icon is rounded (17.6 to 18, 35.2 to 35), which gives 22 and 43.
    QTest::newRow("1.1 truncates") << 1.1 << 22 << 4 + 18 << 44 << 8 + 35;
}

void tst_KvProfileItemPainting::rowHeightsFollowZoomAndIcons()
{
    QFETCH(double, zoom);
    QFETCH(int, groupWithoutIcon);
    QFETCH(int, groupWithIcon);
    QFETCH(int, profileWithoutIcon);
    QFETCH(int, profileWithIcon);
    HxResourceMgr::setZoomDPI(zoom);
    PickerCatalogue catalogue;
    KvProfileItemDelegate delegate;
    delegate.setModel(catalogue.model());

    // Groups 12 and 10 and profiles 102 and 101 stand for the cases without and with an icon.
    QCOMPARE(rowHeight(delegate, catalogue.groupIndex(12)), groupWithoutIcon);
    QCOMPARE(rowHeight(delegate, catalogue.groupIndex(10)), groupWithIcon);
    QCOMPARE(rowHeight(delegate, catalogue.index(10, 102)), profileWithoutIcon);
    QCOMPARE(rowHeight(delegate, catalogue.index(10, 101)), profileWithIcon);
    // The width measures no text (a long list is laid out without shaping every row's
    // name): the row's icon and the gap before the texts, whatever the name.
    QCOMPARE(delegate.sizeHint(rowOption(360, 20), catalogue.groupIndex(12)).width(), 10);
    QCOMPARE(delegate.sizeHint(rowOption(360, 20), catalogue.groupIndex(11)).width(), 10);
    QCOMPARE(delegate.sizeHint(rowOption(360, 20), catalogue.groupIndex(10)).width(),
             catalogue.group(10)->icon().width() + 10);
    QCOMPARE(delegate.sizeHint(rowOption(360, 20), catalogue.index(10, 101)).width(),
             catalogue.profile(101)->iconLarge().width() + 10);
}

void tst_KvProfileItemPainting::groupRowShowsIconNameAndMoreIconAtRightEdge_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("groupID");
    QTest::newRow("icon, 1.0") << 1.0 << 10;
    QTest::newRow("icon, 1.5") << 1.5 << 10;
    QTest::newRow("no icon, 1.0") << 1.0 << 12;
    QTest::newRow("no icon, 1.5") << 1.5 << 12;
}

void tst_KvProfileItemPainting::groupRowShowsIconNameAndMoreIconAtRightEdge()
{
    QFETCH(double, zoom);
    QFETCH(int, groupID);
    HxResourceMgr::setZoomDPI(zoom);
    PickerCatalogue catalogue;
    KvProfileItemDelegate delegate;
    delegate.setModel(catalogue.model());
    const QModelIndex index = catalogue.groupIndex(groupID);
    // The row is painted at the height the delegate asks for, so both sizeHint() and paint() have
    // to agree on the layout.
    const int height = rowHeight(delegate, index);
    const QImage row = paintRow(delegate, index, height);

    const int iconWidth = catalogue.group(groupID)->icon().width();
    const int right = row.width() - 1;
    // The more icon keeps its stored 8 x 12 size at every zoom and is centred vertically.
    QCOMPARE(inkBox(row, exactly(PickerColors::More)), QRect(right - 8, (height - 1) / 2 - 6, 8, 12));

    const QRect icon = inkBox(row, exactly(PickerColors::GroupIcon));
    if (iconWidth == 0) {
        QVERIFY(icon.isNull());
    } else {
        // Adding 0.5 before the cut rounds to the nearest pixel; at zoom 1.5 the icon is 24 pixels
        // square.
        QCOMPARE(icon.size(), QSize(int(16 * zoom + 0.5), int(16 * zoom + 0.5)));
        QVERIFY(icon.right() < iconWidth + 10);
    }

    const QRect name = inkBox(row, isTextInk);
    QVERIFY(!name.isNull());
    // The text starts 10 pixels after the icon width. Up to 3 more are allowed because a glyph's
    // ink may begin a little to the right of its origin.
    QVERIFY2(name.left() >= iconWidth + 10 && name.left() <= iconWidth + 10 + 3,
             qPrintable(QString::number(name.left())));
    QVERIFY(name.right() < right - 8);
    QVERIFY(inkBox(row, isFlagInk).isNull()); // no badge on plain groups
}

void tst_KvProfileItemPainting::threeDGroupShowsSmallFlagColouredBadgeAfterElidedName_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::newRow("short, 1.0") << 1.0 << QStringLiteral("3D Video") << 360;
    QTest::newRow("short, 1.5") << 1.5 << QStringLiteral("3D Video") << 360;
    QTest::newRow("long, 1.0") << 1.0 << QStringLiteral("3D Video for every stereoscopic television set") << 200;
    QTest::newRow("long, 1.5") << 1.5 << QStringLiteral("3D Video for every stereoscopic television set") << 200;
}

void tst_KvProfileItemPainting::threeDGroupShowsSmallFlagColouredBadgeAfterElidedName()
{
    QFETCH(double, zoom);
    QFETCH(QString, name);
    QFETCH(int, width);
    HxResourceMgr::setZoomDPI(zoom);
    PickerCatalogue catalogue;
    // The name is replaced before painting, so one group serves both the short and the long case.
    catalogue.group(11)->setNativeName(name);
    KvProfileItemDelegate delegate;
    delegate.setModel(catalogue.model());
    const QModelIndex index = catalogue.groupIndex(11);
    const QImage row = paintRow(delegate, index, rowHeight(delegate, index), width);

    const QString badge = QStringLiteral(" New");
    const int badgeWidth = QFontMetrics(badgeFont()).horizontalAdvance(badge);
    // The name has to leave room for the more icon (8 pixels) and the whole badge, which is why
    // the limit depends on the badge's advance.
    const int textRight = width - 1 - 8 - badgeWidth;
    // Both end columns count, hence the + 1: a name from column 10 to column 100 has 91 pixels.
    const QString elided = QFontMetrics(bold()).elidedText(name, Qt::ElideRight, textRight - 10 + 1);
    // The badge follows the name as drawn, after eliding, and is not pinned to the right edge.
    const int badgeLeft = 10 + QFontMetrics(bold()).horizontalAdvance(elided);

    const QRect flag = inkBox(row, isFlagInk);
    QVERIFY2(!flag.isNull(), "the badge is drawn in the flag colour");
    // A space, then "New": ink starts after the name and stays within the small font's advance.
    QVERIFY2(flag.left() > badgeLeft && flag.right() <= badgeLeft + badgeWidth + 1,
             qPrintable(QStringLiteral("%1..%2 vs %3+%4").arg(flag.left()).arg(flag.right()).arg(badgeLeft).arg(badgeWidth)));
    // Proves the smaller font: the ink must be narrower than "New" would be in the 10-point bold
    // font. The space is subtracted because it leaves no ink.
    QVERIFY(flag.width() < QFontMetrics(bold()).horizontalAdvance(badge) - QFontMetrics(bold()).horizontalAdvance(QLatin1Char(' ')));
    // The search stops before the badge, so that its blended edges cannot be taken for the end of
    // the name.
    const QRect text = inkBox(row, isTextInk, QRect(0, 0, flag.left(), row.height()));
    QVERIFY(text.right() <= textRight);
    // Guards the test data: the long name must really be cut at width 200, and the short one must
    // fit at 360.
    QCOMPARE(elided != name, width == 200);

    // Another flag colour is used as given.
    catalogue.model()->setFlagColor(QColor(0, 0, 255));
    // The same delegate is used again, so the colour has to be read from the model when painting.
    // The old colour must be gone and blue must appear; the thresholds leave room for blended
    // edges.
    const QImage blue = paintRow(delegate, index, rowHeight(delegate, index), width);
    QVERIFY(inkBox(blue, isFlagInk).isNull());
    QVERIFY(!inkBox(blue, [](QRgb p) { return qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100; }).isNull());
}

// The last two columns are the marks expected on screen: a mark shows only if the profile has it
// and its switch is on.
void tst_KvProfileItemPainting::profileRowPlacesMarksSideBySideInUpperHalf_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("profileID");
    QTest::addColumn<bool>("cudaShow");
    QTest::addColumn<bool>("atiShow");
    QTest::addColumn<bool>("cuda");
    QTest::addColumn<bool>("ati");
    QTest::newRow("both, 1.0") << 1.0 << 214 << true << true << true << true;
    QTest::newRow("both, 1.5") << 1.5 << 214 << true << true << true << true;
    QTest::newRow("cuda only (profile 213), 1.0") << 1.0 << 213 << true << true << true << false;
    QTest::newRow("cuda only (profile 213), 1.5") << 1.5 << 213 << true << true << true << false;
    QTest::newRow("none (mpeg4)") << 1.0 << 102 << true << true << false << false;
    // Each badge has its own switch: the other one stays where it belongs.
    QTest::newRow("ati switched off") << 1.0 << 214 << true << false << true << false;
    QTest::newRow("cuda switched off") << 1.0 << 214 << false << true << false << true;
}

void tst_KvProfileItemPainting::profileRowPlacesMarksSideBySideInUpperHalf()
{
    QFETCH(double, zoom);
    QFETCH(int, profileID);
    QFETCH(bool, cudaShow);
    QFETCH(bool, atiShow);
    QFETCH(bool, cuda);
    QFETCH(bool, ati);
    HxResourceMgr::setZoomDPI(zoom);
    PickerCatalogue catalogue;
    catalogue.model()->setCUDAShow(cudaShow);
    catalogue.model()->setATIShow(atiShow);
    KvProfileItemDelegate delegate;
    delegate.setModel(catalogue.model());
    const KvProfileItem *profile = catalogue.profile(profileID);
    // The row is looked up in group 1, "All Profiles", so profiles can be tested without naming
    // the group they come from.
    const QModelIndex index = catalogue.model()->index(catalogue.all()->itemIndex(const_cast<KvProfileItem *>(profile)), 0,
                                                       catalogue.groupIndex(1));
    const int height = rowHeight(delegate, index);
    const QImage row = paintRow(delegate, index, height);
    const int right = row.width() - 1;
    // The row is split at mid: name and marks above, description below. A height of 40 gives mid
    // 19 and upperMid 9, so the marks, 8 pixels high, cover rows 5 to 12.
    const int mid = (height - 1) / 2;
    const int upperMid = mid / 2;

    const QRect atiBox = inkBox(row, exactly(PickerColors::Ati));
    const QRect cudaBox = inkBox(row, exactly(PickerColors::Cuda));
    // With right at 359 the ATI mark covers columns 345 to 356. The CUDA mark ends right before
    // it, at 335 to 344, or moves to 347 to 356 when there is no ATI mark. Neither mark grows with
    // the zoom.
    if (ati)
        QCOMPARE(atiBox, QRect(right - 12 - 2, upperMid - 4, 12, 8));
    else
        QVERIFY(atiBox.isNull());
    if (cuda)
        QCOMPARE(cudaBox, QRect(right - 10 - (ati ? 12 : 0) - 2, upperMid - 4, 10, 8));
    else
        QVERIFY(cudaBox.isNull());

    const int largeWidth = profile->iconLarge().width();
    const QRect large = inkBox(row, exactly(PickerColors::ProfileIconLarge));
    // Profile 102 has no large icon; its texts then start at the bare gap of 10.
    if (largeWidth) {
        QCOMPARE(large.size(), profile->iconLarge().size());
        QVERIFY(large.right() < largeWidth + 10);
    }
    const QRect nameInk = inkBox(row, isTextInk, QRect(0, 0, row.width(), mid + 1));
    const QRect descriptionInk = inkBox(row, isTextInk, QRect(0, mid + 1, row.width(), height));
    QVERIFY(!nameInk.isNull());
    QVERIFY(!descriptionInk.isNull());
    // Both lines start at the same left limit, after the large icon, even though only the upper
    // one shares its space with the marks.
    QVERIFY(nameInk.left() >= largeWidth + 10 && descriptionInk.left() >= largeWidth + 10);
}

void tst_KvProfileItemPainting::profileNameIsBoldOverNormalDescription()
{
    PickerCatalogue catalogue;
    KvProfileItem *profile = catalogue.profile(102);
    // Giving both lines the same text leaves the font as the only difference. Profile 102 has
    // neither a large icon nor marks, so both lines have the same space.
    profile->setNativeDescription(profile->nativeName());
    KvProfileItemDelegate delegate;
    delegate.setModel(catalogue.model());
    const QModelIndex index = catalogue.index(10, 102);
    const int height = rowHeight(delegate, index);
    const QImage row = paintRow(delegate, index, height);
    const int mid = (height - 1) / 2;
    const QRect nameInk = inkBox(row, isTextInk, QRect(0, 0, row.width(), mid));
    const QRect descriptionInk = inkBox(row, isTextInk, QRect(0, mid + 1, row.width(), height));
    // The same text, once bold and once normal: the bold one runs wider.
    QVERIFY2(nameInk.width() > descriptionInk.width(),
             qPrintable(QStringLiteral("%1 vs %2").arg(nameInk.width()).arg(descriptionInk.width())));
    QVERIFY(nameInk.bottom() <= mid);
    QVERIFY(descriptionInk.top() > mid);
}

void tst_KvProfileItemPainting::longProfileTextsAreElidedBeforeMarks()
{
    PickerCatalogue catalogue;
    KvProfileItem *profile = catalogue.profile(214);
    const QString longText = QStringLiteral("Side by side stereoscopic MP4 video for large televisions and projectors");
    profile->setNativeName(longText);
    // The description is made twice as long, since it has more room and a normal weight but must
    // still overflow.
    profile->setNativeDescription(longText + longText);
    KvProfileItemDelegate delegate;
    delegate.setModel(catalogue.model());
    const QModelIndex index = catalogue.index(11, 214);
    const int height = rowHeight(delegate, index);
    const QImage row = paintRow(delegate, index, height, 300);
    const int right = 299;
    const int mid = (height - 1) / 2;

    // The marks start at 299 - 24 = 275, and the name must end 2 pixels before that, at column 273
    // or earlier.
    const int cudaLeft = right - 10 - 12 - 2;
    QCOMPARE(inkBox(row, exactly(PickerColors::Cuda)).left(), cudaLeft);
    const QRect nameInk = inkBox(row, isTextInk, QRect(0, 0, 300, mid));
    QVERIFY2(nameInk.right() <= cudaLeft - 2, qPrintable(QString::number(nameInk.right())));
    // The elision mark ends the name near the marks: the text did not just stop short.
    QVERIFY(nameInk.right() > cudaLeft - 2 - QFontMetrics(bold()).horizontalAdvance(QStringLiteral("MM")));
    const QRect descriptionInk = inkBox(row, isTextInk, QRect(0, mid + 1, 300, height));
    // The description lies below the marks, so it may run to the right edge at 299 and must come
    // within two wide letters of it.
    QVERIFY(descriptionInk.right() <= right);
    QVERIFY(descriptionInk.right() > right - QFontMetrics(rowFont()).horizontalAdvance(QStringLiteral("MM")));

    // Confirms that the text is too long for its space: columns 42 to 273 give 232 pixels, so the
    // elided form must end in the ellipsis character.
    const QString elided = QFontMetrics(bold()).elidedText(longText, Qt::ElideRight, cudaLeft - 2 - (32 + 10) + 1);
    QVERIFY(elided.endsWith(QChar(0x2026)));
}

void tst_KvProfileItemPainting::hiddenMarksLeaveFullWidthToName()
{
    PickerCatalogue catalogue;
    catalogue.model()->setCUDAShow(false);
    catalogue.model()->setATIShow(false);
    KvProfileItem *profile = catalogue.profile(214);
    // The long name is needed here: a short one would end early whether or not space was kept for
    // the marks.
    profile->setNativeName(QStringLiteral("Side by side stereoscopic MP4 video for large televisions and projectors"));
    KvProfileItemDelegate delegate;
    delegate.setModel(catalogue.model());
    const QModelIndex index = catalogue.index(11, 214);
    const int height = rowHeight(delegate, index);
    const QImage row = paintRow(delegate, index, height, 300);

    QVERIFY(inkBox(row, exactly(PickerColors::Cuda)).isNull());
    QVERIFY(inkBox(row, exactly(PickerColors::Ati)).isNull());
    const QRect nameInk = inkBox(row, isTextInk, QRect(0, 0, 300, (height - 1) / 2));
    // The limit is column 271: the 24 pixels of both marks and 4 spare ones, taken from the last
    // column, 299.
    QVERIFY2(nameInk.right() > 299 - 24 - 4, qPrintable(QString::number(nameInk.right())));
}

// The delegate gets an index that passes through two models, the filter and the flat list, before
// it reaches the catalogue. It has to map the index back first, because a proxy's internal id
// means nothing to the catalogue.
void tst_KvProfileItemPainting::proxyRowsAreMappedToTheirSourceNode()
{
    PickerCatalogue catalogue;
    KvProfileItemModel flat;
    flat.setModel(catalogue.model());
    flat.setParentIndex(catalogue.groupIndex(1));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&flat);
    // Only "3D Side by Side mp4" is left: proxy row 0 is a later flat row.
    proxy.setFilterRegularExpression(QRegularExpression(QStringLiteral("side by"), QRegularExpression::CaseInsensitiveOption));
    QCOMPARE(proxy.rowCount(), 1);
    // A source row above 0 makes the test meaningful: using the proxy's row 0 directly would pick
    // another profile.
    QVERIFY(proxy.mapToSource(proxy.index(0, 0)).row() > 0);

    KvProfileItemDelegate delegate;
    delegate.setModel(catalogue.model());
    const QModelIndex proxyIndex = proxy.index(0, 0);
    QCOMPARE(rowHeight(delegate, proxyIndex), 8 + 32);
    const QImage row = paintRow(delegate, proxyIndex, 40);
    // The mark and the large icon show that the row was painted from the profile's node and not
    // merely as plain text.
    QVERIFY(!inkBox(row, exactly(PickerColors::Ati)).isNull());
    QVERIFY(!inkBox(row, exactly(PickerColors::ProfileIconLarge)).isNull());
}

void tst_KvProfileItemPainting::rowWithoutNodePaintsNothingAndKeepsBaseSize()
{
    PickerCatalogue catalogue;
    const QModelIndex index = catalogue.groupIndex(10);
    // A plain QStyledItemDelegate supplies the size to fall back on when no node can be found.
    const QSize base = QStyledItemDelegate().sizeHint(rowOption(360, 20), index);

    KvProfileItemDelegate withoutModel;
    QImage row = paintRow(withoutModel, index, 20);
    // Any pixel that is not pure white counts as ink, so even a background or focus frame would
    // fail.
    QVERIFY(inkBox(row, [](QRgb p) { return p != qRgb(255, 255, 255); }).isNull());
    QCOMPARE(withoutModel.sizeHint(rowOption(360, 20), index), base);

    // A profile id that names no loaded profile.
    KvProfileItemDelegate delegate;
    delegate.setModel(catalogue.model());
    PickerCatalogue second;
    // The id is changed before the index is requested, since index(10, 999) looks the profile up
    // by its new id.
    second.profile(101)->setProfileID(999);
    const QModelIndex foreign = second.index(10, 999);
    QVERIFY(foreign.isValid());
    // These two checks set the scene: the index is valid in its own catalogue, but its id finds
    // nothing in the delegate's. Only then does the rest exercise the failed lookup.
    QVERIFY(!catalogue.model()->modelItemByModelIndexID(int(foreign.internalId())));
    row = paintRow(delegate, foreign, 20);
    QVERIFY(inkBox(row, [](QRgb p) { return p != qRgb(255, 255, 255); }).isNull());
    QCOMPARE(delegate.sizeHint(rowOption(360, 20), foreign), QStyledItemDelegate().sizeHint(rowOption(360, 20), foreign));
}

// The macro supplies main() with an application object, which fonts and painting need. The moc
// output is included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_KvProfileItemPainting)
#include "tst_kvprofileitempainting.moc"
