// How the catalogue scales against a floor measured in the same run.
//
// Generates catalogues of 1,000, 10,000 and 60,000 profiles in the shipped
// schema (groups, hierarchy, memberships, exclusions, icons) and their XML
// descriptions, then measures each figure for the library and for its floor,
// alternating the two over several rounds, and prints the medians:
//
//     figure  size  library  floor  ratio
//
// The floors do the least work that gives the same result:
//   catalogue load       the same catalogue queries through the sqlite3 C API,
//                        rows kept as plain records of QStrings and ints
//   search keystroke     one QRegularExpression pass over the displayed names
//   words keystroke      one pass over the names folded beforehand (QStringView::contains);
//                        the same keystroke is then timed in its parts: the search as
//                        the text is set, the list settling, a repaint of the rows alone;
//   a repaint            the rows shown drawn as plain text with QPainter::drawText
//                        (name and description, elided), no icons or backgrounds; the
//                        whole keystroke is given once more against both floors together
//   findProfileByName    one QHash lookup of the name
//   XML import           QXmlStreamReader over the same files and a bulk insert
//                        with prepared sqlite3 statements in one transaction
//   peak memory          the same floors run in a process of their own
// Figures without a floor (popup, user profile edits) print "-" there; the
// popup's first open after a load is measured opened at once, 200 ms and 1 s
// later, with the longest the GUI thread stalls for the names measured ahead. After
// the sizes, "catalogue load growth" gives how many times longer the load and
// its floor take at each size than at the one before (and at the last size
// than at the first), with the library's growth over the floor's as the ratio.
//
// Usage: bench_kvprofile [--sizes 1000,10000,60000] [--rounds N] [--keep DIR]
// Only the library's public API is used.
#include "kvfileinputfilter.h"
#include "kvprofileallgroup.h"
#include "kvprofilebox.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofileusergroup.h"
#include "kvprofiletypes.h"
#include "kvprofileview.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// ---------------------------------------------------------------- helpers

double median(std::vector<double> values)
{
    // Without this guard the even branch would read values[-1] of an empty vector. No samples give
    // 0.
    if (values.empty())
        return 0;
    // The vector was passed by value, so sorting leaves the caller's samples in the order they
    // were measured; benchImport() later reads back() of its own vector.
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // An odd count takes the middle sample, an even one the mean of the two in the middle: {5, 1,
    // 3} gives 3 and {4, 1, 3, 2} gives 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs the callable once and returns its wall-clock time as a fraction of a millisecond, so 2,500
// ns gives 0.0025. Objects created inside the callable are also destroyed inside the measurement;
// what must not count has to live outside it.
template<typename F>
double millisecondsOf(F &&work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Peak resident memory of this process so far, in KiB.
qint64 peakResidentKiB()
{
    // Linux keeps the high-water mark of resident memory in this file. The mark does not fall when
    // memory is freed, so one process can measure one workload; childPeakKiB() starts a new
    // process for each.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // The line looks like "VmHWM:    51234 kB". Six characters of label are cut, the padding
        // is trimmed, and the part before the next space, 51234, is the number.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    // Reached when the system offers no such line; the result is then -1, as when the file cannot
    // be opened.
    return -1;
}

// Ends the whole run with status 1. In a child run, childPeakKiB() sees that status and stops the
// parent as well.
[[noreturn]] void die(const QString &message)
{
    std::fprintf(stderr, "bench_kvprofile: %s\n", message.toUtf8().constData());
    std::exit(1);
}

// The message is an ordinary argument, so it is built even when the condition holds. Inside a
// timed block it should therefore stay a plain literal, with no formatting or queries in it.
void check(bool condition, const QString &message)
{
    if (!condition)
        die(message);
}

// Runs one or more statements without results. A failure is printed with the first 120 characters
// of the SQL and returned as false; it does not end the run unless the caller passes the result to
// check().
bool exec(sqlite3 *db, const QString &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "bench_kvprofile: %s: %s\n", sql.left(120).toUtf8().constData(), error ? error : "?");
        // SQLite allocates the message and the caller has to free it with sqlite3_free(), which
        // accepts a null pointer.
        sqlite3_free(error);
        return false;
    }
    return true;
}

// The path is a macro that the build has to define as a string literal. Reading the shipped schema
// at run time keeps the generated databases in step with it.
QString schemaText()
{
    QFile file(QStringLiteral(KVPROFILE_SCHEMA_SQL));
    check(file.open(QIODevice::ReadOnly), QStringLiteral("cannot read %1").arg(file.fileName()));
    return QString::fromUtf8(file.readAll());
}

// Returns an open handle that the caller must close, or ends the run. Write access also creates
// the file if it is absent, while read-only access to an absent file fails.
sqlite3 *openDatabase(const QString &path, bool readOnly)
{
    sqlite3 *db = nullptr;
    const int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) != SQLITE_OK)
        die(QStringLiteral("cannot open %1").arg(path));
    return db;
}

// An empty database in the shipped schema.
void createEmptyDatabase(const QString &path)
{
    // The file goes first so that rows of an earlier round, or of an earlier run in a --keep
    // directory, cannot add to the counts that are checked afterwards.
    QFile::remove(path);
    sqlite3 *db = openDatabase(path, false);
    check(exec(db, schemaText()), QStringLiteral("schema"));
    sqlite3_close(db);
}

// Copies a column into a QString. The pointer SQLite hands out is good only until the statement is
// stepped, reset or finalized, so the copy has to be made while the row is current.
QString text16(sqlite3_stmt *statement, int column)
{
    // The text is fetched before its length: the first call converts the value to UTF-16 and the
    // second then reports the size of that form.
    const void *data = sqlite3_column_text16(statement, column);
    const int bytes = sqlite3_column_bytes16(statement, column);
    // The size is in bytes and a QChar takes two, so 24 bytes make 12 characters. SQL null becomes
    // a null QString.
    return data ? QString(reinterpret_cast<const QChar *>(data), bytes / 2) : QString();
}

// ---------------------------------------------------------------- the catalogue

// Value lists as real profiles carry them (a few hundred characters each).
const char *const VideoCodecs = "libx264$H.264,mpeg4$MPEG-4,libxvid$Xvid";
// Entries here are bare width*height pairs, whereas the other lists pair each value with a label
// after a dollar sign.
const char *const Resolutions = "320*240,640*360,640*480,854*480,1280*720,1440*1080,1920*1080";
const char *const FrameRates = "0$Keep Original,15$15 fps,24$24 fps,25$25 fps,30$30 fps";
const char *const VideoBitRates = "256000$256 kbps,512000$512 kbps,768000$768 kbps,1000000$1000 kbps,1500000$1500 kbps,"
                                  "2000000$2000 kbps,3000000$3000 kbps,4000000$4000 kbps";
// The single values that generate() writes into each profile (libx264, 2000000, libfaac, 44100, 2,
// 128000) each occur in the matching list, so keep the two in agreement when changing either.
const char *const AudioCodecs = "libfaac$AAC,libmp3lame$MP3";
const char *const SampleRates = "22050$22050 Hz,32000$32000 Hz,44100$44100 Hz,48000$48000 Hz";
const char *const Channels = "1$Mono,2$Stereo";
const char *const AudioBitRates = "64000$64 kbps,96000$96 kbps,128000$128 kbps,160000$160 kbps,192000$192 kbps";

// Both arrays hold eight words and are indexed modulo a literal 8 in several places. Removing a
// word without changing those would read past the end.
const char *const Devices[] = {"Phone", "Tablet", "Player", "Console", "Television", "Camera", "Laptop", "Watch"};
const char *const Formats[] = {"MP4", "AVI", "MKV", "MOV", "WMV", "FLV", "3GP", "WebM"};

// These counts tie writeIcons(), which numbers the files from 0, to generate(), which takes ids
// modulo the same counts. Each icon name in a row thus has a file, and many profiles share one
// picture.
constexpr int SmallIcons = 12;
constexpr int LargeIcons = 12;
constexpr int GroupIcons = 6;

// What generate() made: where the files are, and the counts a correct load of set 1 has to
// reproduce. checkLoaded() and checkFloor() compare against these counts, so they must follow any
// change to the generated structure.
struct Catalogue {
    int size = 0;
    QString database;
    QString groupsXml;
    QString profilesXml;
    QString icons;
    int groups = 0;          // groups set 1 loads
    int topGroups = 0;       // shown at the top level, the three built-in ones included
    int largestGroupId = 0;  // a plain top-level group with many profiles
};

// Makes a name from the id alone, so the database and the XML agree without a stored table. Id 75
// gives "MOV Tablet 240p #75": 75 % 8 is 3, 75 / 8 % 8 is 1, and 75 % 5 is 0. The id at the end
// keeps names unique.
QString profileName(int id)
{
    return QStringLiteral("%1 %2 %3p #%4")
        .arg(QLatin1String(Formats[id % 8]), QLatin1String(Devices[(id / 8) % 8]))
        .arg(240 + (id % 5) * 240)
        .arg(id);
}

