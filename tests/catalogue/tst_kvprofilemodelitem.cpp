/*
 * Checks what the nodes of a profile catalogue show to the user: names and descriptions looked up
 * through an installed translator, and icons scaled by the screen zoom. One translator is
 * installed before the first test and shared by all of them; it stands between the stored native
 * texts and what name(), description(), the model's data and the name search return. The tests
 * that take it out install it again for those that follow. The zoom is shared state as well, so it
 * is set back after each test.
 */
#include "cataloguefixture.h"

#include "hxresourcemgr.h"

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

class TestKvProfileModelItem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void freshNodeHasEmptyDefaults();
    void iconsAreScaledByTheScreenZoom_data();
    void iconsAreScaledByTheScreenZoom();
    void unreadableIconGivesNullPixmap();

    void databaseProfileShowsTranslatedName();
    void sameNameInUserDefinedStaysNative();
    void descriptionIsTranslatedForUserProfilesToo();
    void untranslatedTextsComeBackExactlyAsStored_data();
    void untranslatedTextsComeBackExactlyAsStored();
    void nonLatin1SourceTextIsLookedUpAsUtf8();
    void nodesWithoutModelOrUserGroupAreTranslated();
    void findProfileByNameUsesDisplayedNames();
    void modelShowsTranslatedTexts();
    void translationsLeaveWithTheTranslator();
    void rememberedNamesFollowLanguageRenameAndUserGroup();

private:
    QString writeIcon(int width, int height);

    // Holds the icon files of the whole run; QTemporaryDir removes the directory when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    // Owned by the test object as its QObject parent. Removing it from the application does not
    // delete it, so the same pointer can be installed again.
    QTranslator *m_translator = nullptr;
    int m_iconCount = 0;
};

// Runs once before the first test. A failure here makes Qt Test skip the test functions, so they
// can count on the directory and the translations being there.
void TestKvProfileModelItem::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_translator = new QTranslator(this);
    QVERIFY2(m_translator->load(QStringLiteral(KVPROFILE_CATALOGUE_TEST_QM)), KVPROFILE_CATALOGUE_TEST_QM);
    QVERIFY(QCoreApplication::installTranslator(m_translator));
}

// Qt Test calls this after each test function and each data row, also when a check failed and the
// function returned early. Resetting the zoom at the end of a test would be skipped in that case,
// and the next test would scale its icons by a left-over factor.
void TestKvProfileModelItem::cleanup()
{
    HxResourceMgr::setZoomDPI(1.0);
}

void TestKvProfileModelItem::cleanupTestCase()
{
    QCoreApplication::removeTranslator(m_translator);
}

// Writes a one-colour PNG of the given size and returns its path, or an empty string when saving
// fails. The counter gives each call a new file name, icon1.png, icon2.png and so on, so no test
// reads an image written by another.
QString TestKvProfileModelItem::writeIcon(int width, int height)
{
    const QString path = m_dir.filePath(QStringLiteral("icon%1.png").arg(++m_iconCount));
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    return image.save(path) ? path : QString();
}

void TestKvProfileModelItem::freshNodeHasEmptyDefaults()
{
    KvProfileItem profile;
    KvProfileGroup group;
    // The casts give the braced list one element type, and the getters are then called through the
    // base class for both kinds of node.
    for (const KvProfileModelItem *node : {static_cast<const KvProfileModelItem *>(&profile),
                                           static_cast<const KvProfileModelItem *>(&group)}) {
        QVERIFY(node->nativeName().isEmpty());
        QVERIFY(node->nativeDescription().isEmpty());
        QVERIFY(node->name().isEmpty());
        QVERIFY(node->description().isEmpty());
        QVERIFY(node->icon().isNull());
        QVERIFY(node->iconLarge().isNull());
        QVERIFY(node->showIcon().isNull());
        QCOMPARE(node->getSequence(), 0);
        QCOMPARE(node->getFlags(), 0);
        QCOMPARE(node->model(), nullptr);
    }
    // indexOfEnumerator() returns -1 for an enum the meta-object does not know, so this holds only
    // while ItemType stays registered with it.
    QCOMPARE(KvProfileModelItem::staticMetaObject.indexOfEnumerator("ItemType") >= 0, true);
    // The numbers are pinned as well as the names: inserting an enumerator in front of these would
    // shift them and fail here.
    QCOMPARE(int(KvProfileModelItem::Type_Group), 1);
    QCOMPARE(int(KvProfileModelItem::Type_Item), 2);
}

