// On a screen of device pixel ratio 2 (run with QT_SCALE_FACTOR=2): node icons,
// the hardware badges, the closed box's icon and the 3D preview are drawn from
// their double-size pictures, one picture pixel per device pixel, at the size
// the zoom alone gives them. Plain files are solid magenta, variants solid
// cyan: a magenta pixel on the painted surface is a blown-up plain picture.

#include "settingsfixture.h"

#include "hxresourcemgr.h"
#include "kvprofilebox.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofileitemdelegate.h"
#include "kvprofilemodel.h"

#include "picturefixture.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>

namespace {

using PictureFixture::count;
using PictureFixture::Plain;
using PictureFixture::Variant;
using PictureFixture::writePicture;

/// Pixels that are neither colour's (a blend of the two is a scaled picture).
QByteArray onlyVariant(const QPixmap &pixmap, const QSize &deviceSize)
{
    const QImage image = pixmap.toImage();
    // The size is checked first: a plain-sized picture that is cyan throughout would pass the
    // count below, which measures the image only against its own area.
    if (image.size() != deviceSize)
        return QStringLiteral("%1x%2 device pixels, not %3x%4")
            .arg(image.width()).arg(image.height()).arg(deviceSize.width()).arg(deviceSize.height()).toUtf8();
    const int hits = count(image, Variant);
    if (hits != image.width() * image.height())
        return QStringLiteral("%1 of %2 pixels from the variant").arg(hits).arg(image.width() * image.height()).toUtf8();
    // An empty result means success. Callers test isEmpty() and otherwise hand the text to
    // QVERIFY2 as the failure message.
    return QByteArray();
}

} // namespace

// The tests share the pictures in m_dir, written once by initTestCase(), and the zoom, which is
// static in HxResourceMgr and therefore has to be put back after each row.
class TestDevicePixelRatio : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void picturesAreLoadedForTheScreensRatio_data();
    void picturesAreLoadedForTheScreensRatio();
    void paintedRowsAreSharp_data();
    void paintedRowsAreSharp();
    void closedBoxShowsItsIconSharpAtTheZoomsSize_data();
    void closedBoxShowsItsIconSharpAtTheZoomsSize();
    void threeDPreviewComesFromTheDoubleSizePicture();
    void everyShippedPreviewHasItsDoubleSizeVariant();

