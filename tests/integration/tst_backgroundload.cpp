// A catalogue loaded on a worker thread and handed to the GUI thread, by hand
// and through KvProfileCatalogueLoader: the GUI thread then has the same
// catalogue, pictures and rows as from a load of its own, and the model
// follows the application as one made there does.

#include "kvprofilecatalogueloader.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// The directory comes from the environment at each call. If the variable is unset, the result is
// the absolute path /data/sample.db, which the existence check in initTestCase() then has to find.
QString sampleDb()
{
    return qEnvironmentVariable("KVPROFILE_BINARY_DIR") + QStringLiteral("/data/sample.db");
}

QString icons()
{
    return qEnvironmentVariable("KVPROFILE_SOURCE_DIR") + QStringLiteral("/data/icons");
}

// Paths of the user's two files. The by-hand load, the loader and the reference model in the
// comparison test get the same pair, so a difference between the models cannot come from their
// input.
struct LoadFiles
{
    QString user;
    QString recent;
};

// The worker's part of the pattern: make, load, give the model to the GUI thread.
std::unique_ptr<KvProfileModel> loadOnAWorkerByHand(const LoadFiles &files)
{
    // Written on the worker and read here after wait() has returned. That order makes the captures
    // by reference valid and needs no lock.
    std::unique_ptr<KvProfileModel> handedOver;
    // Taken before the worker starts, because inside the lambda currentThread() would name the
    // worker itself.
    QThread *gui = QThread::currentThread();
    std::unique_ptr<QThread> worker(QThread::create([&]() {
        auto model = std::make_unique<KvProfileModel>();
        model->loadProfileFromDB(sampleDb(), 1, icons(), files.user, files.recent);
        // An object can be pushed to another thread only from the thread it lives in, so this has
        // to run on the worker. Children move along with it, and the model must have no parent.
        model->moveToThread(gui);
        handedOver = std::move(model);
    }));
    worker->start();
    // This blocks without running an event loop. Events posted to the moved model therefore stay
    // queued until the calling test runs processEvents().
    worker->wait();
    return handedOver;
}

// Returns null if the load cannot start, takes longer than a minute or reports failure, so a
// caller needs just one check on the pointer.
std::unique_ptr<KvProfileModel> loadThroughTheLoader(const LoadFiles &files)
{
    KvProfileCatalogueLoader loader;
    // The spy is connected before start(), so the signal cannot be missed however short the load
    // is.
    QSignalSpy finished(&loader, &KvProfileCatalogueLoader::finished);
    if (!finished.isValid() || !loader.start(sampleDb(), 1, icons(), files.user, files.recent))
        return nullptr;
    // No events have run since start(), so the loader must still count as running. The spy's
    // wait() then spins the event loop until the signal comes, and the signal's first argument is
    // the success flag.
    if (!loader.isRunning() || !finished.wait(60000) || !finished.at(0).at(0).toBool())
        return nullptr;
    // The caller becomes the owner. The loader is destroyed on return, so the model must be able
    // to outlive it.
    return std::unique_ptr<KvProfileModel>(loader.takeModel());
}

// Draws one row into an image through the node's own paintItem(), with fixed size, background and
// palette. Two models can then be compared pixel by pixel without a view.
QImage paintedRow(const KvProfileModel &model, const QModelIndex &index)
{
    QImage row(420, 64, QImage::Format_ARGB32_Premultiplied);
    row.fill(Qt::white);
    // The index's internal id is the key by which the model finds its node. An unknown id ends in
    // a null image.
    KvProfileModelItem *node = model.modelItemByModelIndexID(int(index.internalId()));
    if (!node)
        return QImage();
    QPainter painter(&row);
    QStyleOptionViewItem option;
    option.rect = row.rect();
    option.palette = QApplication::palette();
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    node->paintItem(&painter, option, index);
    return row;
}

} // namespace