void writeIcons(const QString &directory)
{
    QDir().mkpath(directory);
    for (int i = 0; i < SmallIcons; ++i) {
        QImage image(16, 16, QImage::Format_ARGB32);
        // Hue runs from 0 to 359. Twelve icons in steps of 30 end at 330, so a larger count needs
        // a smaller step, and the same holds for the six group icons in steps of 60.
        image.fill(QColor::fromHsv(i * 30, 200, 200));
        image.save(QStringLiteral("%1/p%2.png").arg(directory).arg(i));
    }
    for (int i = 0; i < LargeIcons; ++i) {
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(QColor::fromHsv(i * 30, 120, 220));
        image.save(QStringLiteral("%1/pl%2.png").arg(directory).arg(i));
    }
    for (int i = 0; i < GroupIcons; ++i) {
        QImage image(24, 24, QImage::Format_ARGB32);
        image.fill(QColor::fromHsv(i * 60, 220, 160));
        image.save(QStringLiteral("%1/g%2.png").arg(directory).arg(i));
    }
    for (const char *badge : {"group_more.png", "flag_cuda.png", "flag_ati.png"}) {
        QImage image(12, 12, QImage::Format_ARGB32);
        image.fill(Qt::darkGray);
        image.save(directory + QLatin1Char('/') + QLatin1String(badge));
    }
}

// Ids: 1 "All Profiles", 2 "Recent Used", 3 "User Defined", then the top-level
// groups, then three child groups per top-level group. Profile i lives in
// child group i mod (children); every tenth is also a direct profile of its
// top-level group. Set 1 excludes every hundredth profile from its child
// group (it stays, through the direct membership) and every 150th (75, 225, ...) from its
// top-level group (removed where it arrives through the child group).
Catalogue generate(const QString &directory, int size)
{
    Catalogue c;
    c.size = size;
    c.icons = directory + QStringLiteral("/icons");
    writeIcons(c.icons);
    c.database = directory + QStringLiteral("/catalogue-%1.db").arg(size);
    c.groupsXml = directory + QStringLiteral("/groups-%1.xml").arg(size);
    c.profilesXml = directory + QStringLiteral("/profiles-%1.xml").arg(size);

    // Small catalogues get four top-level groups, larger ones a group per 2,000 profiles. Size
    // 1000 gives 4 tops, 12 children and 19 groups in total; size 60000 gives 30, 90 and 123.
    const int tops = std::max(4, size / 2000);
    const int childrenPerTop = 3;
    const int children = tops * childrenPerTop;
    const int firstTop = 10;
    // Child ids follow directly on the top-level ids. For size 1000 the tops are 10 to 13 and the
    // children 14 to 25.
    const int firstChild = firstTop + tops;
    c.groups = 3 + tops + children;
    c.topGroups = 3 + tops;
    c.largestGroupId = firstTop;
    // Both functions start from id % children, so the top-level group found is the parent of the
    // child group found. With 12 children, profile 75 has remainder 3: child group 17, whose
    // parent is 10 + 3 / 3 = 11.
    auto topOf = [&](int id) { return firstTop + (id % children) / childrenPerTop; };
    auto childOf = [&](int id) { return firstChild + id % children; };

    createEmptyDatabase(c.database);
    sqlite3 *db = openDatabase(c.database, false);
    // The rows of all six tables go into one transaction. Committing row by row would make SQLite
    // write to disk for each of them and dominate the preparation.
    exec(db, QStringLiteral("begin"));
    // The statement returned belongs to this function and is finalized after the last insert. The
    // SQL itself serves as the error message.
    auto prepare = [db](const char *sql) {
        sqlite3_stmt *statement = nullptr;
        check(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK, QString::fromUtf8(sql));
        return statement;
    };
    // Resetting makes the statement ready for the next row but keeps its bindings. A column that
    // is not bound again would silently repeat the previous row's value, so the callers bind each
    // placeholder before running.
    auto run = [](sqlite3_stmt *statement) {
        check(sqlite3_step(statement) == SQLITE_DONE, QStringLiteral("insert"));
        sqlite3_reset(statement);
    };
    sqlite3_stmt *group = prepare("insert into profile_group (id, name, description, icon, os_restraint, flags) values (?, ?, ?, ?, 0, ?)");
    sqlite3_stmt *include = prepare("insert into profile_set_group_inclusive (set_id, group_id, visible, sequence) values (?, ?, ?, ?)");
    sqlite3_stmt *link = prepare("insert into profile_group_group (parent_id, child_id, sequence) values (?, ?, ?)");
    sqlite3_stmt *member = prepare("insert into profile_group_item (group_id, item_id, sequence) values (?, ?, ?)");
    sqlite3_stmt *exclude = prepare("insert into profile_set_item_exclusive (set_id, group_id, item_id) values (1, ?, ?)");
    // Seventeen values are left open: 1 to 7 for the names, icons and format, 8 and 9 for the
    // size, 10 to 17 for the value lists. The bind calls below count on these positions.
    sqlite3_stmt *profile = prepare(
        "insert into profile_item (id, name, description, icon, icon_large, format_ext, format_name, audio_format, "
        "video_codec_name, width, height, keep_ori_frame_rate, frame_rate, video_bitrate, audio_codec_name, sample_rate, "
        "channel, audio_bitrate, extra_param, video_codecs, resolutions, frame_rates, video_bitrates, audio_codecs, "
        "sample_rates, channels, audio_bitrates, os_restraint, \"3d_output\", \"3d_depth\", \"3d_switch_LR\", flags) "
        "values (?, ?, ?, ?, ?, ?, ?, 0, 'libx264', ?, ?, 1, 0, 2000000, 'libfaac', 44100, 2, 128000, '-preset medium', "
        "?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0)");

    // SQLITE_TRANSIENT makes SQLite copy the bytes at once. The arrays passed here are mostly
    // temporaries that are gone before the statement is run.
    auto bindText = [](sqlite3_stmt *statement, int column, const QByteArray &utf8) {
        sqlite3_bind_text(statement, column, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
    };
    // Writes the group and then its place in set 1, and in set 2 as well when set2 is not zero.
    // The same sequence and visibility go into both sets.
    auto addGroup = [&](int id, const QString &name, int sequence, int visible, int set2) {
        sqlite3_bind_int(group, 1, id);
        bindText(group, 2, name.toUtf8());
        bindText(group, 3, QStringLiteral("All about %1").arg(name).toUtf8());
        bindText(group, 4, QStringLiteral("g%1.png").arg(id % GroupIcons).toUtf8());
        sqlite3_bind_int(group, 5, id % 7 == 0 ? 1 : 0);
        run(group);
        for (int set = 1; set <= (set2 ? 2 : 1); ++set) {
            sqlite3_bind_int(include, 1, set);
            sqlite3_bind_int(include, 2, id);
            sqlite3_bind_int(include, 3, visible);
            sqlite3_bind_int(include, 4, sequence);
            run(include);
        }
    };
    addGroup(1, QStringLiteral("All Profiles"), 0, 1, 1);
    addGroup(2, QStringLiteral("Recent Used"), 1, 1, 1);
    addGroup(3, QStringLiteral("User Defined"), 2, 1, 1);
    // Top-level groups with an odd number also belong to set 2. Their sequence starts at 3, after
    // the built-in groups, which hold 0 to 2.
    for (int t = 0; t < tops; ++t)
        addGroup(firstTop + t, QStringLiteral("%1 profiles %2").arg(QLatin1String(Devices[t % 8])).arg(t), 3 + t, 1, t % 2);
    // Children are written as not visible, so c.topGroups leaves them out. The set 2 test, (k / 3)
    // % 2, uses the parent's number: children 3 to 5 of top-level group 1 go in with it. The
    // literal 3 has to equal childrenPerTop.
    for (int k = 0; k < children; ++k) {
        const int id = firstChild + k;
        addGroup(id, QStringLiteral("%1 family %2").arg(QLatin1String(Formats[k % 8])).arg(k), 3 + tops + k, 0, (k / 3) % 2);
        sqlite3_bind_int(link, 1, firstTop + k / childrenPerTop);
        sqlite3_bind_int(link, 2, id);
        sqlite3_bind_int(link, 3, k % childrenPerTop);
        run(link);
    }

    // The order is that of the list columns in the insert statement, from video_codecs to
    // audio_bitrates; entry l is bound to placeholder 10 + l.
    const QByteArray lists[] = {VideoCodecs, Resolutions, FrameRates, VideoBitRates, AudioCodecs, SampleRates, Channels, AudioBitRates};
    QVector<int> directCount(tops, 0);
    for (int id = 1; id <= size; ++id) {
        sqlite3_bind_int(profile, 1, id);
        bindText(profile, 2, profileName(id).toUtf8());
        bindText(profile, 3, QStringLiteral("Made for the %1, about %2 MB a minute").arg(QLatin1String(Devices[(id / 8) % 8])).arg(id % 40 + 5).toUtf8());
        bindText(profile, 4, QStringLiteral("p%1.png").arg(id % SmallIcons).toUtf8());
        bindText(profile, 5, QStringLiteral("pl%1.png").arg(id % LargeIcons).toUtf8());
        bindText(profile, 6, QByteArray(Formats[id % 8]).toLower());
        bindText(profile, 7, QByteArray(Formats[id % 8]).toLower());
        // Multiplication comes before the integer division. Id 2 gives a width of 240 + 7680 / 9 =
        // 1093 and a height of 720. The XML below repeats both formulas, so change them together.
        sqlite3_bind_int(profile, 8, 240 + (id % 5) * 240 * 16 / 9);
        sqlite3_bind_int(profile, 9, 240 + (id % 5) * 240);
        for (int l = 0; l < 8; ++l)
            bindText(profile, 10 + l, lists[l]);
        run(profile);

        // Profile 75 of 1000 gets sequence 75 / 12 = 6 in child group 17. Members of one child
        // group have ids that are 12 apart, so each gets a sequence of its own.
        sqlite3_bind_int(member, 1, childOf(id));
        sqlite3_bind_int(member, 2, id);
        sqlite3_bind_int(member, 3, id / children);
        run(member);
        // The direct memberships are numbered per top-level group from 3 upwards, beyond the 0 to
        // 2 that the links to its child groups use.
        if (id % 10 == 0) {
            const int top = topOf(id);
            sqlite3_bind_int(member, 1, top);
            sqlite3_bind_int(member, 2, id);
            sqlite3_bind_int(member, 3, childrenPerTop + directCount[top - firstTop]++);
            run(member);
        }
        // A multiple of 100 is also a multiple of 10, so the profile has just been given its
        // direct membership. Excluding it from the child group therefore does not take it out of
        // the catalogue.
        if (id % 100 == 0) {
            sqlite3_bind_int(exclude, 1, childOf(id));
            sqlite3_bind_int(exclude, 2, id);
            run(exclude);
        }
        // These ids are 75 plus a multiple of 150, so they end in 5 and have no direct membership.
        // The exclusion names the top-level group, and the profile stays in its child group and in
        // the expected total.
        if (id % 150 == 75) {
            sqlite3_bind_int(exclude, 1, topOf(id));
            sqlite3_bind_int(exclude, 2, id);
            run(exclude);
        }
    }
    // SQLite refuses to close a connection that still has unfinalized statements, so they go
    // before sqlite3_close().
    for (sqlite3_stmt *statement : {group, include, link, member, exclude, profile})
        sqlite3_finalize(statement);
    exec(db, QStringLiteral("commit"));
    sqlite3_close(db);

    // The same profiles as description files, for the import.
    {
        QFile file(c.groupsXml);
        check(file.open(QIODevice::WriteOnly), c.groupsXml);
        QXmlStreamWriter xml(&file);
        xml.setAutoFormatting(true);
        xml.setAutoFormattingIndent(4);
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("ProfileGroupSet"));
        // An empty element is closed by the next thing written, so the attribute has to follow
        // directly. floorImport() reads exactly this form, the text in an attribute named "value".
        auto value = [&xml](const char *element, const QString &text) {
            xml.writeEmptyElement(QLatin1String(element));
            xml.writeAttribute(QStringLiteral("value"), text);
        };
        // Group ids have a gap: 1 to 3 are built in and the next is 10. Skipping 4 to 9 gives as
        // many groups as the database has, 19 for size 1000.
        for (int id = 1; id < firstChild + children; ++id) {
            if (id > 3 && id < firstTop)
                continue;
            xml.writeStartElement(QStringLiteral("ProfileGroup"));
            value("GroupId", QString::number(id));
            value("GroupName", QStringLiteral("Group %1").arg(id));
            value("GroupDescription", QStringLiteral("All about group %1").arg(id));
            value("GroupIcon", QStringLiteral("g%1.png").arg(id % GroupIcons));
            xml.writeEndElement();
        }
        xml.writeEndDocument();
    }
    {
        QFile file(c.profilesXml);
        check(file.open(QIODevice::WriteOnly), c.profilesXml);
        QXmlStreamWriter xml(&file);
        xml.setAutoFormatting(true);
        xml.setAutoFormattingIndent(4);
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("ProfileSet"));
        auto value = [&xml](const char *element, const QString &text) {
            xml.writeEmptyElement(QLatin1String(element));
            xml.writeAttribute(QStringLiteral("value"), text);
        };
        // No id is written for a profile. The file is in id order, so floorImport() arrives at the
        // same ids by counting rows from 1.
        for (int id = 1; id <= size; ++id) {
            xml.writeStartElement(QStringLiteral("Profile"));
            // The description names the child group alone; the direct memberships and the
            // exclusions exist only in the generated database.
            value("Groups", QString::number(childOf(id)));
            value("ProfileName", profileName(id));
            value("ProfileIcon", QStringLiteral("p%1.png").arg(id % SmallIcons));
            value("ProfileIconLarge", QStringLiteral("pl%1.png").arg(id % LargeIcons));
            value("Description", QStringLiteral("Made for the %1").arg(QLatin1String(Devices[(id / 8) % 8])));
            value("Flags", QStringLiteral("0"));
            value("FormatExt", QString::fromLatin1(Formats[id % 8]).toLower());
            value("FormatName", QString::fromLatin1(Formats[id % 8]).toLower());
            value("AudioFormat", QStringLiteral("0"));
            value("VideoCodecName", QStringLiteral("libx264"));
            value("Width", QString::number(240 + (id % 5) * 240 * 16 / 9));
            value("Height", QString::number(240 + (id % 5) * 240));
            value("KeepOriFrameRate", QStringLiteral("1"));
            value("FrameRate", QStringLiteral("0"));
            value("VideoBitRate", QStringLiteral("2000000"));
            value("AudioCodecName", QStringLiteral("libfaac"));
            value("SampleRate", QStringLiteral("44100"));
            value("AudioBitRate", QStringLiteral("128000"));
            value("Channel", QStringLiteral("2"));
            value("ExtraParam", QStringLiteral("-preset medium"));
            value("Resolutions", QLatin1String(Resolutions));
            value("FrameRates", QLatin1String(FrameRates));
            value("VideoCodecs", QLatin1String(VideoCodecs));
            value("VideoBitRates", QLatin1String(VideoBitRates));
            value("SampleRates", QLatin1String(SampleRates));
            value("Channels", QLatin1String(Channels));
            value("AudioCodecs", QLatin1String(AudioCodecs));
            value("AudioBitRates", QLatin1String(AudioBitRates));
            xml.writeEndElement();
        }
        xml.writeEndDocument();
    }
    return c;
}

