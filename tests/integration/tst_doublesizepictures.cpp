// Pictures above zoom 1: where an icon, badge or more icon has a double-size
// variant beside it ("name@2x.png"), what is loaded, kept and painted comes
// from that variant, at the pixel size the plain file would be given.
// Plain files are solid magenta, variants solid cyan, so every pixel tells
// which file it came from.

#include "hxresourcemgr.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofileitemdelegate.h"
#include "kvprofilemodel.h"

#include "picturefixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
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

/// "every pixel is colour" or what is wrong.
QByteArray solid(const QPixmap &pixmap, QRgb colour)
{
    const QImage image = pixmap.toImage();
    const int total = image.width() * image.height();
    const int hits = count(image, colour);
    // A null pixmap has 0 hits out of 0 pixels, which would count as solid without the test on
    // total.
    if (total > 0 && hits == total)
        return QByteArray();
    return QStringLiteral("%1 of %2 pixels are #%3").arg(hits).arg(total).arg(colour, 8, 16).toUtf8();
}

} // namespace

// initTestCase() fills both folders and m_sampleSizes once, and the tests only read them. What
// changes between rows is the static zoom in HxResourceMgr, which each test sets before it loads a
// picture and cleanup() puts back.
class TestDoubleSizePictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void nodeIconsComeFromTheVariantAboveZoomOne_data();
    void nodeIconsComeFromTheVariantAboveZoomOne();
    void badgesKeepTheirSizeAndComeFromTheVariantAboveZoomOne_data();
    void badgesKeepTheirSizeAndComeFromTheVariantAboveZoomOne();
    void sampleCatalogueLoadsEveryPictureFromItsVariant_data();
    void sampleCatalogueLoadsEveryPictureFromItsVariant();
    void paintedRowsShowTheVariant_data();
    void paintedRowsShowTheVariant();
    void everyShippedPictureHasItsDoubleSizeVariant();

private:
    QString sampleIcons() const { return m_sample.path(); }
    QString fixture(const QString &name) const { return m_fixtures.filePath(name); }

    QTemporaryDir m_fixtures;
    // Kept apart from m_fixtures because the whole folder is handed to the model as its icon
    // folder and should hold just the catalogue's names.
    QTemporaryDir m_sample;
    // Plain file name to plain size. Variants are not entered, so a lookup gives the size from
    // which the expected one is worked out.
    QHash<QString, QSize> m_sampleSizes;
};