void TestKvProfileModelItem::iconsAreScaledByTheScreenZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("1.0 keeps the size") << 1.0 << QSize(32, 32) << QSize(32, 32);
    QTest::newRow("1.25 of 32") << 1.25 << QSize(32, 32) << QSize(40, 40);
    // 15 * 1.5 is 22.5, which has to become 23; cutting off the fraction would give 22.
    QTest::newRow("1.5 of 15 rounds half up") << 1.5 << QSize(15, 15) << QSize(23, 23);
    // 15 by 10 becomes 22.5 by 15. The width is 22 here, not the 23 of the row above: with the
    // height at 15, the aspect ratio allows 15 * 15 / 10, which is 22 in whole numbers.
    QTest::newRow("1.5 of a wide icon keeps its aspect") << 1.5 << QSize(15, 10) << QSize(22, 15);
    // 22.5 by 12.5 rounds to 23 by 13. Here the ratio allows 13 * 18 / 10, or 23 in whole numbers,
    // so the full rounded width is reached.
    QTest::newRow("1.25 of 18 by 10") << 1.25 << QSize(18, 10) << QSize(23, 13);
}

void TestKvProfileModelItem::iconsAreScaledByTheScreenZoom()
{
    QFETCH(double, zoom);
    QFETCH(QSize, source);
    QFETCH(QSize, expected);
    const QString path = writeIcon(source.width(), source.height());
    QVERIFY(!path.isEmpty());

    // The zoom must be set before the setters run, because they scale at that moment. In the 1.25
    // row the icons then stay at 40 by 40 after the change to 2.0 below, where scaling on reading
    // would give 64 by 64.
    HxResourceMgr::setZoomDPI(zoom);
    KvProfileGroup group;
    group.setIcon(path);
    group.setIconLarge(path);
    KvProfileItem profile;
    // Only the large icon is set on the profile, so the pixmap showIcon() returns for it further
    // down has to come from there.
    profile.setIconLarge(path);
    QCOMPARE(KvProfileModelItem::loadScaledPixmap(path).size(), expected);
    // Scaled once, when set: a later zoom change does not touch it.
    HxResourceMgr::setZoomDPI(2.0);

    QCOMPARE(group.icon().size(), expected);
    QCOMPARE(group.iconLarge().size(), expected);
    QCOMPARE(group.showIcon().size(), expected);
    QCOMPARE(profile.showIcon().size(), expected);
    // The qualified call asks the base class directly, whatever KvProfileItem itself declares as
    // icon(). It is null because setIconLarge() does not fill the normal icon.
    QVERIFY(profile.KvProfileModelItem::icon().isNull());
}

void TestKvProfileModelItem::unreadableIconGivesNullPixmap()
{
    const QString notAnImage = m_dir.filePath(QStringLiteral("broken.png"));
    QFile file(notAnImage);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not an image");
    // Closing flushes the text to disk, so the loader meets a file that exists but holds no image,
    // a different case from the missing file below.
    file.close();

    KvProfileGroup group;
    // A readable icon comes first, so that the null pixmap after the next call proves that a
    // failed load replaces the old icon instead of leaving it in place.
    group.setIcon(writeIcon(4, 4));
    QVERIFY(!group.icon().isNull());
    group.setIcon(m_dir.filePath(QStringLiteral("missing.png")));
    QVERIFY(group.icon().isNull());
    QVERIFY(group.showIcon().isNull());
    group.setIconLarge(notAnImage);
    QVERIFY(group.iconLarge().isNull());
    group.setIcon(QString());
    QVERIFY(group.icon().isNull());
}

void TestKvProfileModelItem::databaseProfileShowsTranslatedName()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    QCOMPARE(sample.mp4->nativeName(), QStringLiteral("MP4 Video"));
    QCOMPARE(sample.mp4->name(), QStringLiteral("MP4-Video"));
    QCOMPARE(sample.video->name(), QStringLiteral("Videos"));
    // The catalogue has no entry for this name, and the lookup then falls back to the stored text.
    QCOMPARE(sample.avi->name(), QStringLiteral("AVI Video"));
}

