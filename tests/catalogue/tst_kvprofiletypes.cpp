// The named values beside the integer codes: the codes the files and host records carry
// map to the names and back, and the typed calls store and read the same codes.

#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofiletypes.h"

#include <QMetaEnum>
#include <QTemporaryDir>
#include <QTest>

using KvProfileTypes::Output3D;
using KvProfileTypes::ZoomMode;

// The enums go through QMetaEnum::fromType(), which compiles only for enums registered with the
// meta-object system, so dropping that registration breaks the build of this test.
class TestKvProfileTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zoomModesCarryTheirCodes_data();
    void zoomModesCarryTheirCodes();
    void threeDOutputsCarryTheirCodes_data();
    void threeDOutputsCarryTheirCodes();
    void profileReadsItsStoredThreeDOutput_data();
    void profileReadsItsStoredThreeDOutput();
    void modelStoresZoomModesInTheZoomStore();
};

// The codes are not consecutive: they go from 1 to 4, so a mode cannot be worked out from its
// position in a list. The key column holds the enumerator's exact spelling, while the row title is
// just a label, as "Pan & Scan" beside PanAndScan shows.
void TestKvProfileTypes::zoomModesCarryTheirCodes_data()
{
    QTest::addColumn<ZoomMode>("mode");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("Full") << ZoomMode::Full << 0 << QByteArray("Full");
    QTest::newRow("Letterbox") << ZoomMode::Letterbox << 1 << QByteArray("Letterbox");
    QTest::newRow("Pan & Scan") << ZoomMode::PanAndScan << 4 << QByteArray("PanAndScan");
    QTest::newRow("Medium") << ZoomMode::Medium << 5 << QByteArray("Medium");
}

void TestKvProfileTypes::zoomModesCarryTheirCodes()
{
    QFETCH(ZoomMode, mode);
    QFETCH(int, code);
    QFETCH(QByteArray, key);
    QCOMPARE(static_cast<int>(mode), code);
    const QMetaEnum meta = QMetaEnum::fromType<ZoomMode>();
    // valueToKey() returns null for a code without a name. That becomes an empty QByteArray, which
    // matches none of the keys.
    QCOMPARE(QByteArray(meta.valueToKey(code)), key);
    // Fails as soon as a mode is added, as a reminder to give it a row above.
    QCOMPARE(meta.keyCount(), 4);
}

// Codes 1 to 4 are the split-screen outputs and 10 to 19 the anaglyph ones; 0 belongs to neither.
void TestKvProfileTypes::threeDOutputsCarryTheirCodes_data()
{
    QTest::addColumn<Output3D>("output");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("anaglyph");
    QTest::addColumn<bool>("splitScreen");
    QTest::newRow("off") << Output3D::Off << 0 << false << false;
    QTest::newRow("side by side") << Output3D::SideBySideFull << 1 << false << true;
    QTest::newRow("side by side, half") << Output3D::SideBySideHalf << 2 << false << true;
    QTest::newRow("top and bottom") << Output3D::TopBottomFull << 3 << false << true;
    QTest::newRow("top and bottom, half") << Output3D::TopBottomHalf << 4 << false << true;
    QTest::newRow("red/cyan monochrome") << Output3D::AnaglyphRedCyanMonochrome << 10 << true << false;
    QTest::newRow("red/cyan half") << Output3D::AnaglyphRedCyanHalfColor << 11 << true << false;
    QTest::newRow("red/cyan full") << Output3D::AnaglyphRedCyanFullColor << 12 << true << false;
    QTest::newRow("red/cyan Dubois") << Output3D::AnaglyphRedCyanDubois << 13 << true << false;
    QTest::newRow("green/magenta monochrome") << Output3D::AnaglyphGreenMagentaMonochrome << 14 << true << false;
    QTest::newRow("green/magenta half") << Output3D::AnaglyphGreenMagentaHalfColor << 15 << true << false;
    QTest::newRow("green/magenta full") << Output3D::AnaglyphGreenMagentaFullColor << 16 << true << false;
    QTest::newRow("amber/blue monochrome") << Output3D::AnaglyphAmberBlueMonochrome << 17 << true << false;
    QTest::newRow("amber/blue half") << Output3D::AnaglyphAmberBlueHalfColor << 18 << true << false;
    QTest::newRow("amber/blue full") << Output3D::AnaglyphAmberBlueFullColor << 19 << true << false;
    // 7 lies in the gap between the two ranges and 20 just past the last one. A test for "10 or
    // more" without an upper limit would wrongly accept 20.
    QTest::newRow("unnamed 7") << static_cast<Output3D>(7) << 7 << false << false;
    QTest::newRow("unnamed 20") << static_cast<Output3D>(20) << 20 << false << false;
}