void TestDoubleSizePictures::initTestCase()
{
    QVERIFY(m_fixtures.isValid());
    QVERIFY(m_sample.isValid());
    writePicture(fixture(QStringLiteral("tile.png")), QSize(24, 24), Plain);
    writePicture(fixture(QStringLiteral("tile@2x.png")), QSize(48, 48), Variant);
    writePicture(fixture(QStringLiteral("wide.png")), QSize(15, 10), Plain);
    writePicture(fixture(QStringLiteral("wide@2x.png")), QSize(30, 20), Variant);
    // The variant is deliberately not twice the plain size: 31 x 19 instead of 30 x 20. It shows
    // that the plain file decides the final size.
    writePicture(fixture(QStringLiteral("skewed.png")), QSize(15, 10), Plain);
    writePicture(fixture(QStringLiteral("skewed@2x.png")), QSize(31, 19), Variant);
    writePicture(fixture(QStringLiteral("lone.png")), QSize(24, 24), Plain);
    writePicture(fixture(QStringLiteral("orphan@2x.png")), QSize(48, 48), Variant);
    writePicture(fixture(QStringLiteral("badge.png")), QSize(16, 12), Plain);
    writePicture(fixture(QStringLiteral("badge@2x.png")), QSize(32, 24), Variant);
    // This variant exists but cannot be decoded, which is a different case from a missing one. It
    // is closed before use so that the text is really on disk.
    QFile broken(fixture(QStringLiteral("broken@2x.png")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    writePicture(fixture(QStringLiteral("broken.png")), QSize(24, 24), Plain);

    // The sample catalogue's picture names, each as a plain picture and its variant.
    const QDir shipped(qEnvironmentVariable("KVPROFILE_SOURCE_DIR") + QStringLiteral("/data/icons"));
    const QStringList names = shipped.entryList({QStringLiteral("*.png")}, QDir::Files);
    // With no names the loop below would do nothing and m_sampleSizes would stay empty, leaving
    // the later tests nothing to check.
    QVERIFY(!names.isEmpty());
    for (const QString &name : names) {
        if (name.contains(QLatin1String("@2x")))
            continue;
        const QSize size = QImage(shipped.filePath(name)).size();
        QVERIFY2(!size.isEmpty(), qPrintable(name));
        // The copies keep the shipped sizes but are painted in one colour, so a picture loaded by
        // the catalogue shows which of the two files it came from.
        m_sampleSizes.insert(name, size);
        writePicture(m_sample.filePath(name), size, Plain);
        writePicture(m_sample.filePath(QString(name).replace(QLatin1String(".png"), QLatin1String("@2x.png"))),
                     size * 2, Variant);
    }
}

void TestDoubleSizePictures::cleanup()
{
    // Runs after each data row, so a row that fails halfway does not pass its zoom on to the next.
    HxResourceMgr::setZoomDPI(1.0);
}

void TestDoubleSizePictures::nodeIconsComeFromTheVariantAboveZoomOne_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRgb>("colour");
    // QTestData stores a character literal as a QString, which is why it fits the QString column.
    QTest::newRow("zoom 1 keeps the plain file") << "tile.png" << 1.0 << QSize(24, 24) << Plain;
    // Below 1 the plain file has pixels enough: 24 * 0.75 = 18.
    QTest::newRow("zoom 0.75 shrinks the plain file") << "tile.png" << 0.75 << QSize(18, 18) << Plain;
    QTest::newRow("zoom 1.25 from the variant") << "tile.png" << 1.25 << QSize(30, 30) << Variant;
    QTest::newRow("zoom 1.5 from the variant") << "tile.png" << 1.5 << QSize(36, 36) << Variant;
    QTest::newRow("zoom 2 is the variant") << "tile.png" << 2.0 << QSize(48, 48) << Variant;
    // Here even the variant is too small and is enlarged from 48 to 72. It is still preferred,
    // being closer to the target than the plain 24.
    QTest::newRow("zoom 3 from the variant") << "tile.png" << 3.0 << QSize(72, 72) << Variant;
    // 15 x 10 at 1.5 is 23 x 15 rounded, then 22 x 15 to keep the aspect ratio, as the plain file gets.
    QTest::newRow("zoom 1.5 keeps the aspect ratio") << "wide.png" << 1.5 << QSize(22, 15) << Variant;
    // 15 x 10 doubled is 30 x 20, so the 31 x 19 variant has to be brought to that size rather
    // than used as it is.
    QTest::newRow("off-ratio variant gets the plain file's size") << "skewed.png" << 2.0 << QSize(30, 20) << Variant;
    QTest::newRow("no variant: the plain file zoomed") << "lone.png" << 2.0 << QSize(48, 48) << Plain;
    QTest::newRow("unreadable variant: the plain file zoomed") << "broken.png" << 2.0 << QSize(48, 48) << Plain;
}

void TestDoubleSizePictures::nodeIconsComeFromTheVariantAboveZoomOne()
{
    QFETCH(QString, file);
    QFETCH(double, zoom);
    QFETCH(QSize, size);
    QFETCH(QRgb, colour);
    HxResourceMgr::setZoomDPI(zoom);
    KvProfileItem profile;
    profile.setIcon(fixture(file));
    profile.setIconLarge(fixture(file));
    KvProfileGroup group(7, QStringLiteral("Group"), nullptr);
    group.setIcon(fixture(file));

    // KvProfileItem has a data member named icon that hides the base class's method, so the call
    // must name KvProfileModelItem. The three pixmaps cover both of the profile's icons and the
    // group's.
    for (const QPixmap &pixmap : {profile.KvProfileModelItem::icon(), profile.iconLarge(), group.icon()}) {
        // solid() looks at colours only, so the size is compared separately.
        QCOMPARE(pixmap.size(), size);
        // At ratio 1 the pixmap's pixels are also its painted size, so a variant passed on with
        // ratio 2 would be drawn at half the expected size.
        QCOMPARE(pixmap.devicePixelRatio(), 1.0);
        const QByteArray wrong = solid(pixmap, colour);
        QVERIFY2(wrong.isEmpty(), wrong.constData());
    }
}

void TestDoubleSizePictures::badgesKeepTheirSizeAndComeFromTheVariantAboveZoomOne_data()
{
    // There is no size column, since badges do not grow with the zoom; only the file they come
    // from changes.
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("zoom 1") << 1.0 << Plain;
    QTest::newRow("zoom 1.5") << 1.5 << Variant;
    QTest::newRow("zoom 2") << 2.0 << Variant;
}

void TestDoubleSizePictures::badgesKeepTheirSizeAndComeFromTheVariantAboveZoomOne()
{
    QFETCH(double, zoom);
    QFETCH(QRgb, colour);
    HxResourceMgr::setZoomDPI(zoom);
    KvProfileModel model;
    model.setMoreIcon(fixture(QStringLiteral("badge.png")));
    model.setCUDAIcon(fixture(QStringLiteral("badge.png")));
    model.setATIIcon(fixture(QStringLiteral("badge.png")));
    for (const QPixmap &pixmap : {model.moreIcon(), model.cudaIcon(), model.atiIcon()}) {
        // Above zoom 1 the 32 x 24 variant is shrunk back to 16 x 12, so the size stays the same
        // while the colour turns cyan.
        QCOMPARE(pixmap.size(), QSize(16, 12));
        QCOMPARE(pixmap.devicePixelRatio(), 1.0);
        const QByteArray wrong = solid(pixmap, colour);
        QVERIFY2(wrong.isEmpty(), wrong.constData());
    }

    // A variant alone is no picture: the file the catalogue names decides.
    model.setCUDAIcon(fixture(QStringLiteral("orphan.png")));
    // The model already held a badge from above. A null pixmap shows that the failed load replaced
    // it instead of leaving the old one in place.
    QVERIFY(model.cudaIcon().isNull());
    KvProfileItem profile;
    profile.setIcon(fixture(QStringLiteral("orphan.png")));
    QVERIFY(profile.KvProfileModelItem::icon().isNull());
}

void TestDoubleSizePictures::sampleCatalogueLoadsEveryPictureFromItsVariant_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("zoom 1") << 1.0 << Plain;
    QTest::newRow("zoom 1.5") << 1.5 << Variant;
    QTest::newRow("zoom 2") << 2.0 << Variant;
}

