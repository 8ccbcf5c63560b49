// kvprofile check: lints a profile database and lists every problem with its row.
#include "kvtoolsupport.h"

#include "descriptionlint.h"

#include "kvfileinputfilter.h"
#include "kvprofilecatalogue.h"
#include "kvprofilefield_p.h"
#include "kvprofileitem.h"
#include "kvprofilesettingsrules.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>
#include <utility>
#include <vector>

namespace KvTool {

namespace {

// The ranges the catalogue index can hold, and where user profile ids start.
constexpr int MaxGroupID = KvProfileCatalogue::MaxGroupID;
constexpr int MaxProfileID = KvProfileCatalogue::MaxProfileID;
constexpr int FirstUserProfileID = KvProfileCatalogue::FirstUserProfileID;
// Rows read from one table: a catalogue holds at most 65,536 groups and 65,535
// profiles; the hierarchy, membership and set tables get room for many links
// per group. Only a runaway view reaches these.
constexpr int MaxGroupRows = MaxGroupID + 1;
constexpr int MaxProfileRows = MaxProfileID + 1;
constexpr int MaxLinkRows = 1 << 20;

using Row = QVariantList;

class Checker
{
public:
    explicit Checker(Connection &connection, int profileSet, bool setGiven)
        : m_connection(connection), m_profileSet(profileSet), m_setGiven(setGiven)
    {
    }

    QStringList problems() const { return m_problems; }

    // Rows of a query, at most limit of them; a query that fails (missing table or
    // column, or one that never ends) and a table past the limit are problems themselves.
    QList<Row> rows(const QString &table, const QString &columns, bool setFiltered = false, int limit = MaxLinkRows,
                    const QString &order = QString())
    {
        QList<Row> result;
        m_connection.limitQueryWork();
        QSqlQuery query(m_connection.database());
        query.setForwardOnly(true);
        QString sql = QStringLiteral("select %1 from %2").arg(columns, table);
        if (setFiltered && m_setGiven)
            sql += QStringLiteral(" where set_id = :set");
        if (!order.isEmpty())
            sql += QStringLiteral(" order by ") + order;
        query.prepare(sql);
        if (setFiltered && m_setGiven)
            query.bindValue(QStringLiteral(":set"), m_profileSet);
        if (!query.exec()) {
            report(table, QStringLiteral("cannot be read: %1").arg(query.lastError().databaseText()));
            return result;
        }
        const int count = query.record().count();
        while (query.next()) {
            if (result.size() >= limit) {
                report(table, QStringLiteral("holds more than %1 rows, more than a catalogue can use; the rest is not checked").arg(limit));
                return result;
            }
            Row row;
            for (int i = 0; i < count; ++i)
                row.append(query.value(i));
            result.append(row);
        }
        if (query.lastError().isValid())
            report(table, QStringLiteral("cannot be read to the end: %1").arg(query.lastError().databaseText()));
        return result;
    }