// ---------------------------------------------------------------- floors

struct FloorGroup {
    // Filled by brace initialisation in floorLoad(), so the order of the fields has to stay that
    // of the selected columns.
    int id;
    QString name, description, icon;
    int osRestraint, flags;
};
// Serves two tables: in the hierarchy the child is a group id, in the memberships it is a profile
// id.
struct FloorLink {
    int parent, child, sequence;
};
// One row of profile_item with the text kept as QStrings, the form in which the floor's memory is
// compared with the library's. Nothing is split, parsed or linked.
struct FloorProfile {
    int id;
    QString name, description, icon, iconLarge, formatExt, formatName, videoCodecName, audioCodecName, extraParam;
    QString videoCodecs, resolutions, frameRates, videoBitrates, audioCodecs, sampleRates, channels, audioBitrates;
    int audioFormat, width, height, keepOriFrameRate, frameRate, videoBitrate, sampleRate, channel, audioBitrate;
    int osRestraint, output3d, depth3d, switch3d, flags;
};
// Plain vectors in which rows refer to each other by id. The memberships are those left after the
// exclusions of the set.
struct FloorCatalogue {
    std::vector<FloorGroup> groups;
    std::vector<FloorLink> hierarchy;
    std::vector<FloorLink> memberships;
    std::vector<FloorProfile> profiles;
};