void TestDoubleSizePictures::sampleCatalogueLoadsEveryPictureFromItsVariant()
{
    QFETCH(double, zoom);
    QFETCH(QRgb, colour);
    HxResourceMgr::setZoomDPI(zoom);
    // The database comes from the build folder, while the pictures come from the temporary copies,
    // so the catalogue's own file names are resolved against known colours.
    const QString database = qEnvironmentVariable("KVPROFILE_BINARY_DIR") + QStringLiteral("/data/sample.db");
    QVERIFY2(QFileInfo::exists(database), qPrintable(database));
    // The two XML files are placed in an empty folder, so the result does not depend on settings
    // already on the machine.
    QTemporaryDir config;
    KvProfileModel model;
    QVERIFY(model.loadProfileFromDB(database, 1, sampleIcons(), config.filePath(QStringLiteral("user.xml")),
                                    config.filePath(QStringLiteral("recent.xml"))));

    // Each side is rounded on its own, so 24 x 24 at 1.5 gives 36 x 36. There is no fitting to the
    // aspect ratio: 15 x 10 would give 23 x 15 here, where the loader makes 22 x 15.
    const auto zoomed = [zoom](const QSize &plain) {
        return QSize(qRound(plain.width() * zoom), qRound(plain.height() * zoom));
    };
    int pictures = 0;
    QStringList wrong;
    // Mismatches are collected instead of failing at once, because a QVERIFY inside the lambda
    // would return from the lambda only. Names that are empty or not in m_sampleSizes are passed
    // over without being counted, so the totals are checked afterwards.
    const auto check = [&](const QPixmap &pixmap, const QString &file, bool zoomScaled, const QString &owner) {
        if (file.isEmpty() || !m_sampleSizes.contains(file))
            return;
        ++pictures;
        const QSize plain = m_sampleSizes.value(file);
        const QSize expected = zoomScaled ? zoomed(plain) : plain;
        const QByteArray colours = solid(pixmap, colour);
        if (pixmap.size() != expected || !colours.isEmpty())
            wrong << QStringLiteral("%1 %2: %3x%4, %5").arg(owner, file).arg(pixmap.width()).arg(pixmap.height())
                         .arg(QString::fromUtf8(colours));
    };
    check(model.moreIcon(), QStringLiteral("group_more.png"), false, QStringLiteral("more icon"));
    check(model.cudaIcon(), QStringLiteral("flag_cuda.png"), false, QStringLiteral("CUDA badge"));
    check(model.atiIcon(), QStringLiteral("flag_ati.png"), false, QStringLiteral("ATI badge"));
    // Fewer than three would mean that one of these names is not among the sample's files and was
    // passed over.
    QCOMPARE(pictures, 3);
    for (int i = 0; i < model.cachedItemCount(); ++i) {
        const KvProfileItem *profile = model.cachedItemByIndex(i);
        // The members icon and icon_large hold the file names, and the methods give the pixmaps
        // loaded from them.
        check(profile->KvProfileModelItem::icon(), profile->icon, true, profile->nativeName());
        check(profile->iconLarge(), profile->icon_large, true, profile->nativeName());
    }
    // The count so far without the three model pictures, kept so that the groups' share can be
    // told apart below.
    const int profilePictures = pictures - 3;
    for (int row = 0; row < model.rowCount(); ++row) {
        const KvProfileGroup *group = model.groupByModelIndex(model.index(row, 0));
        QVERIFY(group);
        // The group's file name is not kept; the sample's group icons are all 24 x 24.
        if (!group->icon().isNull())
            check(group->icon(), QStringLiteral("group_all.png"), true, group->nativeName());
    }
    QVERIFY(profilePictures > 0);
    // What remains after the model's and the profiles' pictures are the group icons. At least one
    // must have been checked, or the loop above proved nothing.
    QVERIFY(pictures - 3 - profilePictures > 0);
    // The message gives the full number of mismatches but spells out only the first five.
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("%1 of %2 pictures: ").arg(wrong.size()).arg(pictures)
                                         + wrong.mid(0, 5).join(QStringLiteral("; "))));
}