    void report(const QString &where, const QString &message) { m_problems.append(where + QStringLiteral(": ") + message); }

private:
    Connection &m_connection;
    int m_profileSet;
    bool m_setGiven;
    QStringList m_problems;
};

bool asInt(const QVariant &value, int *out)
{
    if (value.isNull())
        return false;
    bool ok = false;
    const int number = value.toString().trimmed().toInt(&ok, 10);
    if (ok)
        *out = number;
    return ok;
}

QString text(const QVariant &value)
{
    return value.isNull() ? QStringLiteral("NULL") : value.toString();
}

QString quoted(const QVariant &value)
{
    return QLatin1Char('"') + value.toString() + QLatin1Char('"');
}

// "table (a=1, b=2)" for a row of columns named in names.
QString rowLabel(const QString &table, const QStringList &names, const Row &row)
{
    QStringList parts;
    for (int i = 0; i < names.size() && i < row.size(); ++i)
        parts.append(names.at(i) + QLatin1Char('=') + text(row.at(i)));
    return table + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The values of a "value$label" list, or of a plain list when labelled is false;
// malformed entries are described in problems.
QStringList listValues(const QString &list, bool labelled, bool numeric, const QString &field, QStringList *problems)
{
    QStringList values;
    if (list.isEmpty())
        return values;
    const QStringList entries = list.split(QLatin1Char(','));
    for (const QString &entry : entries) {
        QString value = entry;
        if (labelled) {
            const int dollar = entry.indexOf(QLatin1Char('$'));
            if (dollar < 0) {
                problems->append(QStringLiteral("%1 entry \"%2\" has no \"$label\"").arg(field, entry));
                continue;
            }
            value = entry.left(dollar);
        } else {
            const QStringList parts = entry.split(QLatin1Char('*'));
            bool okWidth = false;
            bool okHeight = false;
            if (parts.size() != 2 || (parts.at(0).toInt(&okWidth), !okWidth) || (parts.at(1).toInt(&okHeight), !okHeight)) {
                problems->append(QStringLiteral("%1 entry \"%2\" is not WIDTH*HEIGHT").arg(field, entry));
                continue;
            }
        }
        if (numeric) {
            bool ok = false;
            value.toInt(&ok, 10);
            if (!ok) {
                problems->append(QStringLiteral("%1 entry \"%2\" has no integer value").arg(field, entry));
                continue;
            }
        }
        values.append(value);
    }
    return values;
}

// The current value must be one of the list's values (as the dialog preselects it).
void checkChoice(const QString &current, bool isSet, const QString &list, bool labelled, bool numeric,
                 const QString &valueField, const QString &listField, QStringList *problems)
{
    if (!isSet && list.isEmpty())
        return;
    const QStringList values = listValues(list, labelled, numeric, listField, problems);
    if (list.isEmpty()) {
        problems->append(QStringLiteral("%1 is %2 but %3 offers no choices").arg(valueField, current, listField));
        return;
    }
    bool found = false;
    for (const QString &value : values) {
        found = numeric ? value.toInt() == current.toInt() && !value.isEmpty() : value == current;
        if (found)
            break;
    }
    if (!found)
        problems->append(QStringLiteral("%1 %2 is not among %3").arg(valueField, current.isEmpty() ? QStringLiteral("\"\"") : current, listField));
}

// "WIDTHxHEIGHT" of a resolution option into *width and *height; false (error printed) otherwise.
bool resolutionOption(const QCommandLineParser &parser, const QString &name, int *width, int *height)
{
    if (!parser.isSet(name))
        return true;
    const QString value = parser.value(name);
    const QStringList parts = value.split(QLatin1Char('x'));
    bool okWidth = false;
    bool okHeight = false;
    const int w = parts.size() == 2 ? parts.at(0).toInt(&okWidth, 10) : 0;
    const int h = parts.size() == 2 ? parts.at(1).toInt(&okHeight, 10) : 0;
    if (!okWidth || !okHeight || w < 2 || h < 2) {
        fail(QStringLiteral("check: --%1 takes WIDTHxHEIGHT of at least 2x2, not \"%2\"").arg(name, value));
        return false;
    }
    *width = w;
    *height = h;
    return true;
}

// True when at least one of the tables the catalogue loads from answers a query.
bool anyCatalogueTableReadable(Connection &connection)
{
    static const char *const tables[] = {"profile_group", "profile_item", "profile_group_group", "profile_group_item",
                                         "profile_set_group_inclusive"};
    for (const char *table : tables) {
        connection.limitQueryWork();
        QSqlQuery query(connection.database());
        if (query.exec(QStringLiteral("select 1 from %1 limit 0").arg(QLatin1String(table))))
            return true;
    }
    return false;
}

} // namespace

// Every per-profile value check: the current values must be among the profile's own
// choices, the lists must be well-formed, and the values must pass the limits the
// settings dialog applies (KvProfileSettingsRules), so the dialog accepts the profile as shipped.
QStringList checkProfileValues(const KvProfileItem &p)
{
    QStringList problems;
    if (p.audio_format == 0) {
        checkChoice(p.video_codec_name, !p.video_codec_name.isEmpty(), p.video_codecs, true, false, QStringLiteral("video_codec_name"),
                    QStringLiteral("video_codecs"), &problems);
        checkChoice(QStringLiteral("%1*%2").arg(p.width).arg(p.height), p.width != 0 || p.height != 0, p.resolutions,
                    false, false, QStringLiteral("resolution"), QStringLiteral("resolutions"), &problems);
        checkChoice(QString::number(p.frame_rate), true, p.frame_rates, true, true, QStringLiteral("frame_rate"),
                    QStringLiteral("frame_rates"), &problems);
        checkChoice(QString::number(p.video_bitrate), p.video_bitrate != 0, p.video_bitrates, true, true,
                    QStringLiteral("video_bitrate"), QStringLiteral("video_bitrates"), &problems);
    }
    checkChoice(p.audio_codec_name, !p.audio_codec_name.isEmpty(), p.audio_codecs, true, false, QStringLiteral("audio_codec_name"),
                QStringLiteral("audio_codecs"), &problems);
    const bool hasAudio = !p.audio_codec_name.isEmpty() || !p.audio_codecs.isEmpty();
    checkChoice(QString::number(p.sample_rate), hasAudio, p.sample_rates, true, true, QStringLiteral("sample_rate"),
                QStringLiteral("sample_rates"), &problems);
    checkChoice(QString::number(p.channel), hasAudio, p.channels, true, true, QStringLiteral("channel"),
                QStringLiteral("channels"), &problems);
    checkChoice(QString::number(p.audio_bitrate), hasAudio, p.audio_bitrates, true, true, QStringLiteral("audio_bitrate"),
                QStringLiteral("audio_bitrates"), &problems);

    const QStringList notices = KvProfileSettingsRules::checkProfileValues(&p);
    for (const QString &notice : notices)
        problems.append(QStringLiteral("the settings dialog refuses it: %1").arg(notice));
    return problems;
}

namespace {

// Groups reachable in the hierarchy; every edge that closes a cycle is reported once.
// The walk keeps its own stack: a hierarchy may nest tens of thousands of groups.
void findCycles(const QMap<int, QList<QPair<int, QString>>> &children, Checker &checker)
{
    QHash<int, int> state; // 0 new, 1 on the current path, 2 done
    QList<int> path;
    QHash<int, int> pathPosition;
    struct Step {
        int group;
        const QList<QPair<int, QString>> *edges;
        int next;
    };
    const QList<QPair<int, QString>> none;
    std::vector<Step> stack;
    auto enter = [&](int group) {
        state[group] = 1;
        pathPosition.insert(group, path.size());
        path.append(group);
        const auto found = children.constFind(group);
        stack.push_back({group, found == children.constEnd() ? &none : &found.value(), 0});
    };
    for (auto it = children.constBegin(); it != children.constEnd(); ++it) {
        if (state.value(it.key()) != 0)
            continue;
        enter(it.key());
        while (!stack.empty()) {
            Step &step = stack.back();
            if (step.next >= step.edges->size()) {
                state[step.group] = 2;
                pathPosition.remove(step.group);
                path.removeLast();
                stack.pop_back();
                continue;
            }
            const auto &edge = step.edges->at(step.next++);
            const int child = edge.first;
            if (state.value(child) == 1) {
                QStringList cycle;
                for (int i = pathPosition.value(child); i < path.size(); ++i)
                    cycle.append(QString::number(path.at(i)));
                cycle.append(QString::number(child));
                checker.report(edge.second, QStringLiteral("closes the cycle %1").arg(cycle.join(QStringLiteral(" -> "))));
            } else if (state.value(child) == 0) {
                enter(child); // step may be gone now
            }
        }
    }
}

void checkIcon(Checker &checker, const QString &where, const QString &column, const QVariant &value, const QDir &icons)
{
    const QString name = value.toString();
    if (name.isEmpty()) {
        checker.report(where, QStringLiteral("%1 is not set").arg(column));
        return;
    }
    // No file system takes such a name; asking it only draws a warning from Qt.
    if (name.contains(QChar(0))) {
        checker.report(where, QStringLiteral("%1 holds a NUL character (the loader shows no picture)").arg(column));
        return;
    }
    // The loaders open icon files inside the icon directory only.
    if (QDir::isAbsolutePath(name) || QDir::fromNativeSeparators(name).split(QLatin1Char('/')).contains(QStringLiteral(".."))) {
        checker.report(where, QStringLiteral("%1 \"%2\" names a file outside the icon directory (the loader shows no picture)").arg(column, name));
        return;
    }
    const QString path = icons.filePath(name);
    if (!QFileInfo(path).isFile())
        checker.report(where, QStringLiteral("%1 file %2 is missing").arg(column, path));
    else if (!QImageReader(path).canRead())
        checker.report(where, QStringLiteral("%1 file %2 is not a readable picture").arg(column, path));
}

// What no host can use although every row is sound: a catalogue without a profile set,
// sets that show nothing or lack the built-in groups, sets whose order is not fixed, and
// profiles that no set shows.
QList<Finding> catalogueFindings(Connection &connection, const QString &path, bool setGiven, int onlySet)
{
    QList<Finding> findings;
    auto report = [&](Finding::Severity severity, const QString &message) { findings.append({path, 0, 0, severity, message}); };
    auto select = [&](const QString &sql) {
        QList<Row> rows;
        connection.limitQueryWork();
        QSqlQuery query(connection.database());
        query.setForwardOnly(true);
        if (!query.exec(sql))
            return rows;
        const int count = query.record().count();
        while (query.next() && rows.size() < MaxLinkRows) {
            Row row;
            for (int i = 0; i < count; ++i)
                row.append(query.value(i));
            rows.append(row);
        }
        return rows;
    };
    QHash<int, QString> groupNames;
    for (const Row &row : select(QStringLiteral("select id, name from profile_group")))
        groupNames.insert(row.at(0).toInt(), row.at(1).toString());
    QMap<int, QList<Row>> inclusions; // set -> (group, visible, sequence), in order
    for (const Row &row : select(QStringLiteral("select set_id, group_id, visible, sequence from profile_set_group_inclusive order by set_id, sequence")))
        inclusions[row.at(0).toInt()].append(row);
    if (inclusions.isEmpty()) {
        report(Finding::Error, QStringLiteral("profile_set_group_inclusive: no profile set: a host loading this catalogue shows nothing"));
        return findings;
    }
    QHash<int, QList<int>> children;
    for (const Row &row : select(QStringLiteral("select parent_id, child_id from profile_group_group order by sequence")))
        children[row.at(0).toInt()].append(row.at(1).toInt());
    QHash<int, QList<int>> members;
    for (const Row &row : select(QStringLiteral("select group_id, item_id from profile_group_item order by sequence")))
        members[row.at(0).toInt()].append(row.at(1).toInt());
    QHash<int, QSet<QPair<int, int>>> exclusions; // set -> (group, profile)
    QSet<int> excludedSomewhere;
    for (const Row &row : select(QStringLiteral("select set_id, group_id, item_id from profile_set_item_exclusive"))) {
        exclusions[row.at(0).toInt()].insert(qMakePair(row.at(1).toInt(), row.at(2).toInt()));
        excludedSomewhere.insert(row.at(2).toInt());
    }
    struct BuiltIn {
        const char *name;
        const char *loss;
    };
    static const BuiltIn builtIns[] = {
        {"All Profiles", "the host has no list of every profile"},
        {"Recent Used", "the host keeps no recent picks"},
        {"User Defined", "Save As has no group to save into, so saving settings under a new name fails"},
    };
    QSet<int> shown; // profiles some set shows
    for (auto set = inclusions.cbegin(); set != inclusions.cend(); ++set) {
        if (setGiven && set.key() != onlySet)
            continue;
        QSet<int> included;
        QList<int> visible;
        QHash<qint64, int> sequences;
        QSet<QString> names;
        for (const Row &row : set.value()) {
            const int group = row.at(1).toInt();
            included.insert(group);
            if (row.at(2).toInt() != 0)
                visible.append(group);
            names.insert(groupNames.value(group));
            const qint64 sequence = row.at(3).toLongLong();
            if (sequences.contains(sequence) && sequences.value(sequence) != group)
                report(Finding::Warning, QStringLiteral("profile set %1: groups %2 and %3 share the sequence %4, so their order is not fixed")
                                             .arg(set.key())
                                             .arg(sequences.value(sequence))
                                             .arg(group)
                                             .arg(sequence));
            else
                sequences.insert(sequence, group);
        }
        for (const BuiltIn &builtIn : builtIns) {
            if (!names.contains(QLatin1String(builtIn.name)))
                report(Finding::Warning, QStringLiteral("profile set %1 includes no group named \"%2\" (the exact name makes the built-in group): %3")
                                             .arg(set.key())
                                             .arg(QLatin1String(builtIn.name), QLatin1String(builtIn.loss)));
        }
        const QSet<QPair<int, int>> dropped = exclusions.value(set.key());
        bool anyShown = false;
        bool allVisible = false;
        for (const int top : std::as_const(visible)) {
            if (groupNames.value(top) == QLatin1String("All Profiles"))
                allVisible = true;
            QSet<int> walked;
            QList<int> pending{top};
            while (!pending.isEmpty()) {
                const int group = pending.takeLast();
                if (walked.contains(group) || !included.contains(group))
                    continue;
                walked.insert(group);
                for (const int profile : members.value(group)) {
                    if (!dropped.contains(qMakePair(group, profile)) && !dropped.contains(qMakePair(top, profile))) {
                        shown.insert(profile);
                        anyShown = true;
                    }
                }
                pending += children.value(group);
            }
        }
        if (!anyShown && !allVisible)
            report(Finding::Error, QStringLiteral("profile set %1 shows no profiles: its visible groups are all empty").arg(set.key()));
        else if (!anyShown)
            report(Finding::Error, QStringLiteral("profile set %1 shows no profiles: no group it includes lists any").arg(set.key()));
    }
    // A profile a set drops on purpose is not forgotten; one that no set reaches otherwise is.
    // One set alone may well leave profiles to the others: only the whole catalogue is judged.
    if (setGiven)
        return findings;
    for (const Row &row : select(QStringLiteral("select id, name from profile_item order by id"))) {
        const int id = row.at(0).toInt();
        if (!shown.contains(id) && !excludedSomewhere.contains(id))
            report(Finding::Warning, QStringLiteral("profile_item id=%1 \"%2\": in no visible group of %3")
                                         .arg(id)
                                         .arg(row.at(1).toString(), setGiven ? QStringLiteral("profile set %1").arg(onlySet) : QStringLiteral("any profile set")));
    }
    return findings;
}

} // namespace

int runCheck(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Lints a profile database and prints every problem with the row it was found in: cycles in the\n"
        "group hierarchy, repeated or negative sequences within a group, group ids outside 0..%1 and\n"
        "profile ids outside 0..%2 or from %3 up (the ids of user profiles), memberships, inclusions and\n"
        "exclusions naming missing rows, missing icon files (with --icons), and profiles whose current\n"
        "values are not among their own choices or that the settings dialog would refuse. --set N\n"
        "restricts the set rows to set N.\n"
        "--min-resolution and --max-resolution check against the resolution range a host sets\n"
        "instead of the default 64x64 to 1920x1280.\n"
        "Exit status 1 when problems were found, 0 when the catalogue is clean.")
                                         .arg(MaxGroupID).arg(MaxProfileID).arg(FirstUserProfileID));
    parser.addPositionalArgument(QStringLiteral("DB"), QStringLiteral("profile database"));
    parser.addOption({QStringLiteral("set"), QStringLiteral("check only the rows of profile set N"), QStringLiteral("N")});
    parser.addOption({QStringLiteral("icons"), QStringLiteral("icon directory to check the icon files in"), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("min-resolution"), QStringLiteral("smallest size the host accepts (default 64x64)"),
                      QStringLiteral("WxH")});
    parser.addOption({QStringLiteral("max-resolution"), QStringLiteral("largest size the host accepts (default 1920x1280)"),
                      QStringLiteral("WxH")});
    parser.addOption({QStringLiteral("groups"), QStringLiteral("groups description file to lint (with --profiles)"), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("profiles"), QStringLiteral("profiles description file to lint"), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("sets"), QStringLiteral("sets description file to lint"), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("previous"), QStringLiteral("warn for every profile whose id differs from its id in OLD.db"),
                      QStringLiteral("OLD.db")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("print the findings as a JSON array")});
    parser.addOption({QStringLiteral("strict"), QStringLiteral("exit 1 on warnings as well")});
    int status = Ok;
    if (!parseArguments(parser, QStringLiteral("check"), arguments, &status))
        return status;
    const bool describedGiven = parser.isSet(QStringLiteral("groups")) || parser.isSet(QStringLiteral("profiles"))
                                || parser.isSet(QStringLiteral("sets"));
    if (parser.positionalArguments().size() > 1 || (parser.positionalArguments().isEmpty() && !describedGiven))
        return fail(QStringLiteral("check: give one database, or --groups FILE --profiles FILE, or both"));
    if (describedGiven && (!parser.isSet(QStringLiteral("groups")) || !parser.isSet(QStringLiteral("profiles"))))
        return fail(QStringLiteral("check: --groups FILE and --profiles FILE go together"));
    int profileSet = 0;
    if (!intOption(parser, QStringLiteral("set"), &profileSet))
        return Usage;
    const bool setGiven = parser.isSet(QStringLiteral("set"));
    KvProfileSettingsRules::ResolutionRange range;
    if (!resolutionOption(parser, QStringLiteral("min-resolution"), &range.minWidth, &range.minHeight)
        || !resolutionOption(parser, QStringLiteral("max-resolution"), &range.maxWidth, &range.maxHeight))
        return Usage;
    if (!KvProfileSettingsRules::setResolutionRange(range))
        return fail(QStringLiteral("check: --min-resolution %1x%2 is above --max-resolution %3x%4")
                        .arg(range.minWidth)
                        .arg(range.minHeight)
                        .arg(range.maxWidth)
                        .arg(range.maxHeight));
    const QString path = parser.positionalArguments().value(0);
    const bool databaseGiven = !path.isEmpty();
    QList<Finding> findings;
    QHash<QString, int> currentIds; // name -> id, of the catalogue being checked
    if (describedGiven) {
        const QStringList files{parser.value(QStringLiteral("groups")), parser.value(QStringLiteral("profiles")),
                                parser.value(QStringLiteral("sets"))};
        for (const QString &file : files) {
            if (!file.isEmpty() && !QFileInfo(file).isFile())
                return fail(QStringLiteral("%1: %2").arg(file, QFileInfo::exists(file) ? QStringLiteral("not a file") : QStringLiteral("no such file")));
        }
        const Description description = lintDescriptions(files.at(0), files.at(1), files.at(2));
        findings += description.findings;
        if (!databaseGiven) {
            for (const DescribedProfile &profile : description.profiles)
                currentIds.insert(profile.name, profile.id >= 0 ? profile.id : profile.position);
        }
    }
    QHash<QString, int> previousIds;
    if (parser.isSet(QStringLiteral("previous"))) {
        QString error;
        previousIds = profileIdsByName(parser.value(QStringLiteral("previous")), &error);
        if (!error.isEmpty())
            return fail(error);
    }
    if (databaseGiven) {
    const QString problem = databaseProblem(path);
    if (!problem.isEmpty())
        return fail(problem);
    const bool checkIcons = parser.isSet(QStringLiteral("icons"));
    const QDir icons(parser.value(QStringLiteral("icons")));
    if (checkIcons && !icons.exists())
        return fail(QStringLiteral("%1: no such directory").arg(parser.value(QStringLiteral("icons"))));

    QStringList problems;
    {
        Connection connection(QStringLiteral("kvprofile-check"), path, true);
        if (!connection.isOpen())
            return fail(QStringLiteral("%1: cannot open: %2").arg(path, connection.errorText()));
        // A database none of whose catalogue tables can be read is not a catalogue with
        // problems but no catalogue at all: refuse it as list does instead of linting it.
        if (!anyCatalogueTableReadable(connection))
            return fail(QStringLiteral("%1: cannot load the catalogue: none of its tables can be read").arg(path));
        // A set the database does not hold is a wrong argument, not a finding.
        if (setGiven && profileSetExists(path, profileSet) == 0)
            return fail(QStringLiteral("check: %1 has no profile set %2").arg(path).arg(profileSet));
        Checker checker(connection, profileSet, setGiven);

        // Groups
        QSet<int> groupIds;
        for (const Row &row : checker.rows(QStringLiteral("profile_group"), QStringLiteral("id, name, icon"), false, MaxGroupRows)) {
            const QString where = QStringLiteral("profile_group id=%1 %2").arg(text(row.at(0)), quoted(row.at(1)));
            int id = 0;
            if (!asInt(row.at(0), &id)) {
                checker.report(where, QStringLiteral("id is not an integer"));
                continue;
            }
            groupIds.insert(id);
            if (id < 0 || id > MaxGroupID)
                checker.report(where, QStringLiteral("id %1 is outside 0..%2").arg(id).arg(MaxGroupID));
            if (checkIcons)
                checkIcon(checker, where, QStringLiteral("icon"), row.at(2), icons);
        }

        // Profiles
        QSet<int> profileIds;
        // The id, then every column of the profile record, as the loader reads them.
        QStringList profileNames{QStringLiteral("id")};
        for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field) {
            if (field->column)
                profileNames.append(field->columnName());
        }
        QStringList quotedNames;
        for (const QString &name : std::as_const(profileNames))
            quotedNames.append(QLatin1Char('"') + name + QLatin1Char('"'));
        const QString profileColumns = quotedNames.join(QStringLiteral(", "));
        const KvProfileFieldColumns fieldColumns([&profileNames](QLatin1String column) { return int(profileNames.indexOf(column)); });
        const int nameColumn = int(profileNames.indexOf(QStringLiteral("name")));
        const int iconColumn = int(profileNames.indexOf(QStringLiteral("icon")));
        const int largeIconColumn = int(profileNames.indexOf(QStringLiteral("icon_large")));
        for (const Row &row : checker.rows(QStringLiteral("profile_item"), profileColumns, false, MaxProfileRows)) {
            const QString where = QStringLiteral("profile_item id=%1 %2").arg(text(row.at(0)), quoted(row.at(nameColumn)));
            int id = 0;
            if (!asInt(row.at(0), &id)) {
                checker.report(where, QStringLiteral("id is not an integer"));
                continue;
            }
            profileIds.insert(id);
            if (id < 0 || id > MaxProfileID)
                checker.report(where, QStringLiteral("id %1 is outside 0..%2").arg(id).arg(MaxProfileID));
            else if (id >= FirstUserProfileID)
                checker.report(where, QStringLiteral("id %1 lies among the user profile ids (%2 and up): a user profile "
                                                     "can get the same id").arg(id).arg(FirstUserProfileID));
            if (checkIcons) {
                checkIcon(checker, where, QStringLiteral("icon"), row.at(iconColumn), icons);
                checkIcon(checker, where, QStringLiteral("icon_large"), row.at(largeIconColumn), icons);
            }
            // The record the loader would fill, so the checks see what the dialog will see.
            KvProfileItem values;
            fieldColumns.fill(values, [&row](int index) { return row.at(index); });
            for (const QString &message : checkProfileValues(values))
                checker.report(where, message);
        }

        // Hierarchy and memberships: the rows must name existing groups and profiles, and
        // within one group the sequences of children and profiles together must be distinct and not negative.
        QMap<int, QList<QPair<int, QString>>> children;
        QMap<int, QMap<int, QString>> sequencesByGroup;
        auto checkSequence = [&](int group, const QVariant &value, const QString &where) {
            int sequence = 0;
            if (!asInt(value, &sequence)) {
                checker.report(where, QStringLiteral("sequence is not an integer"));
                return;
            }
            if (sequence < 0) {
                checker.report(where, QStringLiteral("sequence %1 is negative").arg(sequence));
                return;
            }
            QMap<int, QString> &used = sequencesByGroup[group];
            if (used.contains(sequence))
                checker.report(where, QStringLiteral("sequence %1 is already used in group %2 by %3").arg(sequence).arg(group).arg(used.value(sequence)));
            else
                used.insert(sequence, where);
        };
        const QStringList hierarchyNames{QStringLiteral("parent_id"), QStringLiteral("child_id"), QStringLiteral("sequence")};
        for (const Row &row : checker.rows(QStringLiteral("profile_group_group"), QStringLiteral("parent_id, child_id, sequence"))) {
            const QString where = rowLabel(QStringLiteral("profile_group_group"), hierarchyNames, row);
            int parent = 0;
            int child = 0;
            const bool parentOk = asInt(row.at(0), &parent);
            const bool childOk = asInt(row.at(1), &child);
            if (!parentOk || !childOk) {
                checker.report(where, QStringLiteral("parent_id and child_id must be integers"));
                continue;
            }
            if (!groupIds.contains(parent))
                checker.report(where, QStringLiteral("parent_id %1 names no group").arg(parent));
            if (!groupIds.contains(child))
                checker.report(where, QStringLiteral("child_id %1 names no group").arg(child));
            children[parent].append(qMakePair(child, where));
            checkSequence(parent, row.at(2), where);
        }
        const QStringList membershipNames{QStringLiteral("group_id"), QStringLiteral("item_id"), QStringLiteral("sequence")};
        for (const Row &row : checker.rows(QStringLiteral("profile_group_item"), QStringLiteral("group_id, item_id, sequence"))) {
            const QString where = rowLabel(QStringLiteral("profile_group_item"), membershipNames, row);
            int group = 0;
            int item = 0;
            if (!asInt(row.at(0), &group) || !asInt(row.at(1), &item)) {
                checker.report(where, QStringLiteral("group_id and item_id must be integers"));
                continue;
            }
            if (!groupIds.contains(group))
                checker.report(where, QStringLiteral("group_id %1 names no group").arg(group));
            if (!profileIds.contains(item))
                checker.report(where, QStringLiteral("item_id %1 names no profile").arg(item));
            checkSequence(group, row.at(2), where);
        }
        findCycles(children, checker);

        // Profile sets
        const QStringList inclusionNames{QStringLiteral("set_id"), QStringLiteral("group_id"), QStringLiteral("visible")};
        // In the loader's order, so the row it uses for a group included twice comes first.
        const QList<Row> inclusions = checker.rows(QStringLiteral("profile_set_group_inclusive"),
                                                   QStringLiteral("set_id, group_id, visible"), true, MaxLinkRows,
                                                   QStringLiteral("set_id, sequence"));
        QHash<QPair<QString, int>, QString> includedBy; // (set, group) -> first row
        for (const Row &row : inclusions) {
            const QString where = rowLabel(QStringLiteral("profile_set_group_inclusive"), inclusionNames, row);
            int group = 0;
            if (!asInt(row.at(1), &group)) {
                checker.report(where, QStringLiteral("group_id is not an integer (the loader skips it)"));
                continue;
            }
            if (!groupIds.contains(group))
                checker.report(where, QStringLiteral("group_id %1 names no group").arg(group));
            const QPair<QString, int> key(text(row.at(0)), group);
            const auto first = includedBy.constFind(key);
            if (first != includedBy.constEnd())
                checker.report(where, QStringLiteral("includes group %1 a second time (the loader uses only %2)").arg(group).arg(first.value()));
            else
                includedBy.insert(key, where);
        }
        if (setGiven && inclusions.isEmpty())
            checker.report(QStringLiteral("profile_set_group_inclusive"),
                           QStringLiteral("profile set %1 includes no groups").arg(profileSet));
        const QStringList exclusionNames{QStringLiteral("set_id"), QStringLiteral("group_id"), QStringLiteral("item_id")};
        for (const Row &row : checker.rows(QStringLiteral("profile_set_item_exclusive"), QStringLiteral("set_id, group_id, item_id"), true)) {
            const QString where = rowLabel(QStringLiteral("profile_set_item_exclusive"), exclusionNames, row);
            int group = 0;
            int item = 0;
            if (!asInt(row.at(1), &group) || !asInt(row.at(2), &item)) {
                checker.report(where, QStringLiteral("group_id and item_id must be integers"));
                continue;
            }
            if (!groupIds.contains(group))
                checker.report(where, QStringLiteral("group_id %1 names no group").arg(group));
            if (!profileIds.contains(item))
                checker.report(where, QStringLiteral("item_id %1 names no profile").arg(item));
        }

        // Input sets
        QSet<int> inputSets;
        for (const Row &row : checker.rows(QStringLiteral("input_set"), QStringLiteral("id"))) {
            int id = 0;
            if (asInt(row.at(0), &id))
                inputSets.insert(id);
        }
        QSet<int> filters;
        for (const Row &row : checker.rows(QStringLiteral("input_filter"), QStringLiteral("id, name, extern_fmt"))) {
            const QString where = QStringLiteral("input_filter id=%1 %2").arg(text(row.at(0)), quoted(row.at(1)));
            int id = 0;
            if (!asInt(row.at(0), &id)) {
                checker.report(where, QStringLiteral("id is not an integer"));
                continue;
            }
            filters.insert(id);
            const QStringList patterns = row.at(2).toString().split(QLatin1Char(';'));
            for (const QString &pattern : patterns) {
                if (!pattern.trimmed().startsWith(QLatin1String("*.")) || pattern.trimmed().size() < 3)
                    checker.report(where, QStringLiteral("pattern \"%1\" is not of the form *.ext").arg(pattern));
            }
            // What the open-file filter text leaves out so the dialog's own syntax stays intact.
            const QString name = row.at(1).toString();
            if (KvFileInputFilter::dialogFilterName(name) != name)
                checker.report(where, QStringLiteral("name holds characters the file dialog reads as filter syntax "
                                                     "(\";\", parentheses, line breaks); the filter text leaves them out"));
            const QStringList usable = KvFileInputFilter::dialogPatterns(row.at(2).toString());
            for (const QString &pattern : patterns) {
                if (!pattern.trimmed().isEmpty() && !usable.contains(pattern.trimmed()))
                    checker.report(where, QStringLiteral("pattern \"%1\" holds characters the file dialog cannot parse; "
                                                         "the filter text leaves it out").arg(pattern.trimmed()));
            }
        }
        const QStringList setFilterNames{QStringLiteral("set_id"), QStringLiteral("filter_id")};
        for (const Row &row : checker.rows(QStringLiteral("input_set_filter"), QStringLiteral("set_id, filter_id"))) {
            const QString where = rowLabel(QStringLiteral("input_set_filter"), setFilterNames, row);
            int set = 0;
            int filter = 0;
            if (!asInt(row.at(0), &set) || !asInt(row.at(1), &filter)) {
                checker.report(where, QStringLiteral("set_id and filter_id must be integers"));
                continue;
            }
            if (!inputSets.contains(set))
                checker.report(where, QStringLiteral("set_id %1 names no input set").arg(set));
            if (!filters.contains(filter))
                checker.report(where, QStringLiteral("filter_id %1 names no input filter").arg(filter));
        }

        if (checkIcons) {
            for (const char *picture : KvProfileCatalogue::PictureFiles)
                checkIcon(checker, QStringLiteral("icon directory"), QStringLiteral("catalogue picture"),
                          QLatin1String(picture), icons);
        }
        problems = checker.problems();
        findings += catalogueFindings(connection, path, setGiven, profileSet);
    }
    for (const QString &line : std::as_const(problems))
        findings.append({path, 0, 0, Finding::Error, line});
    if (!previousIds.isEmpty()) {
        QString error;
        currentIds = profileIdsByName(path, &error);
    }
    }
    if (!previousIds.isEmpty()) {
        const QString previous = parser.value(QStringLiteral("previous"));
        QStringList names = currentIds.keys();
        std::sort(names.begin(), names.end());
        for (const QString &name : std::as_const(names)) {
            const auto old = previousIds.constFind(name);
            if (old != previousIds.constEnd() && old.value() != currentIds.value(name))
                findings.append({databaseGiven ? path : parser.value(QStringLiteral("profiles")), 0, 0, Finding::Warning,
                                 QStringLiteral("profile \"%1\" has id %2 here but %3 in %4: recent lists and ids a host stored "
                                                "would name another profile (give ProfileId, or build with --keep-ids-from)")
                                     .arg(name)
                                     .arg(currentIds.value(name))
                                     .arg(old.value())
                                     .arg(previous)});
        }
    }

    const int errors = int(std::count_if(findings.cbegin(), findings.cend(), [](const Finding &f) { return f.severity == Finding::Error; }));
    const int warnings = int(findings.size()) - errors;
    QStringList described{parser.value(QStringLiteral("groups")), parser.value(QStringLiteral("profiles"))};
    if (parser.isSet(QStringLiteral("sets")))
        described.append(parser.value(QStringLiteral("sets")));
    const QString subject = databaseGiven ? path : described.join(QStringLiteral(", "));
    if (parser.isSet(QStringLiteral("json"))) {
        QJsonArray array;
        for (const Finding &finding : std::as_const(findings))
            array.append(finding.json());
        print(QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented)));
    } else {
        QString output;
        for (const Finding &finding : std::as_const(findings)) {
            // Database rows carry their own place; description files are named with line and column.
            if (finding.line > 0 || finding.file != path)
                output += finding.text() + QLatin1Char('\n');
            else
                output += (finding.severity == Finding::Warning ? QStringLiteral("warning: ") : QString()) + finding.message + QLatin1Char('\n');
        }
        if (findings.isEmpty())
            output += QStringLiteral("%1: no problems found\n").arg(subject);
        else if (warnings == 0)
            output += QStringLiteral("%1: %2 problem(s)\n").arg(subject).arg(errors);
        else
            output += QStringLiteral("%1: %2 problem(s), %3 warning(s)\n").arg(subject).arg(errors).arg(warnings);
        print(output);
    }
    return errors > 0 || (warnings > 0 && parser.isSet(QStringLiteral("strict"))) ? Found : Ok;
}

} // namespace KvTool