// The catalogue queries of one profile set through the C API, rows kept as plain records.
FloorCatalogue floorLoad(const QString &path, int set)
{
    FloorCatalogue c;
    // Opened for reading only, as the floor changes nothing in the catalogue it shares with the
    // library's runs.
    sqlite3 *db = openDatabase(path, true);
    // Prepares the text, hands each row to the callback and ends the run on an error, also one
    // that appears halfway through the rows. The callback must copy what it needs, since the next
    // step invalidates the row.
    auto query = [db](const QString &sql, const std::function<void(sqlite3_stmt *)> &row) {
        sqlite3_stmt *statement = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        check(sqlite3_prepare_v2(db, utf8.constData(), utf8.size(), &statement, nullptr) == SQLITE_OK, sql.left(80));
        int status;
        while ((status = sqlite3_step(statement)) == SQLITE_ROW)
            row(statement);
        check(status == SQLITE_DONE, sql.left(80));
        sqlite3_finalize(statement);
    };
    QStringList ids;
    // Does two jobs: it keeps a group listed twice from being queried twice, and later it tells
    // whether a child group belongs to the set.
    QSet<int> included;
    query(QStringLiteral("select group_id, visible from profile_set_group_inclusive where set_id=%1 order by sequence").arg(set),
          [&](sqlite3_stmt *s) {
              const int id = sqlite3_column_int(s, 0);
              if (!included.contains(id)) {
                  included.insert(id);
                  ids.append(QString::number(id));
              }
          });
    // The list is made of numbers turned into text, so it can be put into the SQL directly. SQLite
    // also accepts an empty list in "in ()", which then matches nothing.
    const QString list = ids.join(QStringLiteral(", "));
    query(QStringLiteral("select id, name, description, icon, os_restraint, flags from profile_group where id in (%1)").arg(list),
          [&](sqlite3_stmt *s) {
              c.groups.push_back({sqlite3_column_int(s, 0), text16(s, 1), text16(s, 2), text16(s, 3), sqlite3_column_int(s, 4),
                                  sqlite3_column_int(s, 5)});
          });
    query(QStringLiteral("select parent_id, child_id, sequence from profile_group_group where parent_id in (%1) order by sequence").arg(list),
          [&](sqlite3_stmt *s) {
              // The query limits the parents to the set but not the children. A link to a group
              // outside the set is dropped here.
              if (included.contains(sqlite3_column_int(s, 1)))
                  c.hierarchy.push_back({sqlite3_column_int(s, 0), sqlite3_column_int(s, 1), sqlite3_column_int(s, 2)});
          });
    // Held apart at first, because the exclusions that decide which memberships count are read by
    // the next query.
    std::vector<FloorLink> memberships;
    query(QStringLiteral("select group_id, item_id, sequence from profile_group_item where group_id in (%1) order by sequence").arg(list),
          [&](sqlite3_stmt *s) {
              memberships.push_back({sqlite3_column_int(s, 0), sqlite3_column_int(s, 1), sqlite3_column_int(s, 2)});
          });
    QSet<quint64> excluded;
    query(QStringLiteral("select group_id, item_id from profile_set_item_exclusive where set_id=%1").arg(set), [&](sqlite3_stmt *s) {
        // Group and item are packed into one 64-bit key, the group in the upper half: group 17 and
        // item 100 give 17 * 2^32 + 100. Going through quint32 keeps a negative id from spreading
        // its sign bits into the other half.
        excluded.insert((quint64(quint32(sqlite3_column_int(s, 0))) << 32) | quint32(sqlite3_column_int(s, 1)));
    });
    QStringList profileIds;
    QSet<int> seen;
    for (const FloorLink &m : memberships) {
        if (excluded.contains((quint64(quint32(m.parent)) << 32) | quint32(m.child)))
            continue;
        c.memberships.push_back(m);
        // A profile in two groups, such as number 10 in its child and top-level group, keeps both
        // memberships but is requested once.
        if (!seen.contains(m.child)) {
            seen.insert(m.child);
            profileIds.append(QString::number(m.child));
        }
    }
    c.profiles.reserve(profileIds.size());
    // The column order fixes the indexes 0 to 31 used in the callback; a column added in the
    // middle shifts those after it. No order is asked for, so the profiles need not come in
    // membership order.
    query(QStringLiteral("select id, name, description, icon, icon_large, format_ext, format_name, audio_format, "
                         "video_codec_name, width, height, keep_ori_frame_rate, frame_rate, video_bitrate, "
                         "audio_codec_name, sample_rate, channel, audio_bitrate, extra_param, video_codecs, "
                         "resolutions, frame_rates, video_bitrates, audio_codecs, sample_rates, channels, "
                         "audio_bitrates, os_restraint, \"3d_output\", \"3d_depth\", \"3d_switch_LR\", flags "
                         "from profile_item where id in (%1)")
              .arg(profileIds.join(QStringLiteral(", "))),
          [&](sqlite3_stmt *s) {
              FloorProfile p;
              p.id = sqlite3_column_int(s, 0);
              p.name = text16(s, 1).trimmed();
              p.description = text16(s, 2).trimmed();
              p.icon = text16(s, 3);
              p.iconLarge = text16(s, 4);
              p.formatExt = text16(s, 5);
              p.formatName = text16(s, 6);
              p.audioFormat = sqlite3_column_int(s, 7);
              p.videoCodecName = text16(s, 8);
              p.width = sqlite3_column_int(s, 9);
              p.height = sqlite3_column_int(s, 10);
              p.keepOriFrameRate = sqlite3_column_int(s, 11);
              p.frameRate = sqlite3_column_int(s, 12);
              p.videoBitrate = sqlite3_column_int(s, 13);
              p.audioCodecName = text16(s, 14);
              p.sampleRate = sqlite3_column_int(s, 15);
              p.channel = sqlite3_column_int(s, 16);
              p.audioBitrate = sqlite3_column_int(s, 17);
              p.extraParam = text16(s, 18);
              p.videoCodecs = text16(s, 19);
              p.resolutions = text16(s, 20);
              p.frameRates = text16(s, 21);
              p.videoBitrates = text16(s, 22);
              p.audioCodecs = text16(s, 23);
              p.sampleRates = text16(s, 24);
              p.channels = text16(s, 25);
              p.audioBitrates = text16(s, 26);
              p.osRestraint = sqlite3_column_int(s, 27);
              p.output3d = sqlite3_column_int(s, 28);
              p.depth3d = sqlite3_column_int(s, 29);
              p.switch3d = sqlite3_column_int(s, 30);
              p.flags = sqlite3_column_int(s, 31);
              // Moving hands over the strings without copying them, and the space was reserved
              // above, so the vector does not grow while rows arrive.
              c.profiles.push_back(std::move(p));
          });
    sqlite3_close(db);
    return c;
}

// Reads the description files with QXmlStreamReader and inserts their rows in
// one transaction, one prepared statement per table bound per row.
int floorImport(const QString &database, const QString &groupsPath, const QString &profilesPath)
{
    sqlite3 *db = openDatabase(database, false);
    // Both files share this transaction, which is committed after the second one. A failure in
    // between ends the process before the commit, so no part of the import is kept.
    exec(db, QStringLiteral("begin"));
    int inserted = 0;
    // Turns one file into rows of one table. Each element named rowElement makes a row, its child
    // elements fill the columns in the order of the list, and numbered puts a counter into the
    // first column when the file carries no ids.
    auto importFile = [&](const QString &path, const char *rowElement, const QStringList &elements, const QStringList &integers,
                          const QString &table, const QStringList &columns, bool numbered) {
        // For the groups this gives "insert into profile_group (id, name, description, icon)
        // values (?, ?, ?, ?)". Table and column names cannot be bound, so they are part of the
        // text.
        QString sql = QStringLiteral("insert into %1 (%2) values (").arg(table, columns.join(QStringLiteral(", ")));
        for (int i = 0; i < columns.size(); ++i)
            sql += i ? QStringLiteral(", ?") : QStringLiteral("?");
        sql += QLatin1Char(')');
        sqlite3_stmt *statement = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        check(sqlite3_prepare_v2(db, utf8.constData(), utf8.size(), &statement, nullptr) == SQLITE_OK, sql);
        // Maps element names to placeholder numbers, which start at 1. In a numbered table the id
        // holds number 1 and the first element, ProfileName, moves to 2. That leaves 0 free to
        // mean "not a column".
        QHash<QString, int> position;
        for (int i = 0; i < elements.size(); ++i)
            position.insert(elements.at(i), i + (numbered ? 2 : 1));
        QFile file(path);
        check(file.open(QIODevice::ReadOnly), path);
        QXmlStreamReader xml(&file);
        int row = 0;
        bool inRow = false;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (xml.name() == QLatin1String(rowElement)) {
                    inRow = true;
                    // Resetting a statement keeps its bindings. Clearing them makes an element
                    // that is missing from this row null instead of the value from the row before.
                    sqlite3_clear_bindings(statement);
                    if (numbered)
                        sqlite3_bind_int(statement, 1, ++row);
                    continue;
                }
                // Skips what lies outside a row, which in these files is the root element.
                if (!inRow)
                    continue;
                // Elements without a column, such as Groups and Flags in the profiles, give 0 and
                // are passed over.
                const int column = position.value(xml.name().toString(), 0);
                if (column == 0)
                    continue;
                const QStringView value = xml.attributes().value(QLatin1String("value"));
                // Undoes the shift made for position to get back to the element's place in the
                // list. Text is bound with its length in bytes, twice the number of characters,
                // and copied, since the view does not outlast the reader's current element.
                if (integers.contains(elements.at(column - (numbered ? 2 : 1))))
                    sqlite3_bind_int(statement, column, value.toInt());
                else
                    sqlite3_bind_text16(statement, column, value.utf16(), int(value.size() * 2), SQLITE_TRANSIENT);
            } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String(rowElement)) {
                // The row is complete only at its end tag, after its children have been bound. The
                // nested elements' own end tags have other names and do not reach this branch.
                inRow = false;
                check(sqlite3_step(statement) == SQLITE_DONE, QStringLiteral("floor insert"));
                sqlite3_reset(statement);
                ++inserted;
            }
        }
        // atEnd() is also true after a parse error, so the loop alone cannot tell a complete file
        // from a broken one.
        check(!xml.hasError(), xml.errorString());
        sqlite3_finalize(statement);
    };
    importFile(groupsPath, "ProfileGroup", {QStringLiteral("GroupId"), QStringLiteral("GroupName"), QStringLiteral("GroupDescription"), QStringLiteral("GroupIcon")},
               {QStringLiteral("GroupId")}, QStringLiteral("profile_group"),
               {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("description"), QStringLiteral("icon")}, false);
    // Entry i here belongs to entry i + 1 of the columns list below, whose first entry is the id.
    // Adding a field means adding it at the matching place in both lists, and to integers if it
    // holds a number.
    const QStringList elements{
        QStringLiteral("ProfileName"), QStringLiteral("Description"), QStringLiteral("ProfileIcon"), QStringLiteral("ProfileIconLarge"),
        QStringLiteral("FormatExt"), QStringLiteral("FormatName"), QStringLiteral("AudioFormat"), QStringLiteral("VideoCodecName"),
        QStringLiteral("Width"), QStringLiteral("Height"), QStringLiteral("KeepOriFrameRate"), QStringLiteral("FrameRate"),
        QStringLiteral("VideoBitRate"), QStringLiteral("AudioCodecName"), QStringLiteral("SampleRate"), QStringLiteral("Channel"),
        QStringLiteral("AudioBitRate"), QStringLiteral("ExtraParam"), QStringLiteral("VideoCodecs"), QStringLiteral("Resolutions"),
        QStringLiteral("FrameRates"), QStringLiteral("VideoBitRates"), QStringLiteral("AudioCodecs"), QStringLiteral("SampleRates"),
        QStringLiteral("Channels"), QStringLiteral("AudioBitRates")};
    const QStringList columns{
        QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("description"), QStringLiteral("icon"), QStringLiteral("icon_large"),
        QStringLiteral("format_ext"), QStringLiteral("format_name"), QStringLiteral("audio_format"), QStringLiteral("video_codec_name"),
        QStringLiteral("width"), QStringLiteral("height"), QStringLiteral("keep_ori_frame_rate"), QStringLiteral("frame_rate"),
        QStringLiteral("video_bitrate"), QStringLiteral("audio_codec_name"), QStringLiteral("sample_rate"), QStringLiteral("channel"),
        QStringLiteral("audio_bitrate"), QStringLiteral("extra_param"), QStringLiteral("video_codecs"), QStringLiteral("resolutions"),
        QStringLiteral("frame_rates"), QStringLiteral("video_bitrates"), QStringLiteral("audio_codecs"), QStringLiteral("sample_rates"),
        QStringLiteral("channels"), QStringLiteral("audio_bitrates")};
    const QStringList integers{QStringLiteral("AudioFormat"), QStringLiteral("Width"), QStringLiteral("Height"),
                               QStringLiteral("KeepOriFrameRate"), QStringLiteral("FrameRate"), QStringLiteral("VideoBitRate"),
                               QStringLiteral("SampleRate"), QStringLiteral("Channel"), QStringLiteral("AudioBitRate")};
    importFile(profilesPath, "Profile", elements, integers, QStringLiteral("profile_item"), columns, true);
    exec(db, QStringLiteral("commit"));
    sqlite3_close(db);
    // The total covers both files, so for size 1000 it is 19 groups plus 1000 profiles, 1019.
    return inserted;
}