void TestDoubleSizePictures::paintedRowsShowTheVariant_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QRgb>("shown");
    // The colours swap roles at zoom 1, where the plain file must be painted and the variant must
    // not appear.
    QTest::addColumn<QRgb>("absent");
    QTest::newRow("zoom 1") << 1.0 << Plain << Variant;
    QTest::newRow("zoom 1.5") << 1.5 << Variant << Plain;
    QTest::newRow("zoom 2") << 2.0 << Variant << Plain;
}

void TestDoubleSizePictures::paintedRowsShowTheVariant()
{
    QFETCH(double, zoom);
    QFETCH(QRgb, shown);
    QFETCH(QRgb, absent);
    HxResourceMgr::setZoomDPI(zoom);
    KvProfileModel model;
    model.setMoreIcon(fixture(QStringLiteral("badge.png")));
    model.setCUDAIcon(fixture(QStringLiteral("badge.png")));
    model.setATIIcon(fixture(QStringLiteral("badge.png")));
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
    group->buildDescendantItemList();
    // The CUDA badge is tied to the codec. Were libx264 not supported, the profile row would lack
    // the badge and the count below would fail for a reason unrelated to the picture.
    QVERIFY(profile->isCUDASupportVideoCodec(profile->video_codec_name));

    KvProfileItemDelegate delegate;
    delegate.setModel(&model);
    const QModelIndex groupIndex = model.index(0, 0);
    const QModelIndex profileIndex = model.index(0, 0, groupIndex);
    QVERIFY(profileIndex.isValid());
    // The group row holds its icon and the more icon, the profile row its icon and the CUDA badge.
    const struct {
        const char *what;
        QModelIndex index;
        int pictures;
    } rows[] = {{"group row", groupIndex, 2}, {"profile row", profileIndex, 2}};
    for (const auto &row : rows) {
        QStyleOptionViewItem option;
        // The width is fixed, but the height comes from the delegate, so the zoomed icon fits the
        // row: it is 48 pixels high at zoom 2.
        option.rect = QRect(0, 0, 360, delegate.sizeHint(option, row.index).height());
        option.state = QStyle::State_Enabled;
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        // Both fixture colours stand out from a black base, so the more icon keeps
        // its own colours (a picture too faint for the row is drawn in the text colour).
        option.palette.setColor(QPalette::Base, Qt::black);
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        // White is neither of the counted colours, so parts of the row left unpainted do not
        // affect the result.
        image.fill(Qt::white);
        QPainter painter(&image);
        delegate.paint(&painter, option, row.index);
        painter.end();
        const int expectedIcon = qRound(24 * zoom) * qRound(24 * zoom);
        // The icon grows with the zoom and the second picture stays at 16 x 12. At zoom 1.5 that
        // is 36 * 36 + 192 = 1488 pixels at least, more than the icon alone could supply.
        QVERIFY2(count(image, shown) >= expectedIcon + 16 * 12, row.what);
        // A single pixel of the other colour means that one of the pictures came from the wrong
        // file.
        QVERIFY2(count(image, absent) == 0, row.what);
    }
}

void TestDoubleSizePictures::everyShippedPictureHasItsDoubleSizeVariant()
{
    const QDir shipped(qEnvironmentVariable("KVPROFILE_SOURCE_DIR") + QStringLiteral("/data/icons"));
    QStringList wrong;
    // The plain sizes were read from the shipped files in initTestCase(), which rejects empty
    // ones. A missing variant reads as an empty size and so cannot match the double.
    for (auto it = m_sampleSizes.cbegin(); it != m_sampleSizes.cend(); ++it) {
        // replace() changes the string it is called on, so it works on a copy of the key.
        const QString variant = QString(it.key()).replace(QLatin1String(".png"), QLatin1String("@2x.png"));
        const QSize size = QImage(shipped.filePath(variant)).size();
        if (size != it.value() * 2)
            wrong << QStringLiteral("%1 is %2x%3").arg(variant).arg(size.width()).arg(size.height());
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

// Supplies main() with the application object that pixmaps and the delegate need before the first
// test runs.
QTEST_MAIN(TestDoubleSizePictures)
#include "tst_doublesizepictures.moc"
