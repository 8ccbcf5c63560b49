// kvprofile list: the catalogue of one profile set as KvProfileModel shows it.
#include "kvtoolsupport.h"

#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvxmlfile_p.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace KvTool {

namespace {

// A non-zero audio_format marks an audio-only profile. Its video part is "-" even if a video codec
// name is stored, so the result looks like "-/AAC".
QString codecs(const KvProfileItem *profile)
{
    const QString video = profile->audio_format != 0 || profile->video_codec_name.isEmpty()
                              ? QStringLiteral("-")
                              : profile->video_codec_name;
    const QString audio = profile->audio_codec_name.isEmpty() ? QStringLiteral("-") : profile->audio_codec_name;
    return video + QLatin1Char('/') + audio;
}

QString size(const KvProfileItem *profile)
{
    if (profile->audio_format != 0)
        return QStringLiteral("audio only");
    return QStringLiteral("%1*%2").arg(profile->width).arg(profile->height);
}

// The library reads a user or recent file that is missing, broken or of another
// kind as an empty one, which is right for a host's first run; here the file was
// named to be shown, so an empty group would hide that it was never read.
QString unreadableListFile(const QString &path, const QString &root)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("%1: no such file").arg(path);
    if (!info.isFile())
        return QStringLiteral("%1: not a file").arg(path);
    // Filled in by the probe and compared only after it reports Loaded; the other outcomes return
    // before that.
    QString foundRoot;
    KvXmlFile::ReadFault fault;
    switch (KvXmlFile::probe(path, &foundRoot, QLatin1String(), KvXmlFile::AnyRecords, &fault)) {
    case KvXmlFile::Loaded:
        break;
    case KvXmlFile::Missing:
    case KvXmlFile::Unreadable:
        return QStringLiteral("%1: cannot be read or is not well-formed XML").arg(path);
    case KvXmlFile::TooDeep:
        return QStringLiteral("%1: nested too deeply").arg(path);
    case KvXmlFile::Refused:
        // The only outcome for which the fault's line and reason are shown, since the refusal is
        // tied to a place in the file.
        return QStringLiteral("%1:%2: refused: %3").arg(path).arg(fault.line).arg(fault.reason);
    }
    // Catches a sound XML file of the wrong kind, such as a recent file passed to --user.
    if (foundRoot != root)
        return QStringLiteral("%1: root element \"%2\", not \"%3\"").arg(path, foundRoot, root);
    return QString();
}

} // namespace

namespace {

// Has to run before parseArguments(), which knows only the options registered by then and builds
// the help text from them.
void addListOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Loads profile set N as a host would (user and recent files included) and prints the top-level groups\n"
        "in order, each with the profiles it lists: id, displayed name, video/audio codec and size."));
    parser.addPositionalArgument(QStringLiteral("DB"), QStringLiteral("profile database"));
    parser.addOption({QStringLiteral("set"), QStringLiteral("profile set to load"), QStringLiteral("N")});
    parser.addOption({QStringLiteral("user"), QStringLiteral("user profile file"), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("recent"), QStringLiteral("recent file"), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("icons"), QStringLiteral("icon directory"), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("print JSON instead of text")});
}

// Empty when the database and every file the options name can be shown, else the one-line reason.
QString listInputProblem(const QCommandLineParser &parser, const QString &path)
{
    // The first problem wins: each later check runs only while problem is still empty. The
    // database comes first, then the user file, the recent file and the icon directory.
    QString problem = databaseProblem(path);
    if (problem.isEmpty() && parser.isSet(QStringLiteral("user")))
        problem = unreadableListFile(parser.value(QStringLiteral("user")), QStringLiteral("UserProfileSet"));
    if (problem.isEmpty() && parser.isSet(QStringLiteral("recent")))
        problem = unreadableListFile(parser.value(QStringLiteral("recent")), QStringLiteral("RecentUsedProfileSet"));
    if (problem.isEmpty() && parser.isSet(QStringLiteral("icons")) && !QFileInfo(parser.value(QStringLiteral("icons"))).isDir())
        problem = QStringLiteral("%1: no such directory").arg(parser.value(QStringLiteral("icons")));
    return problem;
}

// The name is passed in because the model decides what is displayed, and the text line and the
// JSON must show the same one. It is not escaped here, since the JSON writer and print() do that
// later.
QJsonObject profileJson(const KvProfileItem *profile, const QString &name)
{
    return QJsonObject{
        {QStringLiteral("id"), profile->profileID()},
        {QStringLiteral("name"), name},
        {QStringLiteral("loaded"), true},
        {QStringLiteral("audioOnly"), profile->audio_format != 0},
        {QStringLiteral("videoCodec"), profile->video_codec_name},
        {QStringLiteral("audioCodec"), profile->audio_codec_name},
        {QStringLiteral("width"), profile->width},
        {QStringLiteral("height"), profile->height},
        {QStringLiteral("flags"), profile->getFlags()},
    };
}

// One top-level group as text lines and as JSON. Names come from the catalogue and the user's
// files: escaped in the text, so that a newline or a terminal escape in one cannot forge lines.
struct ListedGroup {
    // Complete lines, each ending in a newline, so runList() can join the groups without
    // separators.
    QString text;
    QJsonObject json;
};

