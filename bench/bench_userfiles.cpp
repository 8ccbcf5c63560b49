// How the user profile file scales, against floors measured in the same run.
//
// Writes user files of 10,000 and 50,000 profiles (every field filled, about
// 0.55 KB each) and prints, as medians over a few rounds:
//
//     figure              size  library  floor  ratio
//     load (ms)                 the loader   QXmlStreamReader over the file, nothing kept
//     save (ms)                 the writer   QXmlStreamWriter of the same elements
//     load peak (KiB)           peak growth while loading   memory the loaded profiles keep
//
// The memory ratio says how much more than the result a load holds at its
// peak; a reader that keeps the whole document (DOM) shows several times the
// file size here, a streaming one stays near 1.
//
// Then, for the files several processes share (at --shared-sizes, 100 and 10,000 by default):
//
//     merged save, file as left (ms)     a model's save when nobody else wrote since its load
//     merged save, file changed (ms)     the save after another writer added a profile: the
//                                        file is read again and merged before it is written
//     watcher merge, 1 added (ms)        the whole merge of another writer's new profile
//     watcher longest stall (ms)         the longest the event loop was held up meanwhile
//
// The floor of the saves is the save without merge (the writer under the file's lock).
//
// Then the import of an export (at --import-sizes, 2,000 to 16,000 by default):
//
//     import, one name (ms)              every profile of the file named alike, so each is renamed
//                                        ("Name (2)", "Name (3)", ...); the floor is the import of
//                                        as many profiles of distinct names. A ratio that grows
//                                        with the size is a rename that is not linear.
//
// Usage: bench_userfiles [--sizes 10000,50000] [--shared-sizes 100,10000] [--import-sizes 2000,4000,8000,16000]
//                        [--rounds N]
// Each memory figure is taken in a fresh child process (peak RSS is per process).
#include "kvprofile.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilesharedfiles_p.h"
#include "kvprofileusergroup.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

template<typename F>
double millisecondsOf(F &&work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

qint64 statusKiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

struct Catalogue {
    KvProfileModel model;
    KvProfileUserGroup *user;
    Catalogue()
    {
        user = new KvProfileUserGroup(3, QStringLiteral("User Defined"), &model);
        user->setModel(&model);
        model.appendCachedGroup(user);
        model.rootGroup()->appendGroup(user, 0);
    }
};

void fill(KvProfileItem &p, int i)
{
    p.setProfileID(10000 + (i % 55000));
    p.setNativeName(QStringLiteral("User profile %1").arg(i));
    p.setNativeDescription(QStringLiteral("Saved from MP4 H.264 Video with my own settings"));
    p.icon = QStringLiteral("profile_mp4.png");
    p.icon_large = QStringLiteral("profile_mp4_large.png");
    p.format_ext = QStringLiteral("mp4");
    p.format_name = QStringLiteral("mp4");
    p.video_codec_name = QStringLiteral("libx264");
    p.width = 1280;
    p.height = 720;
    p.frame_rate = 25;
    p.video_bitrate = 2000000;
    p.audio_codec_name = QStringLiteral("libfaac");
    p.sample_rate = 44100;
    p.channel = 2;
    p.audio_bitrate = 128000;
    p.video_codecs = QStringLiteral("libx264$H.264,mpeg4$MPEG-4");
    p.resolutions = QStringLiteral("640*480,1280*720,1920*1080");
    p.frame_rates = QStringLiteral("0$Keep Original,25$25,30$30");
    p.video_bitrates = QStringLiteral("1000000$1000 kbps,2000000$2000 kbps");
    p.audio_codecs = QStringLiteral("libfaac$AAC");
    p.sample_rates = QStringLiteral("44100$44100 Hz,48000$48000 Hz");
    p.channels = QStringLiteral("2$Stereo");
    p.audio_bitrates = QStringLiteral("128000$128 kbps");
}

void build(Catalogue &c, int profiles)
{
    for (int i = 0; i < profiles; ++i) {
        auto *p = new KvProfileItem(&c.model);
        fill(*p, i);
        p->setModel(&c.model);
        c.model.appendCachedItem(p);
        c.user->appendItem(p, i);
    }
}

// Floor of a load: every element of the file read once, nothing kept.
int streamOnly(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QXmlStreamReader xml(&file);
    int elements = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            ++elements;
            (void)xml.attributes().value(QStringLiteral("value"));
        }
    }
    return xml.hasError() ? -1 : elements;
}

