// The widest profile row the popup sizes itself to: exact whether the names
// were measured ahead on worker threads, half way or not at all, and safe when
// the catalogue, the font or the rows change while the workers run.
#include "hxresourcemgr.h"
#include "kvprofileallgroup.h"
#include "kvprofilebox.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilenamewidths_p.h"
#include "kvprofileusergroup.h"
#include "kvprofileview.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The default size of the catalogue, and the total from which the expected counts are derived:
// with the workers held at 1024, 3000 - 1024 = 1976 names are left for the caller to measure.
constexpr int Profiles = 3000;
// A multiple of the workers' runs, below the catalogue's size.
constexpr int HalfWay = 1024;

// Used in turn by index modulo 7, with %1 replaced by the index, so no two names are equal:
// profile 7 is "MP4 Phone 720p #7" and profile 8 takes the Arabic pattern again.
const char16_t *const Patterns[] = {
    u"MP4 Phone 720p #%1",
    u"\u0645\u0644\u0641 \u0641\u064A\u062F\u064A\u0648 %1",                   // Arabic, right to left
    u"\u05E4\u05E8\u05D5\u05E4\u05D9\u05DC %1",                                 // Hebrew
    u"\u89C6\u9891\u914D\u7F6E %1",                                             // Chinese
    u"\u0935\u0940\u0921\u093F\u092F\u094B \u092A\u094D\u0930\u094B %1",         // Devanagari, conjuncts
    u"\U0001F468\u200D\U0001F469\u200D\U0001F467 family %1",                   // an emoji sequence
    u"Cafe\u0301 cre\u0300me %1",                                               // combining marks
};

// "All Profiles", "User Defined" and many profiles of several scripts, the
// longest name last.
class WidthsCatalogue
{
public:
    // The model gets its groups first, then the profiles, which are both cached in the model and
    // appended to "Video". IDs run from 100 to 99 + profiles, so 3099 by default; a profile added
    // later needs an ID outside that range.
    explicit WidthsCatalogue(int profiles = Profiles)
        : m_model(new KvProfileModel)
    {
        QImage large(32, 32, QImage::Format_ARGB32);
        large.fill(Qt::darkCyan);
        large.save(m_icons.filePath(QStringLiteral("large.png")), "PNG");
        auto *all = new KvProfileAllGroup(1, QStringLiteral("All Profiles"), m_model.get());
        addGroup(all, 0);
        m_user = new KvProfileUserGroup(3, QStringLiteral("User Defined"), m_model.get());
        addGroup(m_user, 1);
        auto *plain = new KvProfileGroup(10, QStringLiteral("Video"), m_model.get());
        addGroup(plain, 2);
        // With 3000 profiles the last index is 2999. 2999 % 7 = 3 picks the Chinese pattern, whose
        // text is then put twice behind the long prefix. 2999 % 3 = 2, so this row has no icon and
        // its width comes from the text alone. Being last, it is missed by any result that stops
        // before the end.
        for (int i = 0; i < profiles; ++i) {
            const QString pattern = QString::fromUtf16(Patterns[i % (sizeof(Patterns) / sizeof(*Patterns))]);
            QString name = pattern.arg(i);
            if (i == profiles - 1)
                name = QStringLiteral("The longest name of all, at the very end: ") + name + name;
            KvProfileItem *profile = addProfile(100 + i, name);
            if (i % 3 == 0)
                profile->setIconLarge(m_icons.filePath(QStringLiteral("large.png")));
            plain->appendItem(profile, i);
        }
        // Runs after the loop, so that each group under the root builds its list when the last
        // profile is already in place.
        for (int row = 0; row < m_model->rootGroup()->groupCount(); ++row)
            m_model->rootGroup()->groupByIndex(row)->buildDescendantItemList();
    }

    KvProfileModel *model() const { return m_model.get(); }
    // Hands ownership to the caller, who must delete the model. From then on model() returns null
    // and addUserProfile() must not be called, as it works through the same pointer.
    KvProfileModel *release() { return m_model.release(); }