// Membership in the user group decides whether a name is translated, not the text: two profiles
// with the same native name show different names at the same time.
void TestKvProfileModelItem::sameNameInUserDefinedStaysNative()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    CatalogueBuilder build(&model);
    KvProfileItem *own = build.profile(10010, QStringLiteral("MP4 Video"));
    sample.user->appendItem(own, 0);
    QCOMPARE(own->name(), QStringLiteral("MP4 Video"));
    QCOMPARE(sample.mp4->name(), QStringLiteral("MP4-Video"));

    // Leaving "User Defined" makes it an ordinary, translated name again.
    sample.user->removeItem(own);
    // The item is still read after removeItem(), so removing it from a group must not destroy it.
    QCOMPARE(own->name(), QStringLiteral("MP4-Video"));
}

// The exemption for user profiles covers the name alone; a description goes through the lookup
// wherever the profile sits.
void TestKvProfileModelItem::descriptionIsTranslatedForUserProfilesToo()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    const QString source = QStringLiteral("Plays on most phones and players.");
    const QString translated = QString::fromUtf8("Läuft auf den meisten Telefonen und Playern.");
    sample.phone->setNativeDescription(source);
    QCOMPARE(sample.phone->description(), translated);
    QCOMPARE(sample.mp4->description(), translated);
    // The lookup happens on reading and leaves the stored text as it was, so the native
    // description can still be saved or edited.
    QCOMPARE(sample.phone->nativeDescription(), source);
}

void TestKvProfileModelItem::untranslatedTextsComeBackExactlyAsStored_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("latin") << QStringLiteral("AVI Video");
    QTest::newRow("latin-1 letters") << QString::fromUtf8("Vidéo für Geräte");
    QTest::newRow("cyrillic and cjk") << QString::fromUtf8("Видео 高清 – ✓");
    QTest::newRow("emoji") << QString::fromUtf8("Clip \xF0\x9F\x8E\xAC");
    // Half of a surrogate pair has no valid UTF-8 form, so it would not survive a conversion to
    // UTF-8 and back. The row passes only if the stored string itself is returned when no
    // translation is found.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QStringLiteral("x");
}

void TestKvProfileModelItem::untranslatedTextsComeBackExactlyAsStored()
{
    QFETCH(QString, text);
    KvProfileModel model;
    SampleCatalogue sample(&model);
    sample.mp3->setNativeName(text);
    sample.mp3->setNativeDescription(text);
    sample.audio->setNativeName(text);
    QCOMPARE(sample.mp3->name(), text);
    QCOMPARE(sample.mp3->description(), text);
    QCOMPARE(sample.audio->name(), text);
}

// Cyrillic letters do not exist in Latin-1, so a lookup key made that way would lose them and miss
// the entry. The source text has to reach the translator as UTF-8.
void TestKvProfileModelItem::nonLatin1SourceTextIsLookedUpAsUtf8()
{
    KvProfileItem profile;
    profile.setNativeName(QString::fromUtf8("Видео для телефона"));
    profile.setNativeDescription(QString::fromUtf8("Видео для телефона"));
    QCOMPARE(profile.name(), QStringLiteral("Telefonvideo"));
    QCOMPARE(profile.description(), QStringLiteral("Telefonvideo"));
}

void TestKvProfileModelItem::nodesWithoutModelOrUserGroupAreTranslated()
{
    KvProfileItem loose;
    loose.setNativeName(QStringLiteral("MP4 Video"));
    QCOMPARE(loose.name(), QStringLiteral("MP4-Video"));

    KvProfileModel model;
    CatalogueBuilder build(&model);
    // An ordinary group that merely carries the title "User Defined". The profile in it is still
    // translated, so the title must not be what marks the user group.
    KvProfileGroup *plain = build.topGroup(4, QStringLiteral("User Defined"), 0);
    KvProfileItem *listed = build.profile(10000, QStringLiteral("MP4 Video"));
    plain->appendItem(listed, 0);
    plain->buildDescendantItemList();
    QCOMPARE(listed->name(), QStringLiteral("MP4-Video"));
}

