#include "framework.h"
#include "hxproductinfo.h"
#include "hxresourcemgr.h"

#include <QFrame>
#include <QLabel>
#include <QTest>

#include <limits>

class TestHxHostParameters : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void zoomFactorStartsAtOne();
    void zoomFactorKeepsPositiveValues_data();
    void zoomFactorKeepsPositiveValues();
    void productParametersAreStoredProcessWide();
    void noEtchStyleFlattensFramesAndIgnoresOthers();
};

void TestHxHostParameters::cleanup()
{
    HxResourceMgr::setZoomDPI(1.0);
    HxProductInfo::instance()->clearExtendParams();
}

void TestHxHostParameters::zoomFactorStartsAtOne()
{
    // Runs first: nothing has set the factor in this process yet.
    QCOMPARE(HxResourceMgr::getZoomDPI(), 1.0);
}

void TestHxHostParameters::zoomFactorKeepsPositiveValues_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("expected");

    QTest::newRow("150 percent") << 1.5 << 1.5;
    QTest::newRow("small but positive") << 0.25 << 0.25;
    QTest::newRow("zero ignored") << 0.0 << 2.0;
    QTest::newRow("negative ignored") << -1.25 << 2.0;
    QTest::newRow("NaN ignored") << std::numeric_limits<double>::quiet_NaN() << 2.0;
}

void TestHxHostParameters::zoomFactorKeepsPositiveValues()
{
    QFETCH(double, factor);
    QFETCH(double, expected);

    HxResourceMgr::setZoomDPI(2.0);
    HxResourceMgr::setZoomDPI(factor);
    QCOMPARE(HxResourceMgr::getZoomDPI(), expected);
}

void TestHxHostParameters::productParametersAreStoredProcessWide()
{
    HxProductInfo *info = HxProductInfo::instance();
    QVERIFY(info);
    QCOMPARE(HxProductInfo::instance(), info);
    QVERIFY(info->extendParam(QStringLiteral("about3DUrl")).isEmpty());

    info->setExtendParam(QStringLiteral("profile_group_id"), QStringLiteral("7"));
    info->setExtendParam(QStringLiteral("profile_item_id"), QStringLiteral("12"));
    info->setExtendParam(QStringLiteral("profile_item_id"), QStringLiteral("13"));
    QCOMPARE(HxProductInfo::instance()->extendParam(QStringLiteral("profile_group_id")), QStringLiteral("7"));
    QCOMPARE(HxProductInfo::instance()->extendParam(QStringLiteral("profile_item_id")), QStringLiteral("13"));
    // Keys are exact.
    QVERIFY(info->extendParam(QStringLiteral("Profile_Group_Id")).isEmpty());

    info->clearExtendParams();
    QVERIFY(info->extendParam(QStringLiteral("profile_group_id")).isEmpty());
}

void TestHxHostParameters::noEtchStyleFlattensFramesAndIgnoresOthers()
{
    QFrame frame;
    frame.setFrameShape(QFrame::Panel);
    frame.setFrameShadow(QFrame::Sunken);
    Framework::customStyleNoEtchWin8(&frame);
    QCOMPARE(frame.frameShadow(), QFrame::Plain);
    QCOMPARE(frame.frameShape(), QFrame::Panel);

    QWidget plain;
    Framework::customStyleNoEtchWin8(&plain);
    Framework::customStyleNoEtchWin8(nullptr);
    QVERIFY(!plain.isVisible());
}

QTEST_MAIN(TestHxHostParameters)
#include "tst_hxhostparameters.moc"