    // Goes through the model's own call for user profiles, not through the cache as addProfile()
    // does, so the model handles it as an addition at run time. Returns null when the model gives
    // back an invalid index; callers check for that.
    KvProfileItem *addUserProfile(int id, const QString &name)
    {
        auto *profile = new KvProfileItem(m_model.get());
        profile->setModel(m_model.get());
        profile->setProfileID(id);
        profile->setNativeName(name);
        return m_model->addUserProfile(profile).isValid() ? profile : nullptr;
    }

private:
    // A group has to be entered twice: in the model's cache, and under the root group at the
    // position it is to have there.
    void addGroup(KvProfileGroup *group, int sequence)
    {
        group->setModel(m_model.get());
        m_model->appendCachedGroup(group);
        m_model->rootGroup()->appendGroup(group, sequence);
    }

    // Only caches the profile. The constructor still has to append it to a group.
    KvProfileItem *addProfile(int id, const QString &name)
    {
        auto *profile = new KvProfileItem(m_model.get());
        profile->setModel(m_model.get());
        profile->setProfileID(id);
        profile->setNativeName(name);
        m_model->appendCachedItem(profile);
        return profile;
    }

    // Declared before the model so that it is destroyed after it: the icon file exists for as long
    // as the model owned here does.
    QTemporaryDir m_icons;
    std::unique_ptr<KvProfileModel> m_model;
    KvProfileUserGroup *m_user = nullptr;
};

// Each row measured here, one by one, as the popup's rows are laid out.
int exactWidest(const KvProfileModel &model, const QFont &font)
{
    // The reference the class is checked against, kept plain on purpose: one thread, no stored
    // widths, rows read afresh at each call. An empty model gives 0.
    const QFontMetrics metrics(font);
    int widest = 0;
    for (int row = 0; row < model.cachedItemCount(); ++row) {
        const KvProfileItem *profile = model.cachedItemByIndex(row);
        const QPixmap icon = profile->iconLarge();
        // A pixmap's width counts device pixels, while text advances are in layout units. Dividing
        // by the ratio brings both to one unit: 64 pixels at ratio 2 count as 32.
        const int iconWidth = icon.isNull() ? 0 : qRound(icon.width() / icon.devicePixelRatio());
        // The 10 is added with or without an icon: a text of 100 gives 142 beside a 32 wide icon
        // and 110 without one.
        widest = qMax(widest, iconWidth + 10 + metrics.horizontalAdvance(profile->name()));
    }
    return widest;
}

QFont boldFont()
{
    // Derived by the class under test, so that prepare() and widest() are asked with the same font
    // the popup's rows lead to.
    return KvProfileNameWidths::rowFont(QApplication::font());
}

} // namespace

class tst_KvProfileNameWidths : public QObject
{
    Q_OBJECT

private slots:
    // The zoom is global to the process. Resetting it here, after each data row and also after a
    // failed one, keeps zoom 2 out of the next test.
    void cleanup() { HxResourceMgr::setZoomDPI(1.0); }
    void widestIsExactHoweverFarTheWorkersGot_data();
    void widestIsExactHoweverFarTheWorkersGot();
    void catalogueDeletedWhileTheWorkersRun();
    void anotherFontOrZoomWhileTheWorkersRun_data();
    void anotherFontOrZoomWhileTheWorkersRun();
    void rowsAndNamesChangingWhileTheWorkersRun();
    void popupAfterALoadFindsTheNamesMeasured_data();
    void popupAfterALoadFindsTheNamesMeasured();
};

// A heldAt of -1 lets the workers run freely. A measuredHere of -1 means that no exact count can
// be expected, because it depends on how far the workers got before the question came.
void tst_KvProfileNameWidths::widestIsExactHoweverFarTheWorkersGot_data()
{
    QTest::addColumn<int>("heldAt");
    QTest::addColumn<bool>("waited");
    QTest::addColumn<int>("measuredHere");
    QTest::newRow("asked at once") << -1 << false << -1;
    QTest::newRow("asked half way") << HalfWay << true << Profiles - HalfWay;
    QTest::newRow("asked after the workers") << -1 << true << 0;
}