// Counts over a connection of its own, so it sees what the import committed. A query that fails
// gives -1, which cannot equal a generated size.
int profileRows(const QString &database)
{
    sqlite3 *db = openDatabase(database, true);
    sqlite3_stmt *statement = nullptr;
    int count = -1;
    if (sqlite3_prepare_v2(db, "select count(*) from profile_item", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

// ---------------------------------------------------------------- the library

bool loadLibrary(KvProfileModel &model, const Catalogue &c)
{
    return model.loadProfileFromDB(c.database, 1, c.icons, QString(), QString());
}

// The generated counts, as the catalogue benchmark has always checked them.
void checkLoaded(const KvProfileModel &model, const Catalogue &c)
{
    // Both exclusion patterns leave a profile at least one group of the set, so the full generated
    // number has to arrive. A benchmark on a partly loaded catalogue would give times that are too
    // good.
    check(model.cachedItemCount() == c.size,
          QStringLiteral("%1 profiles loaded, %2 generated").arg(model.cachedItemCount()).arg(c.size));
    check(model.cachedGroupCount() == c.groups, QStringLiteral("%1 groups loaded, %2 generated").arg(model.cachedGroupCount()).arg(c.groups));
    check(model.rowCount() == c.topGroups, QStringLiteral("%1 top-level groups, %2 generated").arg(model.rowCount()).arg(c.topGroups));
    check(model.groupAll() && model.groupAll()->itemCount() == c.size, QStringLiteral("\"All Profiles\" does not list every profile"));
}

// Holds the floor to the same profile and group counts as the library, so that the two times are
// for the same amount of data.
void checkFloor(const FloorCatalogue &f, const Catalogue &c)
{
    check(int(f.profiles.size()) == c.size, QStringLiteral("floor: %1 profiles, %2 generated").arg(f.profiles.size()).arg(c.size));
    check(int(f.groups.size()) == c.groups, QStringLiteral("floor: %1 groups, %2 generated").arg(f.groups.size()).arg(c.groups));
}

// ---------------------------------------------------------------- output

struct Figure {
    // One printed line. The values are already formatted, because a figure may be a time, an
    // amount of memory or a growth factor.
    QString name;
    int size;
    QString library;
    QString floor;
    QString ratio;
};
QList<Figure> g_figures;

// The load's medians of each size, for the growth figures.
struct LoadMedian {
    int size;
    double library;
    double floor;
};
// benchLoad() appends one entry per size in the order the sizes are run, and reportLoadGrowth()
// compares neighbours, so the order of --sizes decides which steps are shown.
QList<LoadMedian> g_loadMedians;

// Takes milliseconds and picks the unit by size: 250.4 prints as "250 ms", 12.34 as "12.3 ms",
// 0.0456 as "45.6 us" and 0.00005 as "50 ns".
QString ms(double value)
{
    return value >= 100 ? QStringLiteral("%1 ms").arg(value, 0, 'f', 0)
           : value >= 1       ? QStringLiteral("%1 ms").arg(value, 0, 'f', 1)
           : value >= 0.001   ? QStringLiteral("%1 us").arg(value * 1000, 0, 'f', 1)
                              : QStringLiteral("%1 ns").arg(value * 1e6, 0, 'f', 0);
}

QString mib(double kib)
{
    return QStringLiteral("%1 MiB").arg(kib / 1024, 0, 'f', 1);
}

// Prints one line of the table. A ratio of 0 stands for a figure without a floor and prints as
// "-", which is why such callers pass 0 together with "-" for the floor.
void report(const QString &name, int size, const QString &library, const QString &floor, double ratio)
{
    const Figure figure{name, size, library, floor, ratio > 0 ? QStringLiteral("%1").arg(ratio, 0, 'f', 2) : QStringLiteral("-")};
    g_figures.append(figure);
    std::printf("%-44s %6d %12s %12s %7s\n", figure.name.toUtf8().constData(), size, library.toUtf8().constData(),
                floor.toUtf8().constData(), figure.ratio.toUtf8().constData());
    // Output to a pipe or file is buffered in blocks; flushing shows each figure as soon as it is
    // known during a long run.
    std::fflush(stdout);
}

// Peak memory of a child run of this program; the median of runs.
double childPeakKiB(const QStringList &arguments, int runs)
{
    std::vector<double> peaks;
    for (int i = 0; i < runs; ++i) {
        // The child's standard output is left to be read here as the result, while its error
        // output goes straight to the terminal.
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // "--child" has to come first, because main() looks for it in the first argument before it
        // parses the options.
        child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child")} + arguments);
        // The argument -1 waits without a time limit; the default of 30 seconds could cut off a
        // slow import.
        check(child.waitForFinished(-1) && child.exitCode() == 0, QStringLiteral("child %1 failed").arg(arguments.join(QLatin1Char(' '))));
        peaks.push_back(QString::fromUtf8(child.readAllStandardOutput()).trimmed().toDouble());
    }
    return median(peaks);
}

// Does one piece of work in a fresh process and prints its peak memory as a bare number. Status 1
// means the load failed or gave nothing and 2 an unknown task; the parent accepts 0 alone.
int runChild(const QStringList &arguments)
{
    const QString what = arguments.value(0);
    if (what == QLatin1String("load-library")) {
        KvProfileModel model;
        if (!model.loadProfileFromDB(arguments.value(1), 1, arguments.value(2), QString(), QString()))
            return 1;
    } else if (what == QLatin1String("load-floor")) {
        const FloorCatalogue floor = floorLoad(arguments.value(1), 1);
        if (floor.profiles.empty())
            return 1;
    } else if (what == QLatin1String("import-library")) {
        KvProfileModel model;
        model.initDBByXML(arguments.value(1), arguments.value(2), arguments.value(3));
    } else if (what == QLatin1String("import-floor")) {
        floorImport(arguments.value(1), arguments.value(2), arguments.value(3));
    } else {
        return 2;
    }
    // The model or the floor's records are already destroyed here, which does not matter as the
    // mark records the highest point. This must remain the only text on standard output, since the
    // parent converts all of it to a number.
    std::printf("%lld\n", peakResidentKiB());
    return 0;
}

// ---------------------------------------------------------------- the figures

// A load while an updater holds the database locked (BEGIN EXCLUSIVE): how long the
// GUI thread waits before the load gives up and says why. The goal is a time.
void benchLockedLoad(const Catalogue &c, int rounds)
{
    // A second connection in the same process plays the updater. It keeps its lock over all
    // rounds, so each load below meets it.
    sqlite3 *updater = openDatabase(c.database, false);
    check(exec(updater, QStringLiteral("BEGIN EXCLUSIVE")), QStringLiteral("cannot lock %1").arg(c.database));
    std::vector<double> catalogue, filter;
    for (int r = 0; r < rounds; ++r) {
        KvProfileModel model;
        QString error;
        catalogue.push_back(millisecondsOf([&] {
            check(!model.loadProfileFromDB(c.database, 1, c.icons, QString(), QString(), &error), QStringLiteral("a locked load succeeded"));
        }));
        // The text of the error is checked as well, so that a load which fails early for another
        // reason is not taken for the time spent on the lock.
        check(error.contains(QLatin1String("locked by another process")), QStringLiteral("locked load: %1").arg(error));
        KvFileInputFilter inputFilter;
        filter.push_back(millisecondsOf([&] { check(!inputFilter.loadFileInputFilterFromDB(c.database, 1, &error), QStringLiteral("a locked filter load succeeded")); }));
        check(error.contains(QLatin1String("locked by another process")), QStringLiteral("locked filter load: %1").arg(error));
    }
    // Gives the lock back without having changed anything, which leaves the catalogue usable.
    exec(updater, QStringLiteral("ROLLBACK"));
    sqlite3_close(updater);
    report(QStringLiteral("catalogue load, database locked elsewhere"), c.size, ms(median(catalogue)), QStringLiteral("-"), 0);
    report(QStringLiteral("input filter load, database locked elsewhere"), c.size, ms(median(filter)), QStringLiteral("-"), 0);
}

void benchLoad(const Catalogue &c, int rounds)
{
    std::vector<double> library, floor;
    // Library and floor take turns within a round, so a change in the machine's speed or file
    // cache during the run touches both sets of samples.
    for (int r = 0; r < rounds; ++r) {
        {
            // The model is created and destroyed outside the timed block, and so is the check of
            // its contents; the time is that of the load call.
            KvProfileModel model;
            library.push_back(millisecondsOf([&] { check(loadLibrary(model, c), QStringLiteral("load failed")); }));
            checkLoaded(model, c);
        }
        // Declared outside the timed block so that freeing the records is not counted, as the
        // library's model is not counted either.
        FloorCatalogue f;
        floor.push_back(millisecondsOf([&] { f = floorLoad(c.database, 1); }));
        checkFloor(f, c);
    }
    const double l = median(library), f = median(floor);
    report(QStringLiteral("catalogue load"), c.size, ms(l), ms(f), l / f);
    g_loadMedians.append({c.size, l, f});
}

// How the load grows from each size to the next and from the first to the
// last, against the floor's own growth over the same sizes: a ratio above 1
// is work that grows faster than the catalogue's rows.
void reportLoadGrowth()
{
    // If the library goes from 10 to 110 ms and the floor from 5 to 50 ms, the line shows 11.00x,
    // 10.00x and a ratio of 1.10.
    auto growth = [](const LoadMedian &from, const LoadMedian &to) {
        const QString name = QStringLiteral("catalogue load growth from %1").arg(from.size);
        const double library = to.library / from.library;
        const double floor = to.floor / from.floor;
        report(name, to.size, QStringLiteral("%1x").arg(library, 0, 'f', 2), QStringLiteral("%1x").arg(floor, 0, 'f', 2),
               library / floor);
    };
    for (int i = 1; i < g_loadMedians.size(); ++i)
        growth(g_loadMedians.at(i - 1), g_loadMedians.at(i));
    // With two sizes, first to last is the step already printed, so this line needs at least
    // three.
    if (g_loadMedians.size() > 2)
        growth(g_loadMedians.first(), g_loadMedians.last());
}

void benchMemory(const Catalogue &c)
{
    // Each value is the median of three child processes. The library's child also needs the icon
    // directory, which the floor does not read.
    const double l = childPeakKiB({QStringLiteral("load-library"), c.database, c.icons}, 3);
    const double f = childPeakKiB({QStringLiteral("load-floor"), c.database}, 3);
    report(QStringLiteral("peak memory after load"), c.size, mib(l), mib(f), l / f);
}

// A row of the list as the viewport shows it: where it is, and its two texts.
struct ShownRow {
    QRect rect;
    QString name;
    QString description;
};

QList<ShownRow> shownRows(const QAbstractItemView *list, const QHash<QString, QString> &descriptions)
{
    QList<ShownRow> shown;
    // The rectangles from visualRect() are in viewport coordinates, so the area is taken from the
    // viewport and not from the list, whose frame and scroll bars would count too.
    const QRect area = list->viewport()->rect();
    const QAbstractItemModel *rows = list->model();
    for (int r = 0; r < rows->rowCount(); ++r) {
        const QModelIndex index = rows->index(r, 0);
        const QRect rect = list->visualRect(index);
        // Rows lie below one another, so the first one starting under the visible area ends the
        // search; with 60,000 rows the loop would otherwise go through the whole rest of the list.
        if (rect.top() > area.bottom())
            break;
        // Passes over the rows scrolled out above the visible area.
        if (!rect.intersects(area))
            continue;
        const QString name = index.data(Qt::DisplayRole).toString();
        shown.append({rect, name, descriptions.value(name)});
    }
    return shown;
}

// The floor of a repaint: the same rows' name and description drawn as plain
// text, elided and shaped on every paint as QPainter::drawText() does, into an
// image of the list's size, with no backgrounds, icons, marks or highlight.
void paintPlainly(const QAbstractItemView *list, const QList<ShownRow> &shown)
{
    // On a scaled display the canvas gets as many real pixels as the viewport has: 300 by 200 at a
    // ratio of 2 becomes 600 by 400. Setting the ratio on the image lets the drawing below keep
    // the list's own coordinates.
    const qreal ratio = list->devicePixelRatioF();
    QImage canvas(list->viewport()->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    QFont bold = list->font();
    bold.setWeight(QFont::Bold);
    const QFont normal = list->font();
    for (const ShownRow &row : shown) {
        // The name takes the upper half and the description the rest, so an odd height loses no
        // pixel: a row of 41 gives 20 and 21.
        const QRect name(row.rect.left(), row.rect.top(), row.rect.width(), row.rect.height() / 2);
        const QRect description(row.rect.left(), name.bottom() + 1, row.rect.width(), row.rect.height() - name.height());
        painter.setFont(bold);
        painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(bold).elidedText(row.name, Qt::ElideRight, name.width()));
        painter.setFont(normal);
        painter.drawText(description, Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(normal).elidedText(row.description, Qt::ElideRight, description.width()));
    }
}

void benchLookupsAndPicker(const Catalogue &c, int rounds)
{
    // One model serves the lookups, the popups, the searches and the edits below. It is declared
    // before the boxes that use it, so it is destroyed after them.
    KvProfileModel model;
    check(loadLibrary(model, c), QStringLiteral("load failed"));
    checkLoaded(model, c);
    KvProfileAllGroup *all = model.groupAll();
    QStringList names;
    names.reserve(all->itemCount());
    QHash<QString, int> byName;
    QHash<QString, QString> descriptions;
    for (int i = 0; i < all->itemCount(); ++i) {
        names.append(all->item(i)->name());
        // Keeps the first of two equal names. The generated names end in their id and do not
        // repeat, so the index holds one entry per profile.
        if (!byName.contains(names.last()))
            byName.insert(names.last(), i);
        descriptions.insert(names.last(), all->item(i)->description());
    }

    // findProfileByName: names from all over the list, the last one among them.
    {
        // The stride of 7919 spreads the 1000 names over the list: with 1000 profiles the
        // positions go 0, 919, 838 and so on. As 7919 is prime and does not divide the size, no
        // position comes up twice there.
        QStringList wanted;
        for (int i = 0; i < 1000; ++i)
            wanted.append(names.at(int((qint64(i) * 7919) % names.size())));
        wanted.append(names.last());
        std::vector<double> library, floor;
        all->findProfileByName(names.last()); // the first call may index the names
        for (int r = 0; r < rounds; ++r) {
            int found = 0;
            // The time of the whole pass is divided by the 1001 names looked up, so the figure is
            // for one call. The count of names found is compared afterwards, outside the
            // measurement.
            library.push_back(millisecondsOf([&] {
                                  for (const QString &name : std::as_const(wanted))
                                      found += all->findProfileByName(name) != nullptr;
                              })
                              / wanted.size());
            check(found == wanted.size(), QStringLiteral("findProfileByName missed a name"));
            int floorFound = 0;
            floor.push_back(millisecondsOf([&] {
                                for (const QString &name : std::as_const(wanted))
                                    floorFound += byName.contains(name);
                            })
                            / wanted.size());
            check(floorFound == wanted.size(), QStringLiteral("floor lookup missed"));
        }
        const double l = median(library), f = median(floor);
        report(QStringLiteral("findProfileByName (a call)"), c.size, ms(l), ms(f), l / f);
    }

    // The picker, as a host shows it.
    const QModelIndex allIndex = model.groupModelIndex(all);
    // The first row under "All Profiles" and the first under a single group are the two starting
    // points for the popup, since the popup opens on the group of the current profile.
    const QModelIndex firstProfile = model.index(0, 0, allIndex);
    KvProfileGroup *largest = model.groupByID(c.largestGroupId);
    const QModelIndex largestIndex = model.groupModelIndex(largest);
    const QModelIndex largestFirst = model.index(0, 0, largestIndex);
    check(firstProfile.isValid() && largestFirst.isValid(), QStringLiteral("no profile index"));

    // Time runs until the pending events are handled, so the layout and painting that showPopup()
    // leaves to the event loop are included.
    auto openPopup = [](KvProfileBox &box) {
        return millisecondsOf([&] {
            box.showPopup();
            QCoreApplication::processEvents();
        });
    };
    for (const auto &target : {std::make_pair(QStringLiteral("\"All Profiles\""), firstProfile),
                               std::make_pair(QStringLiteral("a group (%1 profiles)").arg(largest->itemCount()), largestFirst)}) {
        std::vector<double> first, again;
        for (int r = 0; r < rounds; ++r) {
            // A new box in each round makes the first opening a real first one for that box; the
            // second opening of the same box gives the reopen figure. The model is shared and
            // stays loaded.
            KvProfileBox box;
            box.setProfileModel(&model, target.second);
            box.resize(300, 30);
            box.show();
            // Lets the box itself appear and paint before the clock starts, so this work is not
            // charged to the popup.
            QCoreApplication::processEvents();
            first.push_back(openPopup(box));
            check(box.profileView() && box.profileView()->isVisible(), QStringLiteral("the popup did not open"));
            box.hidePopup();
            QCoreApplication::processEvents();
            again.push_back(openPopup(box));
            box.hidePopup();
            QCoreApplication::processEvents();
        }
        report(QStringLiteral("popup first open on ") + target.first, c.size, ms(median(first)), QStringLiteral("-"), 0);
        report(QStringLiteral("popup reopen on ") + target.first, c.size, ms(median(again)), QStringLiteral("-"), 0);
    }

    KvProfileBox box;
    box.setProfileModel(&model, firstProfile);
    box.resize(300, 30);
    box.show();
    // This popup stays open for the searches and the user profile edits, and is closed at the end
    // of the function.
    openPopup(box);
    KvProfileView *view = box.profileView();
    // The field is found by its object name, so renaming it in the view ends the benchmark at the
    // check below. The same goes for the list named "lstItem".
    auto *search = view ? view->findChild<QLineEdit *>(QStringLiteral("editSearch")) : nullptr;
    check(search, QStringLiteral("no search field"));

    // One keystroke: "1" is in the field, "2" is typed; the list settles.
    {
        std::vector<double> library, floor;
        // Compiled once outside the rounds, so the floor pays for matching alone. It uses the same
        // text as the keystroke, "12".
        const QRegularExpression expression(QStringLiteral(".*12.*"), QRegularExpression::CaseInsensitiveOption);
        for (int r = 0; r < rounds; ++r) {
            // Each round has to come back to "1" first. Setting "12" over "12" would not change
            // the text, no signal would be sent, and the measurement would be of nothing.
            search->clear();
            search->setText(QStringLiteral("1"));
            QCoreApplication::processEvents();
            library.push_back(millisecondsOf([&] {
                search->setText(QStringLiteral("12"));
                QCoreApplication::processEvents();
            }));
            int matches = 0;
            floor.push_back(millisecondsOf([&] {
                for (const QString &name : std::as_const(names))
                    matches += expression.match(name).hasMatch();
            }));
            // Any size of some length passes: each id with remainder 4 modulo 5 has "1200p" in its
            // name, so about a fifth of the names match whatever their ids are.
            check(matches > 0, QStringLiteral("the search floor matched nothing"));
        }
        // Empties the field so that the next part starts from the full list.
        search->clear();
        QCoreApplication::processEvents();
        const double l = median(library), f = median(floor);
        report(QStringLiteral("search keystroke over \"All Profiles\""), c.size, ms(l), ms(f), l / f);
    }

    // The same keystroke in the words mode, ranking and highlight included, against one
    // pass over the names folded beforehand.
    {
        box.setSearchMode(KvProfileTypes::SearchMode::Words);
        std::vector<double> library, floor;
        // Folding happens once before the rounds and is not timed. The search word consists of
        // digits, so it needs no folding of its own.
        QStringList folded;
        folded.reserve(names.size());
        for (const QString &name : std::as_const(names))
            folded.append(name.toCaseFolded());
        const QString word = QStringLiteral("12");
        // The same keystroke again in its parts, each timed: the search as the
        // text changes (ranking, order, the list told), the list settling
        // (layout and paint), and a repaint of the rows then shown alone.
        auto *list = view->findChild<QAbstractItemView *>(QStringLiteral("lstItem"));
        check(list, QStringLiteral("no profile list"));
        std::vector<double> searched, settled, repainted, plainlyPainted;
        for (int r = 0; r < rounds; ++r) {
            search->clear();
            search->setText(QStringLiteral("1"));
            QCoreApplication::processEvents();
            library.push_back(millisecondsOf([&] {
                search->setText(QStringLiteral("12"));
                QCoreApplication::processEvents();
            }));
            int matches = 0;
            floor.push_back(millisecondsOf([&] {
                for (const QString &name : std::as_const(folded))
                    matches += QStringView(name).contains(word);
            }));
            check(matches > 0, QStringLiteral("the words floor matched nothing"));
            // Goes back to the one-character state, as the whole keystroke has just been timed and
            // the field holds "12".
            search->setText(QStringLiteral("1"));
            QCoreApplication::processEvents();
            // Text changes reach directly connected slots before setText() returns, so this covers
            // the search itself; what was posted for later is left to the next measurement.
            searched.push_back(millisecondsOf([&] { search->setText(QStringLiteral("12")); }));
            settled.push_back(millisecondsOf([&] { QCoreApplication::processEvents(); }));
            // repaint() paints before it returns, whereas update() would only post a request and
            // leave nothing to time.
            repainted.push_back(millisecondsOf([&] { list->viewport()->repaint(); }));
            // Taken after the repaint and outside the clock, so the floor draws the rows that the
            // list has just drawn, and finding them costs it nothing.
            const QList<ShownRow> shown = shownRows(list, descriptions);
            check(!shown.isEmpty(), QStringLiteral("the search list shows no row"));
            plainlyPainted.push_back(millisecondsOf([&] { paintPlainly(list, shown); }));
        }
        search->clear();
        QCoreApplication::processEvents();
        // Puts the mode back so that the edits below run with the same kind of search as the first
        // part.
        box.setSearchMode(KvProfileTypes::SearchMode::Pattern);
        const double l = median(library), f = median(floor), p = median(plainlyPainted);
        report(QStringLiteral("words search keystroke over \"All Profiles\""), c.size, ms(l), ms(f), l / f);
        const double s = median(searched);
        report(QStringLiteral("  its search (text set, list told)"), c.size, ms(s), ms(f), s / f);
        report(QStringLiteral("  its list settling (layout, paint)"), c.size, ms(median(settled)), QStringLiteral("-"), 0);
        const double r = median(repainted);
        report(QStringLiteral("  a repaint of the rows shown"), c.size, ms(r), ms(p), r / p);
        // The keystroke both searches and paints, so its fair floor is the sum of the pass over
        // the names and the plain drawing of the rows.
        report(QStringLiteral("  the keystroke against both floors"), c.size, ms(l), ms(f + p), l / (f + p));
    }

    // A user profile saved and deleted while the popup shows "All Profiles".
    {
        std::vector<double> added, removed;
        KvProfileUserGroup *user = model.groupUserDefined();
        check(user, QStringLiteral("no \"User Defined\" group"));
        for (int r = 0; r < rounds; ++r) {
            // The new profile is made from the first one in the catalogue and then given its own
            // name and an id from the user group, before the model is told of it.
            auto *profile = new KvProfileItem(all->item(0), &model);
            profile->setModel(&model);
            profile->setNativeName(QStringLiteral("My own %1").arg(r));
            profile->setProfileID(user->newProfileID());
            // The popup is open on "All Profiles" here, so the events handled inside the clock
            // include what the list does in response.
            added.push_back(millisecondsOf([&] {
                check(model.addUserProfile(profile).isValid(), QStringLiteral("addUserProfile failed"));
                QCoreApplication::processEvents();
            }));
            // Removing the profile in the same round brings the catalogue back to its generated
            // size, so later rounds do not work on a longer list.
            removed.push_back(millisecondsOf([&] {
                check(model.removeUserProfile(profile), QStringLiteral("removeUserProfile failed"));
                QCoreApplication::processEvents();
            }));
        }
        report(QStringLiteral("add a user profile, popup built"), c.size, ms(median(added)), QStringLiteral("-"), 0);
        report(QStringLiteral("remove a user profile, popup built"), c.size, ms(median(removed)), QStringLiteral("-"), 0);
    }
    box.hidePopup();
}

// The first popup after a load, as a host shows it: a fresh catalogue loaded
// and handed to the shown box, then the popup opened at once, or after the
// event loop ran as long as a user takes to reach the picker. Meanwhile the
// longest the event loop did not turn (a 1 ms timer's longest gap beyond its
// interval, the box taking the catalogue included): what the work done ahead
// costs the GUI thread.
void benchFirstOpenAfterLoad(const Catalogue &c, int rounds)
{
    // Runs one complete case with a model and box of its own and returns the popup's opening time;
    // the longest stall before the opening goes out through the pointer. The load itself happens
    // before the stall clock starts.
    auto openAfter = [&c](int waitMilliseconds, double *stall) {
        KvProfileModel model;
        check(loadLibrary(model, c), QStringLiteral("load failed"));
        const QModelIndex first = model.index(0, 0, model.groupModelIndex(model.groupAll()));
        // The host's window is up before its catalogue is: the stall is what follows the catalogue.
        KvProfileBox box;
        box.resize(300, 30);
        box.show();
        QCoreApplication::processEvents();
        QElapsedTimer ticks;
        qint64 last = 0;
        qint64 longest = 0;
        QTimer tick;
        tick.setInterval(1);
        // The timer can fire only when the event loop turns, so a long gap between two ticks is
        // time the GUI thread was busy. Times are in nanoseconds since ticks was started.
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, ticks.nsecsElapsed() - last);
            last = ticks.nsecsElapsed();
        });
        ticks.start();
        tick.start();
        // The call blocks the loop, so the time it takes shows up in the gap that ends with the
        // first tick after it.
        box.setProfileModel(&model, first);
        QCoreApplication::processEvents();
        // With no waiting time the popup opens right after one round of pending events. Otherwise
        // a local loop runs for the given time and lets timers and posted work proceed as in a
        // real program.
        if (waitMilliseconds > 0) {
            QEventLoop loop;
            QTimer::singleShot(waitMilliseconds, &loop, &QEventLoop::quit);
            loop.exec();
        }
        // The stretch since the last tick has not been counted by the timer, so it is added here.
        // The timer is stopped next, and the opening of the popup does not enter the stall.
        longest = std::max(longest, ticks.nsecsElapsed() - last);
        tick.stop();
        if (stall)
            *stall = std::max(0.0, double(longest) / 1e6 - 1);
        const double opened = millisecondsOf([&] {
            box.showPopup();
            QCoreApplication::processEvents();
        });
        check(box.profileView() && box.profileView()->isVisible(), QStringLiteral("the popup did not open"));
        box.hidePopup();
        return opened;
    };
    // At once, as soon as a user could reach the picker, and once a user has.
    std::vector<double> stalls;
    // The stall is kept for the longest wait alone, which gives work done in the background the
    // most time to show up.
    for (const int wait : {0, 200, 1000}) {
        std::vector<double> opened;
        for (int r = 0; r < rounds; ++r) {
            double stall = 0;
            opened.push_back(openAfter(wait, &stall));
            if (wait == 1000)
                stalls.push_back(stall);
        }
        const QString when = wait == 0 ? QStringLiteral("at once") : QStringLiteral("%1 ms later").arg(wait);
        report(QStringLiteral("popup first open after a load, ") + when, c.size, ms(median(opened)), QStringLiteral("-"), 0);
    }
    report(QStringLiteral("longest GUI stall while names are measured"), c.size, ms(median(stalls)), QStringLiteral("-"), 0);
}