// Floor of a save: the same elements through QXmlStreamWriter.
void writeOnly(const QString &path, int profiles)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("UserProfileSet"));
    KvProfileItem p;
    for (int i = 0; i < profiles; ++i) {
        fill(p, i);
        xml.writeStartElement(QStringLiteral("Profile"));
        xml.writeEmptyElement(QStringLiteral("Id"));
        xml.writeAttribute(QStringLiteral("value"), QString::number(p.profileID()));
        for (int f = 0; f < 32; ++f) {
            xml.writeEmptyElement(QStringLiteral("Field%1").arg(f));
            xml.writeAttribute(QStringLiteral("value"), f % 2 ? p.video_codecs : QString::number(p.width));
        }
        xml.writeEndElement();
    }
    xml.writeEndDocument();
}

// Child mode: one load, then the memory figures on stdout.
int measureMemory(const QString &path)
{
    const qint64 before = statusKiB("VmRSS:");
    Catalogue c;
    if (!KvProfile().loadUserProfileFile(c.user, path, QString()))
        return 1;
#ifdef __GLIBC__
    // Hand what the load freed back to the system, so the resident size is what the profiles keep.
    malloc_trim(0);
#endif
    const qint64 kept = statusKiB("VmRSS:") - before;
    std::printf("%lld %lld\n", statusKiB("VmHWM:") - before, kept);
    return 0;
}

// Another writer of the same file: loads it, adds one profile, saves (merging as any model does).
void anotherWriterAdds(const QString &path, int serial)
{
    Catalogue other;
    KvProfile().loadUserProfileFile(other.user, path, QString());
    auto *p = new KvProfileItem(&other.model);
    fill(*p, serial);
    p->setProfileID(other.user->newProfileID());
    p->setNativeName(QStringLiteral("Added elsewhere %1").arg(serial));
    p->setModel(&other.model);
    other.model.addUserProfile(p);
    other.model.saveUserProfiles(path);
}

void sharedFigures(const QString &directory, int size, int rounds)
{
    const QString path = directory + QStringLiteral("/shared-%1.xml").arg(size);
    {
        Catalogue c;
        build(c, size);
        KvProfile().saveUserProfileFile(c.user, path);
    }
    auto row = [size](const char *figure, double library, double floor) {
        if (floor > 0)
            std::printf("%-32s %8d %10.2f %10.2f %6.2f\n", figure, size, library, floor, library / floor);
        else
            std::printf("%-32s %8d %10.2f %10s %6s\n", figure, size, library, "-", "-");
    };
    std::vector<double> asLeft, changed, plain, merge, stall;
    Catalogue c;
    KvProfile().loadUserProfileFile(c.user, path, QString());
    KvProfileSharedFiles *shared = KvProfileSharedFiles::of(&c.model);
    const QString plainPath = path + QStringLiteral(".plain");
    int serial = size;
    for (int r = 0; r < rounds; ++r) {
        plain.push_back(millisecondsOf([&] { KvProfile().saveUserProfileFile(c.user, plainPath); }));
        asLeft.push_back(millisecondsOf([&] { c.model.saveUserProfiles(path); }));
        anotherWriterAdds(path, ++serial);
        changed.push_back(millisecondsOf([&] { c.model.saveUserProfiles(path); }));

        anotherWriterAdds(path, ++serial);
        merge.push_back(millisecondsOf([&] { shared->mergeChangesNow(); }));

        // The same through the watcher, the event loop running: the longest gap between
        // the ticks of a 1 ms timer is the longest the model held the loop up.
        anotherWriterAdds(path, ++serial);
        const int expected = c.user->directItemCount() + 1;
        QEventLoop loop;
        QTimer tick;
        tick.setInterval(1);
        QElapsedTimer sinceTick;
        QElapsedTimer overall;
        double longest = 0;
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
            if (c.user->directItemCount() >= expected || overall.elapsed() > 20000)
                loop.quit();
        });
        sinceTick.start();
        overall.start();
        tick.start();
        loop.exec();
        stall.push_back(longest);
    }
    row("merged save, file as left (ms)", median(asLeft), median(plain));
    row("merged save, file changed (ms)", median(changed), median(plain));
    row("watcher merge, 1 added (ms)", median(merge), 0);
    row("watcher longest stall (ms)", median(stall), 0);
    std::fflush(stdout);
}