void tst_KvProfileNameWidths::widestIsExactHoweverFarTheWorkersGot()
{
    QFETCH(int, heldAt);
    QFETCH(bool, waited);
    QFETCH(int, measuredHere);
    WidthsCatalogue catalogue;
    KvProfileNameWidths *widths = KvProfileNameWidths::of(catalogue.model());
    // Set before prepare(): once started, the workers could be past the mark before it is known,
    // and the count waited for below would not be met.
    widths->holdWorkersAt(heldAt);
    widths->prepare(boldFont(), 1.0);
    // Held workers do not finish, so the half-way row waits for their count to reach the mark; the
    // free ones are waited for until measuring ends.
    if (waited && heldAt >= 0)
        QTRY_COMPARE(widths->measuredInBackground(), heldAt);
    else if (waited)
        QTRY_VERIFY(!widths->isMeasuring());
    // Asked before the counters are read, since this call is what measures the names still
    // missing.
    QCOMPARE(widths->widest(boldFont(), 1.0), exactWidest(*catalogue.model(), boldFont()));
    if (measuredHere >= 0)
        QCOMPARE(widths->measuredHere(), measuredHere);
    else
        QVERIFY(widths->measuredHere() <= Profiles);
    // Holds for the half-way row too, where the workers were stopped at 1024: widest() has to end
    // the background run, not just overtake it.
    QVERIFY(!widths->isMeasuring());
}

void tst_KvProfileNameWidths::catalogueDeletedWhileTheWorkersRun()
{
    // Given workers measuring and a box on the catalogue, when the catalogue goes,
    // then the workers stop and nothing touches what went. Enough names that
    // the copying alone takes several turns of the event loop.
    WidthsCatalogue catalogue(20000);
    // Released so that the test can delete the model itself while the catalogue object lives on.
    // The QPointer turns null at that moment.
    QPointer<KvProfileModel> model = catalogue.release();
    KvProfileBox box;
    box.setProfileModel(model, QModelIndex());
    QPointer<KvProfileNameWidths> widths = KvProfileNameWidths::of(model);
    QCoreApplication::processEvents();
    // Makes sure the deletion below really meets a run in progress; with the workers already
    // through, the test would show nothing.
    QVERIFY(widths->isMeasuring());
    delete model.data();
    // The widths object goes with its model. The box has to let go of the model as well, so that
    // showPopup() then finds none and builds no view.
    QVERIFY(!widths);
    QVERIFY(!box.profileModel());
    box.showPopup();
    QCoreApplication::processEvents();
    QVERIFY(!box.profileView());
}

void tst_KvProfileNameWidths::anotherFontOrZoomWhileTheWorkersRun_data()
{
    QTest::addColumn<QFont>("asked");
    QTest::addColumn<double>("zoom");
    QFont larger = boldFont();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    QTest::newRow("another font") << larger << 1.0;
    QTest::newRow("another zoom") << boldFont() << 2.0;
}

void tst_KvProfileNameWidths::anotherFontOrZoomWhileTheWorkersRun()
{
    QFETCH(QFont, asked);
    QFETCH(double, zoom);
    WidthsCatalogue catalogue;
    KvProfileNameWidths *widths = KvProfileNameWidths::of(catalogue.model());
    widths->holdWorkersAt(HalfWay);
    widths->prepare(boldFont(), 1.0);
    QTRY_COMPARE(widths->measuredInBackground(), HalfWay);
    // 1024 names are already measured for the first font and zoom. None of those widths may slip
    // into the answer for another font or zoom, and the second question checks that the first pair
    // is still answered exactly afterwards.
    QCOMPARE(widths->widest(asked, zoom), exactWidest(*catalogue.model(), asked));
    QCOMPARE(widths->widest(boldFont(), 1.0), exactWidest(*catalogue.model(), boldFont()));
}