void benchImport(const Catalogue &c, const QString &directory, int rounds)
{
    // The same file is used for each import of this size, and is made empty again before each of
    // them.
    const QString target = directory + QStringLiteral("/import-%1.db").arg(c.size);
    std::vector<double> library, floor;
    for (int r = 0; r < rounds; ++r) {
        createEmptyDatabase(target);
        // The model is created inside the clock, so its construction and destruction belong to the
        // library's time, just as opening and closing the connection belong to the floor's.
        library.push_back(millisecondsOf([&] {
            KvProfileModel model;
            model.initDBByXML(target, c.groupsXml, c.profilesXml);
        }));
        check(profileRows(target) == c.size, QStringLiteral("the import wrote %1 profiles of %2").arg(profileRows(target)).arg(c.size));
        // The floor starts from an empty file too. Rows left by the library would be counted with
        // its own, and its ids, numbered from 1, could meet ids already in the table.
        createEmptyDatabase(target);
        floor.push_back(millisecondsOf([&] { floorImport(target, c.groupsXml, c.profilesXml); }));
        check(profileRows(target) == c.size, QStringLiteral("the floor import wrote %1 profiles").arg(profileRows(target)));
        // A slow import is measured once rather than for minutes.
        if (library.back() > 20000)
            break;
    }
    // The early end of the loop comes after both sides were timed, so the two medians are made
    // from the same number of rounds.
    const double l = median(library), f = median(floor);
    report(QStringLiteral("XML import"), c.size, ms(l), ms(f), l / f);

    // One child run each, because the target has to be emptied before an import and childPeakKiB()
    // repeats its runs without doing that.
    createEmptyDatabase(target);
    const double lm = childPeakKiB({QStringLiteral("import-library"), target, c.groupsXml, c.profilesXml}, 1);
    createEmptyDatabase(target);
    const double fm = childPeakKiB({QStringLiteral("import-floor"), target, c.groupsXml, c.profilesXml}, 1);
    report(QStringLiteral("import peak memory"), c.size, mib(lm), mib(fm), lm / fm);
}