// Walks one group and builds both forms in the same pass, so they list the same entries in the
// same order. The row must be one of the model's top-level rows.
ListedGroup listGroup(const KvProfileModel &model, int row)
{
    const QModelIndex groupIndex = model.index(row, 0);
    const KvProfileGroup *group = model.groupByModelIndex(groupIndex);
    // "Recent Used" lists every stored entry, also those whose profile this
    // catalogue does not load (they are no rows of the model).
    const auto *recent = qobject_cast<const KvProfileRecentGroup *>(group);
    // For the recent group this can be more than the model's rows, which is why the loop below
    // keeps a separate row counter.
    const int count = recent ? recent->entryCount() : model.rowCount(groupIndex);
    const QString groupName = model.data(groupIndex).toString();
    ListedGroup listed;
    QJsonArray profiles;
    listed.text = QStringLiteral("[%1] %2 (%3)\n").arg(group ? group->groupID() : -1).arg(escaped(groupName)).arg(count);
    // i counts entries and shownRow counts model rows; they part at an entry that has no row. With
    // three entries of which the second is not loaded, i = 0 takes row 0, i = 1 takes none and i =
    // 2 takes row 1. This relies on the model's rows keeping the order of the entries.
    for (int i = 0, shownRow = 0; i < count; ++i) {
        int profileID = -1;
        // The stored ID is fetched up front because an entry that isn't loaded has no profile
        // object to ask for it.
        if (recent) {
            int groupID = -1;
            recent->recentEntry(i, groupID, profileID);
        }
        // A negative row from rowOfEntry() means that the entry isn't in the model. Entries of
        // other groups are model rows by definition.
        const bool shown = !recent || recent->rowOfEntry(i) >= 0;
        const QModelIndex index = shown ? model.index(shownRow++, 0, groupIndex) : QModelIndex();
        const KvProfileItem *profile = model.profileByModelIndex(index);
        // An entry without a row has an invalid index and is expected to end up here. It is still
        // listed, with its stored ID alone, and "loaded": false tells a JSON reader that the other
        // keys are absent.
        if (!profile) {
            listed.text += QStringLiteral("    %1  (not loaded)\n").arg(profileID, 5);
            profiles.append(QJsonObject{{QStringLiteral("id"), profileID}, {QStringLiteral("loaded"), false}});
            continue;
        }
        const QString name = model.data(index).toString();
        // The ID is padded to five places, so 42 and 10042 line up. The three texts go into a
        // single arg() call, which replaces them together; a "%3" inside a profile name is
        // therefore not taken for a placeholder.
        listed.text += QStringLiteral("    %1  %2  %3  %4\n")
                           .arg(profile->profileID(), 5)
                           .arg(escaped(name), escaped(codecs(profile)), size(profile));
        profiles.append(profileJson(profile, name));
    }
    // A row without a group object still yields an entry, with ID -1 and flags 0, so the output
    // has one object for each top-level row.
    listed.json = QJsonObject{
        {QStringLiteral("id"), group ? group->groupID() : -1},
        {QStringLiteral("name"), groupName},
        {QStringLiteral("flags"), group ? group->getFlags() : 0},
        {QStringLiteral("profiles"), profiles},
    };
    return listed;
}

} // namespace

// Every check comes before the load and nothing is printed until all groups are built, so a
// failure leaves stdout empty.
int runList(const QStringList &arguments)
{
    QCommandLineParser parser;
    addListOptions(parser);
    int status = Ok;
    if (!parseArguments(parser, QStringLiteral("list"), arguments, &status))
        return status;
    if (parser.positionalArguments().size() != 1)
        return fail(QStringLiteral("list: give exactly one database"));
    // Needed because intOption() treats an absent option as success, which would load set 0.
    if (!parser.isSet(QStringLiteral("set")))
        return fail(QStringLiteral("list: --set N is required"));
    int profileSet = 0;
    // intOption() has already printed its error, so only the status is returned here.
    if (!intOption(parser, QStringLiteral("set"), &profileSet))
        return Usage;
    const QString path = parser.positionalArguments().first();
    // Must come before the load: the loader takes a broken user or recent file for an empty one
    // and would report nothing.
    const QString problem = listInputProblem(parser, path);
    if (!problem.isEmpty())
        return fail(problem);

    KvProfileModel model;
    QString error;
    // Options that were not given reach the loader as empty strings.
    if (!model.loadProfileFromDB(path, profileSet, parser.value(QStringLiteral("icons")),
                                 parser.value(QStringLiteral("user")), parser.value(QStringLiteral("recent")), &error))
        return fail(QStringLiteral("%1: cannot load the catalogue: %2").arg(path, withoutPath(error, path)));

    QJsonArray groups;
    QString text;
    // rowCount() without a parent counts the top-level groups, which are listed in model order.
    for (int row = 0; row < model.rowCount(); ++row) {
        const ListedGroup listed = listGroup(model, row);
        text += listed.text;
        groups.append(listed.json);
    }
    if (parser.isSet(QStringLiteral("json"))) {
        // The count is the model's own figure and not a sum over the lists below, which can also
        // hold entries that are not loaded.
        const QJsonObject root{{QStringLiteral("set"), profileSet},
                               {QStringLiteral("profileCount"), model.cachedItemCount()},
                               {QStringLiteral("groups"), groups}};
        print(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
    } else {
        print(text);
    }
    // A catalogue without groups is no error: the text form prints nothing and the JSON form has
    // an empty "groups" array.
    return Ok;
}

} // namespace KvTool