void tst_KvProfileNameWidths::rowsAndNamesChangingWhileTheWorkersRun()
{
    // Given the workers half way, when a long user profile joins, one leaves
    // and a profile is renamed, then the widest row is the one there now.
    WidthsCatalogue catalogue;
    KvProfileModel *model = catalogue.model();
    KvProfileNameWidths *widths = KvProfileNameWidths::of(model);
    widths->holdWorkersAt(HalfWay);
    widths->prepare(boldFont(), 1.0);
    QTRY_COMPARE(widths->measuredInBackground(), HalfWay);
    // IDs 10000 and 10001 lie clear of the catalogue's 100 to 3099.
    KvProfileItem *first = catalogue.addUserProfile(10000, QStringLiteral("Mine"));
    KvProfileItem *longest = catalogue.addUserProfile(10001, QStringLiteral("My own profile, longer than any of the catalogue's, and then some more"));
    QVERIFY(first && longest);
    QCOMPARE(widths->widest(boldFont(), 1.0), exactWidest(*model, boldFont()));
    QVERIFY(model->removeUserProfile(longest));
    // A maximum that can only grow would still count the row just removed.
    QCOMPARE(widths->widest(boldFont(), 1.0), exactWidest(*model, boldFont()));

    widths->holdWorkersAt(-1);
    widths->prepare(boldFont(), 1.0);
    // Renamed directly after prepare(), without a turn of the event loop in between, so the new
    // name arrives during the run. A width taken from the old name must not survive to the
    // comparison below.
    model->cachedItemByIndex(5)->setNativeName(QStringLiteral("Renamed while measured: a name longer than the longest of all, at the very end"));
    QTRY_VERIFY(!widths->isMeasuring());
    QCOMPARE(widths->widest(boldFont(), 1.0), exactWidest(*model, boldFont()));
}

void tst_KvProfileNameWidths::popupAfterALoadFindsTheNamesMeasured_data()
{
    QTest::addColumn<bool>("waited");
    QTest::addColumn<double>("zoom");
    QTest::newRow("opened at once") << false << 1.0;
    QTest::newRow("opened once the workers are through") << true << 1.0;
    // The popup's texts grow with the zoom: the names are measured ahead in the grown font.
    QTest::newRow("opened once the workers are through, zoom 2") << true << 2.0;
}

void tst_KvProfileNameWidths::popupAfterALoadFindsTheNamesMeasured()
{
    // Given a box whose catalogue is loaded afterwards, as a host starts.
    QFETCH(bool, waited);
    QFETCH(double, zoom);
    // Set before the model and the box exist, so that loading and measuring ahead already see this
    // zoom.
    HxResourceMgr::setZoomDPI(zoom);
    KvProfileModel model;
    KvProfileBox box;
    box.setProfileModel(&model, QModelIndex());
    // The environment variable has to point to the source directory; without it the path is just
    // "/data" and loading is expected to fail the check below.
    const QString data = qEnvironmentVariable("KVPROFILE_SOURCE_DIR") + QStringLiteral("/data");
    QVERIFY(model.loadProfile(data + QStringLiteral("/groups.xml"), data + QStringLiteral("/profiles.xml"),
                              data + QStringLiteral("/icons")));
    QVERIFY(model.cachedItemCount() > 0);
    KvProfileNameWidths *widths = KvProfileNameWidths::of(&model);
    if (waited)
        QTRY_VERIFY(!widths->isMeasuring());
    box.setCurrentItemIndex(model.index(0, 0, model.groupModelIndex(model.groupAll())));
    box.show();
    box.showPopup();
    QVERIFY(box.profileView());
    // Read before the test calls widest() itself. Zero means the popup found all widths ready,
    // which requires that the font and zoom measured ahead are the ones it asks for. Opened at
    // once, the count depends on timing and is not checked.
    if (waited)
        QCOMPARE(widths->measuredHere(), 0);
    // Taken from the list on screen, not from the application, so the comparison uses the font the
    // popup really has at this zoom.
    const QFont shown = KvProfileNameWidths::rowFont(box.profileView()->findChild<QWidget *>(QStringLiteral("lstGroup"))->font());
    QCOMPARE(widths->widest(shown, HxResourceMgr::getZoomDPI()), exactWidest(model, shown));
    box.hidePopup();
}

QTEST_MAIN(tst_KvProfileNameWidths)
#include "tst_kvprofilenamewidths.moc"