void TestKvProfileModelItem::findProfileByNameUsesDisplayedNames()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    CatalogueBuilder build(&model);
    KvProfileItem *own = build.profile(10010, QStringLiteral("MP4 Video"));
    sample.user->appendItem(own, 0);

    // The shipped profile shows "MP4-Video"; the user profile keeps "MP4 Video".
    QCOMPARE(sample.all->findProfileByName(QStringLiteral("MP4-Video")), sample.mp4);
    QCOMPARE(sample.all->findProfileByName(QStringLiteral("MP4 Video")), own);
    // The search covers the profiles below the group it is called on and compares displayed names.
    // The match from the line above was appended to user, so it is not found from video.
    QCOMPARE(sample.video->findProfileByName(QStringLiteral("MP4 Video")), nullptr);
}

void TestKvProfileModelItem::modelShowsTranslatedTexts()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    const QModelIndex videoIndex = model.groupModelIndex(sample.video);
    QCOMPARE(videoIndex.data().toString(), QStringLiteral("Videos"));
    // The arguments are the group id, then the profile id; data() without a role asks for the
    // display text.
    const QModelIndex mp4Index = model.indexByGroupIDAndProfileID(7, 11);
    QCOMPARE(mp4Index.data().toString(), QStringLiteral("MP4-Video"));
    QCOMPARE(mp4Index.data(Qt::ToolTipRole).toString(),
             QString::fromUtf8("Läuft auf den meisten Telefonen und Playern."));
}

void TestKvProfileModelItem::translationsLeaveWithTheTranslator()
{
    KvProfileItem profile;
    profile.setNativeName(QStringLiteral("MP4 Video"));
    QCoreApplication::removeTranslator(m_translator);
    // No event loop runs between removing the translator and this call, so the new text must not
    // depend on an event being delivered later.
    QCOMPARE(profile.name(), QStringLiteral("MP4 Video"));
    QVERIFY(QCoreApplication::installTranslator(m_translator));
    QCOMPARE(profile.name(), QStringLiteral("MP4-Video"));
}

void TestKvProfileModelItem::rememberedNamesFollowLanguageRenameAndUserGroup()
{
    KvProfileModel model;
    SampleCatalogue sample(&model);
    // Asked once, so that the displayed names and the name index are remembered.
    QCOMPARE(sample.mp4->name(), QStringLiteral("MP4-Video"));
    QCOMPARE(sample.all->findProfileByName(QStringLiteral("MP4-Video")), sample.mp4);

    // When the translator leaves, the names and searches go back to the stored texts.
    QCoreApplication::removeTranslator(m_translator);
    QCOMPARE(sample.mp4->name(), QStringLiteral("MP4 Video"));
    QCOMPARE(model.groupModelIndex(sample.video).data().toString(), QStringLiteral("Video"));
    QCOMPARE(sample.all->findProfileByName(QStringLiteral("MP4 Video")), sample.mp4);
    // The old displayed name must be gone from the index too, not just joined by the new one.
    QCOMPARE(sample.all->findProfileByName(QStringLiteral("MP4-Video")), nullptr);
    QVERIFY(QCoreApplication::installTranslator(m_translator));
    QCOMPARE(sample.mp4->name(), QStringLiteral("MP4-Video"));
    QCOMPARE(sample.all->findProfileByName(QStringLiteral("MP4-Video")), sample.mp4);

    // A rename is seen at once, by name() and by the search.
    sample.mp4->setNativeName(QStringLiteral("Video"));
    // "Video" has a translation of its own, so the renamed profile now shows "Videos", the same as
    // the group; the search still returns the profile.
    QCOMPARE(sample.mp4->name(), QStringLiteral("Videos"));
    QCOMPARE(sample.all->findProfileByName(QStringLiteral("MP4-Video")), nullptr);
    QCOMPARE(sample.all->findProfileByName(QStringLiteral("Videos")), sample.mp4);

    // Joining "User Defined" makes the name the user's own words again.
    sample.user->appendItem(sample.mp4, 0);
    // mp4 could already be found from all before it joined user, and it is not taken out of any
    // group here. Joining user is enough to switch the name, and the index has to follow although
    // no text was changed.
    QCOMPARE(sample.mp4->name(), QStringLiteral("Video"));
    QCOMPARE(sample.all->findProfileByName(QStringLiteral("Video")), sample.mp4);
    QVERIFY(sample.user->removeItem(sample.mp4));
    QCOMPARE(sample.mp4->name(), QStringLiteral("Videos"));
}

QTEST_MAIN(TestKvProfileModelItem)
#include "tst_kvprofilemodelitem.moc"