void TestKvProfileTypes::threeDOutputsCarryTheirCodes()
{
    QFETCH(Output3D, output);
    QFETCH(int, code);
    QFETCH(bool, anaglyph);
    QFETCH(bool, splitScreen);
    QCOMPARE(static_cast<int>(output), code);
    QCOMPARE(KvProfileTypes::isAnaglyph(output), anaglyph);
    QCOMPARE(KvProfileTypes::isSplitScreen(output), splitScreen);
    const bool named = QMetaEnum::fromType<Output3D>().valueToKey(code) != nullptr;
    // Ties the names to the two predicates: a code has a name exactly when it is 0 or one of them
    // accepts it. For 13, anaglyph is true and a name is found; for 7 both are false and
    // valueToKey() gives null.
    QCOMPARE(named, code == 0 || anaglyph || splitScreen);
}

void TestKvProfileTypes::profileReadsItsStoredThreeDOutput_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<Output3D>("read");
    QTest::newRow("off") << 0 << Output3D::Off;
    // Negative values count as off, so a reader of output3D() need not handle them.
    QTest::newRow("below 1 reads as off") << -3 << Output3D::Off;
    QTest::newRow("half width") << 2 << Output3D::SideBySideHalf;
    QTest::newRow("Dubois") << 13 << Output3D::AnaglyphRedCyanDubois;
    // A positive code without a name is passed on unchanged rather than turned into off, so
    // reading it through the typed call loses nothing.
    QTest::newRow("an unnamed value is kept") << 7 << static_cast<Output3D>(7);
}

void TestKvProfileTypes::profileReadsItsStoredThreeDOutput()
{
    QFETCH(int, stored);
    QFETCH(Output3D, read);
    KvProfileItem profile(nullptr);
    // Written straight to the integer field, as code that knows only the codes would do; the typed
    // getter must read that same field.
    profile.a3d_output = stored;
    QCOMPARE(profile.output3D(), read);
    profile.setOutput3D(Output3D::TopBottomHalf);
    // The setter writes the code of TopBottomHalf, 4, to the same field, so there is no second
    // value to keep in step.
    QCOMPARE(profile.a3d_output, 4);
    // The copy a host makes carries it like the int.
    KvProfileItem copy(&profile, nullptr);
    QCOMPARE(copy.output3D(), Output3D::TopBottomHalf);
}

void TestKvProfileTypes::modelStoresZoomModesInTheZoomStore()
{
    KvProfileModel model;
    // A missing entry reads as Letterbox, whose code is 1, and not as the mode with code 0.
    QCOMPARE(model.profileZoomMode(10000), ZoomMode::Letterbox); // no entry
    model.setProfileZoomMode(10000, ZoomMode::PanAndScan);
    QCOMPARE(model.getprofileextdata(10000), 4);
    // Stored through the integer call and read through the typed one, the reverse of the pair
    // above.
    model.addprofileextdata(10001, 5);
    QCOMPARE(model.profileZoomMode(10001), ZoomMode::Medium);
    model.setProfileZoomMode(10000, ZoomMode::Full);
    // Full has code 0, so an entry holding 0 must be told apart from no entry. If 0 were taken as
    // missing, this would read as Letterbox.
    QCOMPARE(model.profileZoomMode(10000), ZoomMode::Full);
    QCOMPARE(model.getprofileextdata(10000), 0);

    // Saved and read back as the plain store does.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(model.saveprofileextdata(dir.path()));
    // A second model does the reading, so the values have to come from the saved data and not from
    // what the first one still holds.
    KvProfileModel reloaded;
    QVERIFY(reloaded.loadprofileextdata(dir.path()));
    // The 0 entry must be written out as well; were it left out as empty, this profile would come
    // back as Letterbox.
    QCOMPARE(reloaded.profileZoomMode(10000), ZoomMode::Full);
    QCOMPARE(reloaded.profileZoomMode(10001), ZoomMode::Medium);
}

QTEST_MAIN(TestKvProfileTypes)
#include "tst_kvprofiletypes.moc"