// An export of size profiles, all named alike or each its own name.
QString writeExport(const QString &directory, int size, bool oneName)
{
    const QString path = directory + QStringLiteral("/export-%1-%2.xml").arg(size).arg(oneName ? 1 : 0);
    Catalogue c;
    build(c, size);
    for (int i = 0; i < c.user->directItemCount(); ++i)
        c.user->directItem(i)->setNativeName(oneName ? QStringLiteral("Same name") : QStringLiteral("Name %1").arg(i));
    c.model.exportUserProfiles(path);
    return path;
}

void importFigures(const QString &directory, int size, int rounds)
{
    const QString alike = writeExport(directory, size, true);
    const QString distinct = writeExport(directory, size, false);
    std::vector<double> library, floor;
    for (int r = 0; r < rounds; ++r) {
        library.push_back(millisecondsOf([&] {
            Catalogue c;
            c.model.importUserProfiles(alike);
        }));
        floor.push_back(millisecondsOf([&] {
            Catalogue c;
            c.model.importUserProfiles(distinct);
        }));
    }
    std::printf("%-32s %8d %10.2f %10.2f %6.2f\n", "import, one name (ms)", size, median(library), median(floor),
                median(library) / std::max(median(floor), 0.001));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("--memory"))
        return measureMemory(arguments.at(2));

    // The user file holds at most one profile per id of the user block (55,535).
    QList<int> sizes{10000, 50000};
    QList<int> sharedSizes{100, 10000};
    QList<int> importSizes{2000, 4000, 8000, 16000};
    int rounds = 3;
    for (int i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--sizes")) {
            sizes.clear();
            for (const QString &s : arguments.at(i + 1).split(QLatin1Char(',')))
                sizes.append(s.toInt());
        } else if (arguments.at(i) == QLatin1String("--shared-sizes")) {
            sharedSizes.clear();
            for (const QString &s : arguments.at(i + 1).split(QLatin1Char(',')))
                sharedSizes.append(s.toInt());
        } else if (arguments.at(i) == QLatin1String("--import-sizes")) {
            importSizes.clear();
            for (const QString &s : arguments.at(i + 1).split(QLatin1Char(',')))
                importSizes.append(s.toInt());
        } else if (arguments.at(i) == QLatin1String("--rounds")) {
            rounds = qMax(1, arguments.at(i + 1).toInt());
        }
    }
    QTemporaryDir dir;
    std::printf("%-20s %8s %10s %10s %6s\n", "figure", "size", "library", "floor", "ratio");
    for (int size : sizes) {
        const QString path = dir.filePath(QStringLiteral("user-%1.xml").arg(size));
        std::vector<double> save, saveFloor, load, loadFloor;
        {
            Catalogue c;
            build(c, size);
            for (int r = 0; r < rounds; ++r) {
                save.push_back(millisecondsOf([&] { KvProfile().saveUserProfileFile(c.user, path); }));
                saveFloor.push_back(millisecondsOf([&] { writeOnly(path + QStringLiteral(".floor"), size); }));
            }
        }
        for (int r = 0; r < rounds; ++r) {
            load.push_back(millisecondsOf([&] {
                Catalogue c;
                KvProfile().loadUserProfileFile(c.user, path, QString());
            }));
            loadFloor.push_back(millisecondsOf([&] { streamOnly(path); }));
        }
        auto row = [size](const char *figure, double library, double floor) {
            std::printf("%-20s %8d %10.1f %10.1f %6.2f\n", figure, size, library, floor, floor > 0 ? library / floor : 0.0);
        };
        row("save (ms)", median(save), median(saveFloor));
        row("load (ms)", median(load), median(loadFloor));

        auto child = [&]() {
            QProcess process;
            process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), path});
            process.waitForFinished(-1);
            const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
            return qMakePair(figures.value(0).toDouble(), figures.value(1).toDouble());
        };
        const auto library = child();
        row("load peak (KiB)", library.first, library.second);
        std::printf("%-20s %8d %10.0f\n", "file size (KiB)", size, double(QFile(path).size()) / 1024);
        std::fflush(stdout);
    }
    for (int size : sharedSizes)
        sharedFigures(dir.path(), size, rounds);
    for (int size : importSizes)
        importFigures(dir.path(), size, rounds);
    return 0;
}