private:
    QString fixture(const QString &name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestDevicePixelRatio::initTestCase()
{
    // With a ratio of 1 none of the sizes below would hold. A failure here makes QTest skip the
    // tests instead of reporting each of them as broken.
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    QVERIFY(m_dir.isValid());
    // Each plain file gets a variant of exactly twice its width and height, so the name, the size
    // and the colour all tell the two apart.
    writePicture(fixture(QStringLiteral("tile.png")), QSize(24, 24), Plain);
    writePicture(fixture(QStringLiteral("tile@2x.png")), QSize(48, 48), Variant);
    writePicture(fixture(QStringLiteral("small.png")), QSize(16, 16), Plain);
    writePicture(fixture(QStringLiteral("small@2x.png")), QSize(32, 32), Variant);
    writePicture(fixture(QStringLiteral("badge.png")), QSize(16, 12), Plain);
    writePicture(fixture(QStringLiteral("badge@2x.png")), QSize(32, 24), Variant);
    writePicture(fixture(QStringLiteral("preview.png")), QSize(160, 90), Plain);
    writePicture(fixture(QStringLiteral("preview@2x.png")), QSize(320, 180), Variant);
}

void TestDevicePixelRatio::cleanup()
{
    // QTest calls this after each data row. The 3D preview test sets no zoom of its own and relies
    // on finding 1.0 here.
    HxResourceMgr::setZoomDPI(1.0);
    // Boxes and dialogs live on the test function's stack, so they are gone by now; a widget left
    // over would reach into the next test.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestDevicePixelRatio::picturesAreLoadedForTheScreensRatio_data()
{
    QTest::addColumn<double>("zoom");
    QTest::newRow("zoom 1") << 1.0;
    QTest::newRow("zoom 1.5") << 1.5;
    QTest::newRow("zoom 2") << 2.0;
}

void TestDevicePixelRatio::picturesAreLoadedForTheScreensRatio()
{
    QFETCH(double, zoom);
    // The zoom is set before the pictures are, so that they are loaded under this row's zoom.
    HxResourceMgr::setZoomDPI(zoom);
    KvProfileItem profile;
    profile.setIconLarge(fixture(QStringLiteral("tile.png")));
    KvProfileGroup group(7, QStringLiteral("Group"), nullptr);
    group.setIcon(fixture(QStringLiteral("tile.png")));
    // At zoom 1.5 this is 36, so the pixmap must hold 72 x 72 device pixels, enlarged from the 48
    // x 48 variant.
    const int logical = qRound(24 * zoom);
    for (const QPixmap &pixmap : {profile.iconLarge(), group.icon()}) {
        // The ratio needs its own check: a 72 x 72 pixmap marked with ratio 1 would have the right
        // pixels but be painted at twice the intended size.
        QCOMPARE(pixmap.devicePixelRatio(), 2.0);
        const QByteArray wrong = onlyVariant(pixmap, QSize(2 * logical, 2 * logical));
        QVERIFY2(wrong.isEmpty(), wrong.constData());
    }
    // The badges keep their stored size in the painter's pixels.
    KvProfileModel model;
    model.setCUDAIcon(fixture(QStringLiteral("badge.png")));
    model.setMoreIcon(fixture(QStringLiteral("badge.png")));
    for (const QPixmap &pixmap : {model.cudaIcon(), model.moreIcon()}) {
        QCOMPARE(pixmap.devicePixelRatio(), 2.0);
        // The expected size does not depend on the zoom: 16 x 12 at ratio 2 is 32 x 24 in each
        // row.
        const QByteArray wrong = onlyVariant(pixmap, QSize(32, 24));
        QVERIFY2(wrong.isEmpty(), wrong.constData());
    }
}

void TestDevicePixelRatio::paintedRowsAreSharp_data()
{
    picturesAreLoadedForTheScreensRatio_data();
}

void TestDevicePixelRatio::paintedRowsAreSharp()
{
    QFETCH(double, zoom);
    HxResourceMgr::setZoomDPI(zoom);
    KvProfileModel model;
    model.setCUDAIcon(fixture(QStringLiteral("badge.png")));
    // The profile row's expected count has room for one badge only, so the ATI one is switched
    // off.
    model.setATIShow(false);
    auto *group = new KvProfileGroup(10, QStringLiteral("Video"), &model);
    group->setModel(&model);
    group->setIcon(fixture(QStringLiteral("tile.png")));
    model.appendCachedGroup(group);
    model.rootGroup()->appendGroup(group, 0);
    auto *profile = new KvProfileItem(&model);
    profile->setModel(&model);
    profile->setProfileID(101);
    profile->setNativeName(QStringLiteral("MP4"));
    profile->video_codec_name = QStringLiteral("libx264");
    profile->setIconLarge(fixture(QStringLiteral("tile.png")));
    model.appendCachedItem(profile);
    group->appendItem(profile, 0);
    // This comes after the profile has been appended, when the group's content is complete.
    group->buildDescendantItemList();

    KvProfileItemDelegate delegate;
    delegate.setModel(&model);
    // The indexes are taken once the tree is built: the first row under the root is the group, and
    // the first row under that is the profile.
    const QModelIndex groupIndex = model.index(0, 0);
    const QModelIndex profileIndex = model.index(0, 0, groupIndex);
    const int logical = qRound(24 * zoom);
    // One painter pixel covers 2 x 2 device pixels, hence the factor 4. At zoom 1.5 the icon gives
    // 4 * 36 * 36 = 5184, and the profile row adds the badge's 32 * 24 = 768, making 5952.
    const struct {
        const char *what;
        QModelIndex index;
        int variantPixels;
    } rows[] = {{"group row", groupIndex, 4 * logical * logical},
                {"profile row", profileIndex, 4 * logical * logical + 32 * 24}};
    for (const auto &row : rows) {
        QStyleOptionViewItem option;
        option.state = QStyle::State_Enabled;
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        // At zoom 1.5 the group row is 6 + 36 = 42 high and the profile row 12 + 36 = 48. A height
        // taken from the picture's 72 device pixels would fail.
        const int height = delegate.sizeHint(option, row.index).height();
        // The row's height counts the painter's pixels: the icon's, not the picture's.
        QCOMPARE(height, row.index == groupIndex ? int(4 * zoom) + logical : int(8 * zoom) + logical);
        option.rect = QRect(0, 0, 360, height);
        // The image has twice the row's pixels and is marked with ratio 2 before the painter
        // opens, so the delegate still draws in a row 360 wide.
        QImage image(option.rect.size() * 2, QImage::Format_ARGB32);
        image.setDevicePixelRatio(2.0);
        // Black is neither fixture colour, so the background adds nothing to either count.
        image.fill(Qt::black);
        QPainter painter(&image);
        delegate.paint(&painter, option, row.index);
        painter.end();
        // The count must match exactly: blended or clipped pixels lower it, and an icon drawn too
        // large raises it.
        QVERIFY2(count(image, Variant) == row.variantPixels,
                 qPrintable(QStringLiteral("%1: %2 of %3 device pixels from the variant")
                                .arg(QLatin1String(row.what)).arg(count(image, Variant)).arg(row.variantPixels)));
        QVERIFY2(count(image, Plain) == 0, row.what);
    }
}

void TestDevicePixelRatio::closedBoxShowsItsIconSharpAtTheZoomsSize_data()
{
    picturesAreLoadedForTheScreensRatio_data();
}

void TestDevicePixelRatio::closedBoxShowsItsIconSharpAtTheZoomsSize()
{
    QFETCH(double, zoom);
    HxResourceMgr::setZoomDPI(zoom);
    SettingsCatalogue catalogue;
    catalogue.mp4->setIcon(fixture(QStringLiteral("small.png")));
    KvProfileBox box;
    box.setProfileModel(catalogue.model.get(), catalogue.videoIndex());
    // The height stays at least what the box asks for and the width is at least 300, which leaves
    // room for the icon beside the text.
    box.resize(box.sizeHint().expandedTo(QSize(300, 0)));
    const QPixmap grabbed = box.grab();
    QCOMPARE(grabbed.devicePixelRatio(), 2.0);
    // 16 pixels zoomed, in device pixels: the whole icon, each pixel from the variant.
    const int side = 2 * qRound(16 * zoom);
    // At zoom 1.5 the side is 2 * 24 = 48, so 2304 cyan pixels are expected.
    const QImage image = grabbed.toImage();
    QCOMPARE(count(image, Variant), side * side);
    QCOMPARE(count(image, Plain), 0);
}

void TestDevicePixelRatio::threeDPreviewComesFromTheDoubleSizePicture()
{
    SettingsCatalogue catalogue;
    TestSettingDlg dlg;
    QVERIFY(dlg.init(catalogue.model.get(), catalogue.threeDIndex(), nullptr, nullptr));
    // All the modes get the same picture, so the result does not depend on which one the dialog
    // shows. setProperty() returns false for an undeclared property, so a misspelt name fails
    // here.
    for (const char *property : {"image3D_SBS_LR", "image3D_SBS_LR_HALF", "image3D_SBS_TB", "image3D_SBS_TB_HALF",
                                 "image3D_ANAGLYPH_RC_GRAY", "image3D_ANAGLYPH_RC_HALF", "image3D_ANAGLYPH_RC_COLOR",
                                 "image3D_ANAGLYPH_RC_DUBOIS", "image3D_ANAGLYPH_GM_GRAY", "image3D_ANAGLYPH_GM_HALF",
                                 "image3D_ANAGLYPH_GM_COLOR", "image3D_ANAGLYPH_YB_GRAY", "image3D_ANAGLYPH_YB_HALF",
                                 "image3D_ANAGLYPH_YB_COLOR"})
        QVERIFY(dlg.setProperty(property, fixture(QStringLiteral("preview.png"))));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto *preview = dlg.findChild<QLabel *>(QStringLiteral("label3DPreview"));
    QVERIFY(preview);
    // The picture may arrive after the window is exposed, so the check is repeated until it does
    // or the time runs out.
    QTRY_VERIFY(!preview->pixmap(Qt::ReturnByValue).isNull());
    const QPixmap shown = preview->pixmap(Qt::ReturnByValue);
    // 160 x 90 fitted into the 160 x 120 area, at two device pixels per pixel.
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    const QByteArray wrong = onlyVariant(shown, QSize(320, 180));
    QVERIFY2(wrong.isEmpty(), wrong.constData());
    // The pixmap may be right and still be rescaled or cropped by the label, so the label's own
    // drawing is counted too: 320 * 180 = 57600 pixels.
    const QImage drawn = preview->grab().toImage();
    QCOMPARE(count(drawn, Plain), 0);
    QCOMPARE(count(drawn, Variant), 320 * 180);
}

void TestDevicePixelRatio::everyShippedPreviewHasItsDoubleSizeVariant()
{
    const QDir shipped(qEnvironmentVariable("KVPROFILE_SOURCE_DIR") + QStringLiteral("/data/previews"));
    const QStringList names = shipped.entryList({QStringLiteral("*.png")}, QDir::Files);
    QStringList wrong;
    int plain = 0;
    for (const QString &name : names) {
        if (name.contains(QLatin1String("@2x")))
            continue;
        ++plain;
        const QSize size = QImage(shipped.filePath(name)).size();
        const QString variant = QString(name).replace(QLatin1String(".png"), QLatin1String("@2x.png"));
        const QSize doubled = QImage(shipped.filePath(variant)).size();
        // A missing or unreadable file gives an empty size. Without the isEmpty() test, two such
        // files would agree, as 0 x 0 doubled is still 0 x 0.
        if (size.isEmpty() || doubled != size * 2)
            wrong << QStringLiteral("%1 is %2x%3").arg(variant).arg(doubled.width()).arg(doubled.height());
    }
    // One picture for each of the fourteen properties set in the preview test. It also stops an
    // empty or missing folder from passing with nothing checked.
    QCOMPARE(plain, 14);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestDevicePixelRatio)
#include "tst_devicepixelratio.moc"
