// How long the GUI thread is blocked while a catalogue loads: loaded in place
// on the GUI thread (blocked for the whole load) against KvProfileCatalogueLoader
// (blocked only for the longest stretch between two turns of the event loop,
// the hand-over included). The catalogue is the sample one, its profiles copied
// sixty times, with their pictures.
//   bench_backgroundload [SAMPLE.db ICON_DIR]
// Exit status 1 when the background load blocks the GUI thread for more than a
// tenth of what the load in place does.
#include "kvprofilebox.h"
#include "kvprofilecatalogueloader.h"
#include "kvprofilemodel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

const int Copies = 60;
const int Rounds = 3;

// The sample catalogue with every profile and membership copied, each copy's ids 1000 further on.
bool growCatalogue(const QString &path)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("grow"));
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery q(db);
        const auto run = [&](const QString &statement) { ok = ok && q.exec(statement); };
        run(QStringLiteral("create temporary table item_copy as select * from profile_item"));
        run(QStringLiteral("create temporary table member_copy as select * from profile_group_item"));
        db.transaction();
        for (int copy = 1; copy <= Copies && ok; ++copy) {
            run(QStringLiteral("update item_copy set id = id + 1000, name = name || ' +'"));
            run(QStringLiteral("update member_copy set item_id = item_id + 1000, sequence = sequence + 1000"));
            run(QStringLiteral("insert into profile_item select * from item_copy"));
            run(QStringLiteral("insert into profile_group_item select * from member_copy"));
        }
        ok = db.commit() && ok;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("grow"));
    return ok;
}

// Milliseconds the GUI thread is blocked by a load in place, showing the result in a box.
qint64 blockedInPlace(const QString &db, const QString &icons, const QString &userFile, int *profiles)
{
    QElapsedTimer clock;
    clock.start();
    KvProfileModel model;
    model.loadProfileFromDB(db, 1, icons, userFile, QString());
    KvProfileBox box;
    box.setProfileModel(&model, model.index(0, 0, model.index(0, 0)));
    *profiles = model.cachedItemCount();
    return clock.elapsed();
}

// The longest stretch, in milliseconds, between two turns of the GUI thread's event loop
// while the loader works and the box takes the model.
qint64 blockedInBackground(const QString &db, const QString &icons, const QString &userFile, int *profiles)
{
    QEventLoop loop;
    QElapsedTimer sinceTurn;
    qint64 longest = 0;
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTurn.restart());
    });
    std::unique_ptr<KvProfileModel> model;
    KvProfileBox box;
    KvProfileCatalogueLoader loader;
    QObject::connect(&loader, &KvProfileCatalogueLoader::finished, [&] {
        model.reset(loader.takeModel());
        box.setProfileModel(model.get(), model->index(0, 0, model->index(0, 0)));
        loop.quit();
    });
    sinceTurn.start();
    turns.start();
    loader.start(db, 1, icons, userFile, QString());
    loop.exec();
    longest = std::max(longest, sinceTurn.elapsed());
    *profiles = model ? model->cachedItemCount() : 0;
    return longest;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString sample = args.value(1, QStringLiteral(KVBENCH_SAMPLE_DB));
    const QString icons = args.value(2, QStringLiteral(KVBENCH_ICONS));
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("grown.db"));
    if (!dir.isValid() || !QFile::copy(sample, db) || !growCatalogue(db)) {
        std::fprintf(stderr, "bench_backgroundload: cannot make the catalogue from %s\n", qPrintable(sample));
        return 2;
    }
    const QString userFile = dir.filePath(QStringLiteral("user.xml"));

    qint64 inPlace = -1;
    qint64 background = -1;
    int placeProfiles = 0;
    int backgroundProfiles = 0;
    for (int round = 0; round < Rounds; ++round) {
        const qint64 p = blockedInPlace(db, icons, userFile, &placeProfiles);
        const qint64 b = blockedInBackground(db, icons, userFile, &backgroundProfiles);
        inPlace = inPlace < 0 ? p : std::min(inPlace, p);
        background = background < 0 ? b : std::min(background, b);
    }
    if (placeProfiles != backgroundProfiles || placeProfiles == 0) {
        std::fprintf(stderr, "bench_backgroundload: the loads differ (%d and %d profiles)\n", placeProfiles,
                     backgroundProfiles);
        return 2;
    }
    std::printf("catalogue of %d profiles; GUI thread blocked (best of %d):\n", placeProfiles, Rounds);
    std::printf("  loaded in place         %6lld ms\n", static_cast<long long>(inPlace));
    std::printf("  loaded in background    %6lld ms (longest stretch, hand-over included)\n",
                static_cast<long long>(background));
    const bool goal = background * 10 <= std::max<qint64>(inPlace, 1);
    std::printf("  goal: at most a tenth   %s\n", goal ? "met" : "NOT met");
    return goal ? 0 : 1;
}