// Each test builds its own model or loader. What they share is the temporary directory and the one
// user profile that initTestCase() writes into it.
class TestBackgroundLoad : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    LoadFiles m_files;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(QFile::exists(sampleDb()), qPrintable(sampleDb()));
        m_files = {m_dir.filePath(QStringLiteral("user.xml")), m_dir.filePath(QStringLiteral("recent.xml"))};
        // Just the user file is created here; the recent list is left as a path without a file.
        // The destructor closes the file, so its bytes are on disk before the first test loads it.
        QFile user(m_files.user);
        QVERIFY(user.open(QIODevice::WriteOnly));
        user.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UserProfileSet>\n    <Profile>\n"
                   "        <Id value=\"10000\"/>\n        <ProfileName value=\"Mine\"/>\n"
                   "        <ProfileIconLarge value=\"profile_mp4_large.png\"/>\n    </Profile>\n</UserProfileSet>\n");
    }

    void aCatalogueLoadedOffTheGuiThreadMatchesOneLoadedOnIt_data()
    {
        QTest::addColumn<bool>("throughTheLoader");
        QTest::newRow("by hand") << false;
        QTest::newRow("through the loader") << true;
    }

    // Walks the reference catalogue group by group and profile by profile, comparing text, picture
    // and painted row at the same positions in both models.
    void aCatalogueLoadedOffTheGuiThreadMatchesOneLoadedOnIt()
    {
        QFETCH(bool, throughTheLoader);
        const std::unique_ptr<KvProfileModel> model =
            throughTheLoader ? loadThroughTheLoader(m_files) : loadOnAWorkerByHand(m_files);
        QVERIFY(model);
        QCOMPARE(model->thread(), QThread::currentThread());
        // The tester checks the model's indexes and parents on construction and after each change
        // signal. In this mode a violation counts as a failed test and does not abort the program.
        QAbstractItemModelTester tester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);

        KvProfileModel reference;
        QVERIFY(reference.loadProfileFromDB(sampleDb(), 1, icons(), m_files.user, m_files.recent));
        // The group counts are compared first, so the loop below can use the reference's count for
        // both models.
        QCOMPARE(model->rowCount(), reference.rowCount());
        QVERIFY(model->groupUserDefined());
        QCOMPARE(model->groupUserDefined()->itemCount(), 1);
        for (int g = 0; g < reference.rowCount(); ++g) {
            const QModelIndex group = model->index(g, 0);
            const QModelIndex referenceGroup = reference.index(g, 0);
            QCOMPARE(group.data().toString(), referenceGroup.data().toString());
            QCOMPARE(model->rowCount(group), reference.rowCount(referenceGroup));
            QCOMPARE(paintedRow(*model, group), paintedRow(reference, referenceGroup));
            for (int p = 0; p < reference.rowCount(referenceGroup); ++p) {
                const QModelIndex profile = model->index(p, 0, group);
                const QModelIndex referenceProfile = reference.index(p, 0, referenceGroup);
                QCOMPARE(profile.data().toString(), referenceProfile.data().toString());
                // The pictures were read on the worker and become pixmaps here.
                QCOMPARE(profile.data(Qt::DecorationRole).value<QPixmap>().toImage(),
                         referenceProfile.data(Qt::DecorationRole).value<QPixmap>().toImage());
                QCOMPARE(paintedRow(*model, profile), paintedRow(reference, referenceProfile));
            }
        }
    }

    void aHandedOverModelFollowsTheApplicationsLanguage()
    {
        const std::unique_ptr<KvProfileModel> model = loadOnAWorkerByHand(m_files);
        QVERIFY(model);
        // The filter is installed from the GUI thread once the model has arrived there.
        QCoreApplication::processEvents();
        const quint64 before = model->nameRevision();
        QEvent languageChange(QEvent::LanguageChange);
        // sendEvent() delivers synchronously, event filters on the application included, so the
        // revision can be compared directly afterwards.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &languageChange);
        QVERIFY(model->nameRevision() > before);
    }

    void everyPartOfAHandedOverModelLivesOnTheGuiThread()
    {
        const std::unique_ptr<KvProfileModel> model = loadOnAWorkerByHand(m_files);
        QVERIFY(model);
        // Work the model queued on the worker (watching the shared files) runs here.
        QCoreApplication::processEvents();
        // The second pass picks up events that handlers in the first one may have posted.
        QCoreApplication::processEvents();
        const QList<QObject *> parts = model->findChildren<QObject *>();
        // Without this check the loop below would also pass for a model that has no child objects.
        QVERIFY(!parts.isEmpty());
        for (const QObject *part : parts)
            QCOMPARE(part->thread(), QThread::currentThread());
    }

    void picturesBecomePixmapsOnceAndGoWithTheirNodes()
    {
        KvProfileModel model;
        QVERIFY(model.loadProfileFromDB(sampleDb(), 1, icons(), QString(), QString()));
        QVERIFY(model.cachedItemCount() > 0);
        const KvProfileItem *profile = model.cachedItemByIndex(0);
        // The picture is a copy, so it can still be used after clear(), when the profile pointer
        // must no longer be touched.
        const QImage picture = profile->iconLargeImage();
        QVERIFY(!picture.isNull());
        const QPixmap first = profile->iconLarge();
        QCOMPARE(first.devicePixelRatio(), picture.devicePixelRatio());
        QCOMPARE(first.size(), picture.size());
        // Asked again, the same pixmap comes back.
        QCOMPARE(profile->iconLarge().cacheKey(), first.cacheKey());

        // The catalogue goes, and the pixmaps made of its pictures with it.
        model.clear();
        // The same picture in a new item has to give a pixmap with a new key. The old key would
        // mean that the earlier pixmap was still cached.
        KvProfileItem stranger;
        stranger.setIconLargeImage(picture);
        QVERIFY(stranger.iconLarge().cacheKey() != first.cacheKey());
    }

    void aFailedBackgroundLoadSaysWhy()
    {
        KvProfileCatalogueLoader loader;
        QSignalSpy finished(&loader, &KvProfileCatalogueLoader::finished);
        QVERIFY(finished.isValid());
        // A missing database does not make start() fail. The error is found on the worker and
        // arrives as finished(false).
        QVERIFY(loader.start(m_dir.filePath(QStringLiteral("absent.db")), 1, icons(), QString(), QString()));
        // One load at a time per loader.
        QVERIFY(!loader.start(sampleDb(), 1, icons(), QString(), QString()));
        QVERIFY(finished.wait(60000));
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QVERIFY(!loader.isRunning());
        QVERIFY2(loader.errorString().contains(QLatin1String("absent.db")), qPrintable(loader.errorString()));
        // A failed load still hands over a model, an empty one. Ownership passes once, so the
        // second takeModel() returns null.
        const std::unique_ptr<KvProfileModel> model(loader.takeModel());
        QVERIFY(model);
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(!loader.takeModel());
    }

    void aLoaderDestroyedWhileLoadingEndsTheLoadCleanly()
    {
        // QPointer turns null when its object is destroyed, which is what the last check of this
        // test looks at.
        QPointer<KvProfileCatalogueLoader> loader = new KvProfileCatalogueLoader;
        QVERIFY(loader->start(sampleDb(), 1, icons(), m_files.user, m_files.recent));
        delete loader;
        // The finished load's notice dies with the loader: nothing arrives afterwards.
        QCoreApplication::processEvents();
        QVERIFY(!loader);
    }
};

QTEST_MAIN(TestBackgroundLoad)
#include "tst_backgroundload.moc"