// The offscreen platform's notes about popups (raise, keyboard grab) would drown the figures.
void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Drops debug and information messages and two known prefixes. Other warnings and errors go to
    // standard error, so they stay out of the table and out of the number a child prints.
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(QLatin1String("This plugin does not support"))
        || message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
}

} // namespace

int main(int argc, char *argv[])
{
    // Installed before the application object exists, so it also catches what the platform plugin
    // says while it starts.
    qInstallMessageHandler(quietMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen when this object is constructed, so the environment has to be set
    // beforehand. A platform the user has set is left alone.
    QApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    // A child run leaves here, before any options are parsed or catalogues generated; it works on
    // the files its parent made.
    if (arguments.value(0) == QLatin1String("--child"))
        return runChild(arguments.mid(1));

    QList<int> sizes{1000, 10000, 60000};
    int rounds = 5;
    QString keep;
    QStringList only;
    // Each option needs a value after it. An option that comes last without one matches no branch
    // and ends in the usage text with status 2, like an unknown word.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--sizes") && i + 1 < arguments.size()) {
            sizes.clear();
            for (const QString &size : arguments.at(++i).split(QLatin1Char(',')))
                sizes.append(size.toInt());
        } else if (argument == QLatin1String("--rounds") && i + 1 < arguments.size()) {
            // At least one round is run, since the medians need a sample and a number that cannot
            // be read converts to 0.
            rounds = std::max(1, arguments.at(++i).toInt());
        } else if (argument == QLatin1String("--keep") && i + 1 < arguments.size()) {
            keep = arguments.at(++i);
        } else if (argument == QLatin1String("--only") && i + 1 < arguments.size()) {
            only = arguments.at(++i).split(QLatin1Char(','));
        } else {
            std::fprintf(stderr,
                         "usage: bench_kvprofile [--sizes 1000,10000,60000] [--rounds N] [--only load,memory,picker,firstopen,import,locked]"
                         " [--keep DIR]\n");
            return 2;
        }
    }
    // This directory and its files are removed when main() returns. With --keep the files go to
    // the given directory instead and stay there.
    QTemporaryDir temporary;
    const QString directory = keep.isEmpty() ? temporary.path() : keep;
    QDir().mkpath(directory);
    // Without --only each part runs. The names tested below have to match those listed in the
    // usage text.
    auto wanted = [&only](const char *part) { return only.isEmpty() || only.contains(QLatin1String(part)); };

    std::printf("%-44s %6s %12s %12s %7s\n", "figure", "size", "library", "floor", "ratio");
    for (int size : std::as_const(sizes)) {
        // The catalogue is generated for each size whatever parts were chosen, because each of
        // them works on its files and counts.
        const Catalogue catalogue = generate(directory, size);
        if (wanted("load"))
            benchLoad(catalogue, rounds);
        if (wanted("memory"))
            benchMemory(catalogue);
        if (wanted("picker"))
            benchLookupsAndPicker(catalogue, rounds);
        if (wanted("firstopen"))
            benchFirstOpenAfterLoad(catalogue, rounds);
        if (wanted("import"))
            benchImport(catalogue, directory, rounds);
        if (wanted("locked"))
            benchLockedLoad(catalogue, rounds);
    }
    // Needs the medians of all sizes, so it comes after the loop. When the load part was not run,
    // or for one size alone, there is nothing to compare and it prints no line.
    reportLoadGrowth();
    return 0;
}
