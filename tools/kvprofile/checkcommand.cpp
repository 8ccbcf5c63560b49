// kvprofile check: lints a profile database and lists every problem with its row.
#include "kvtoolsupport.h"

#include "descriptionlint.h"

#include "kvfileinputfilter.h"
#include "kvprofilecatalogue.h"
#include "kvprofilefield_p.h"
#include "kvprofileitem.h"
#include "kvprofilesettingsrules.h"
#include "kvsqlvalue_p.h"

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
#include <functional>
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
// 1 << 20 is 1,048,576 rows. It is the default limit of Checker::rows, which reports a table that
// goes past it; boundedSelect stops at the same count without a report.
constexpr int MaxLinkRows = 1 << 20;

using Row = QVariantList;

// Runs the table queries for the row checks and collects what they find as plain lines, in the
// order they are reported. checkDatabase turns each line into an error finding once all the checks
// have run.
class Checker
{
public:
    // profileSet counts only when setGiven is true. runCheck leaves it at 0 without --set, and 0
    // cannot be told from a set the user asked for, so the flag travels beside the number.
    explicit Checker(Connection &connection, int profileSet, bool setGiven)
        : m_connection(connection), m_profileSet(profileSet), m_setGiven(setGiven)
    {
    }

    QStringList problems() const { return m_problems; }

    // Rows of a query, at most limit of them; a query that fails (missing table or
    // column, or one that never ends) and a table past the limit are problems themselves.
    // A row holding a value longer than the loader takes is reported and not returned:
    // the loader leaves it out, and its values are never made here either.
    QList<Row> rows(const QString &table, const QStringList &columns, bool setFiltered = false, int limit = MaxLinkRows,
                    const QString &order = QString())
    {
        // When reading stops early, the rows read so far are still returned. A caller cannot tell
        // such a partial table from a whole one; the reported problem is the only sign of it.
        QList<Row> result;
        // Called before each query, here and in the other functions that query this connection, so
        // that a view that never ends makes its query fail instead of hanging the tool.
        m_connection.limitQueryWork();
        QSqlQuery query(m_connection.database());
        // Forward-only reading spares the memory for rows already passed, which counts in a table
        // of up to a million rows. It must be set before the query is prepared.
        query.setForwardOnly(true);
        // Table, columns and order become part of the SQL text, because a placeholder can stand
        // for a value but not for a name; the callers in this file pass fixed names.
        // boundedColumns puts one more column behind the requested ones, which the loop below
        // reads.
        QString sql = QStringLiteral("select %1 from %2").arg(KvSqlValue::boundedColumns(columns), table);
        if (setFiltered && m_setGiven)
            sql += QStringLiteral(" where set_id = :set");
        if (!order.isEmpty())
            sql += QStringLiteral(" order by ") + order;
        query.prepare(sql);
        // The condition must stay the same as the one that put :set into the statement, or the
        // placeholder and the bound value no longer pair up.
        if (setFiltered && m_setGiven)
            query.bindValue(QStringLiteral(":set"), m_profileSet);
        if (!query.exec()) {
            report(table, QStringLiteral("cannot be read: %1").arg(query.lastError().databaseText()));
            return result;
        }
        // The number of requested columns is also the index of the extra column. For id and name
        // it is 2: value(0) and value(1) are the row, and value(2) tells which of them were too
        // long.
        const int count = int(columns.size());
        while (query.next()) {
            // Tested only after next() has found another row, so a table of exactly limit rows
            // passes. With a limit of 3, the fourth row meets a size of 3 and ends the reading.
            // Rows left out for a long value do not count.
            if (result.size() >= limit) {
                report(table, QStringLiteral("holds more than %1 rows, more than a catalogue can use; the rest is not checked").arg(limit));
                return result;
            }
            const QStringList cut = KvSqlValue::oversizedColumns(query.value(count));
            if (!cut.isEmpty()) {
                // The place is named by the first column alone, so callers list the column that
                // identifies the row first. NULL is written out, since its text would be empty.
                report(QStringLiteral("%1 (%2=%3)").arg(table, columns.first(), query.value(0).isNull() ? QStringLiteral("NULL") : query.value(0).toString()),
                       KvSqlValue::oversizedText(cut.join(QStringLiteral(", "))) + QStringLiteral(" (the loader leaves the row out)"));
                continue;
            }
            Row row;
            for (int i = 0; i < count; ++i)
                row.append(query.value(i));
            result.append(row);
        }
        // next() returns false after an error as well as after the last row, so the end of the
        // loop alone does not prove that the table was read through.
        if (query.lastError().isValid())
            report(table, QStringLiteral("cannot be read to the end: %1").arg(query.lastError().databaseText()));
        return result;
    }

    void report(const QString &where, const QString &message) { m_problems.append(where + QStringLiteral(": ") + message); }

private:
    // Held by reference: the connection has to outlive the checker, as it does in checkDatabase,
    // where it is declared first.
    Connection &m_connection;
    int m_profileSet;
    bool m_setGiven;
    QStringList m_problems;
};

// An integer as the loader reads it: false for NULL, texts that are no number and
// numbers past the range of int (which the loader reads as 0).
bool asInt(const QVariant &value, int *out)
{
    // Reads into a local so that *out keeps the caller's value when the reading fails.
    int number = 0;
    if (KvSqlValue::toInt(value, &number) != KvSqlValue::Read)
        return false;
    *out = number;
    return true;
}

QString text(const QVariant &value)
{
    // NULL is spelled out so that a label tells it from an empty text: a NULL set id shows as
    // set_id=NULL, an empty one as set_id= with nothing behind it.
    return value.isNull() ? QStringLiteral("NULL") : value.toString();
}

QString quoted(const QVariant &value)
{
    // A NULL gives an empty pair of quotes here, because toString() of a null value is empty.
    return QLatin1Char('"') + value.toString() + QLatin1Char('"');
}

// "table (a=1, b=2)" for a row of columns named in names.
QString rowLabel(const QString &table, const QStringList &names, const Row &row)
{
    // Stops at the shorter of the two lists, so a row with fewer values than names still gets a
    // label.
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
    // Has to come before the split: splitting an empty text gives one empty entry, which would
    // then be reported as malformed.
    if (list.isEmpty())
        return values;
    const QStringList entries = list.split(QLatin1Char(','));
    for (const QString &entry : entries) {
        QString value = entry;
        if (labelled) {
            // The value is what stands before the first dollar sign: "48000$48 kHz" gives "48000".
            // Further dollar signs belong to the label.
            const int dollar = entry.indexOf(QLatin1Char('$'));
            if (dollar < 0) {
                problems->append(QStringLiteral("%1 entry \"%2\" has no \"$label\"").arg(field, entry));
                continue;
            }
            value = entry.left(dollar);
        } else {
            // Plain entries are sizes and are kept whole as the value: "1280*720" passes both
            // conversions and stays "1280*720", the form in which checkProfileValues writes the
            // current size.
            const QStringList parts = entry.split(QLatin1Char('*'));
            bool okWidth = false;
            bool okHeight = false;
            // The comma expressions run toInt only to set the flag, then test the flag. The size
            // test comes first and ends the condition early, so "640x480", which splits into one
            // part, never reaches parts.at(1).
            if (parts.size() != 2 || (parts.at(0).toInt(&okWidth), !okWidth) || (parts.at(1).toInt(&okHeight), !okHeight)) {
                problems->append(QStringLiteral("%1 entry \"%2\" is not WIDTH*HEIGHT").arg(field, entry));
                continue;
            }
        }
        // The value stays a text even when it must be a number; checkChoice converts it again for
        // the comparison.
        if (numeric) {
            bool ok = false;
            value.toInt(&ok, 10);
            if (!ok) {
                problems->append(QStringLiteral("%1 entry \"%2\" has no integer value").arg(field, entry));
                continue;
            }
        }
        // Malformed entries never get here. A current value that matches only such an entry is
        // therefore also reported as not among the choices, next to the report about the entry.
        values.append(value);
    }
    return values;
}

// The current value must be one of the list's values (as the dialog preselects it).
void checkChoice(const QString &current, bool isSet, const QString &list, bool labelled, bool numeric,
                 const QString &valueField, const QString &listField, QStringList *problems)
{
    // An unset value with an empty list is a column the profile does not use. An unset value with
    // a filled list goes on, because the current value then still has to be one of the choices.
    if (!isSet && list.isEmpty())
        return;
    // Runs for its reports as much as for its values: malformed entries are listed even when the
    // current value turns out to be a valid choice.
    const QStringList values = listValues(list, labelled, numeric, listField, problems);
    if (list.isEmpty()) {
        problems->append(QStringLiteral("%1 is %2 but %3 offers no choices").arg(valueField, current, listField));
        return;
    }
    bool found = false;
    for (const QString &value : values) {
        // Numbers are compared as numbers, so an entry "048000" matches a current 48000. Texts
        // must match exactly, including case.
        found = numeric ? value.toInt() == current.toInt() && !value.isEmpty() : value == current;
        if (found)
            break;
    }
    // An empty current value is shown as a pair of quotes, or the message would have a gap where
    // the value belongs.
    if (!found)
        problems->append(QStringLiteral("%1 %2 is not among %3").arg(valueField, current.isEmpty() ? QStringLiteral("\"\"") : current, listField));
}

// "WIDTHxHEIGHT" of a resolution option into *width and *height; false (error printed) otherwise.
bool resolutionOption(const QCommandLineParser &parser, const QString &name, int *width, int *height)
{
    // An option that is not given leaves *width and *height alone, so the defaults of the caller's
    // ResolutionRange stay in force.
    if (!parser.isSet(name))
        return true;
    const QString value = parser.value(name);
    const QStringList parts = value.split(QLatin1Char('x'));
    bool okWidth = false;
    bool okHeight = false;
    // With any other number of parts neither toInt runs and both flags stay false, so "640",
    // "640x" and "1x2x3" are all refused below.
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
    // The names are fixed texts because a table name cannot be bound as a value. One readable
    // table is enough; the others are reported later as problems of their own.
    static const char *const tables[] = {"profile_group", "profile_item", "profile_group_group", "profile_group_item",
                                         "profile_set_group_inclusive"};
    for (const char *table : tables) {
        connection.limitQueryWork();
        QSqlQuery query(connection.database());
        // "limit 0" fetches no row: the query succeeds when the table or view exists and can be
        // compiled, and fails when it does not.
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
    // The video columns are compared only when audio_format is 0; for any other value whatever
    // they hold passes unmentioned here. The audio columns below are checked in both cases.
    if (p.audio_format == 0) {
        checkChoice(p.video_codec_name, !p.video_codec_name.isEmpty(), p.video_codecs, true, false, QStringLiteral("video_codec_name"),
                    QStringLiteral("video_codecs"), &problems);
        // The size is written as WIDTH*HEIGHT to match the entries of resolutions as text: 1280
        // and 720 become "1280*720". One side different from 0 is enough to count as set.
        checkChoice(QStringLiteral("%1*%2").arg(p.width).arg(p.height), p.width != 0 || p.height != 0, p.resolutions,
                    false, false, QStringLiteral("resolution"), QStringLiteral("resolutions"), &problems);
        // isSet is true whatever the value, so inside this branch an empty frame_rates is always a
        // problem, even with a frame rate of 0.
        checkChoice(QString::number(p.frame_rate), true, p.frame_rates, true, true, QStringLiteral("frame_rate"),
                    QStringLiteral("frame_rates"), &problems);
        checkChoice(QString::number(p.video_bitrate), p.video_bitrate != 0, p.video_bitrates, true, true,
                    QStringLiteral("video_bitrate"), QStringLiteral("video_bitrates"), &problems);
    }
    checkChoice(p.audio_codec_name, !p.audio_codec_name.isEmpty(), p.audio_codecs, true, false, QStringLiteral("audio_codec_name"),
                QStringLiteral("audio_codecs"), &problems);
    // Either a codec or a list of codecs makes the profile one with audio. Without both, an empty
    // list of rates, channels or bitrates passes; a filled list is still checked against its
    // current value.
    const bool hasAudio = !p.audio_codec_name.isEmpty() || !p.audio_codecs.isEmpty();
    checkChoice(QString::number(p.sample_rate), hasAudio, p.sample_rates, true, true, QStringLiteral("sample_rate"),
                QStringLiteral("sample_rates"), &problems);
    checkChoice(QString::number(p.channel), hasAudio, p.channels, true, true, QStringLiteral("channel"),
                QStringLiteral("channels"), &problems);
    checkChoice(QString::number(p.audio_bitrate), hasAudio, p.audio_bitrates, true, true, QStringLiteral("audio_bitrate"),
                QStringLiteral("audio_bitrates"), &problems);

    // These rules use the resolution range that checkOptionsValid has put in place, so the options
    // must be evaluated before any profile is checked.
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
    // A group missing from the hash reads as 0, so groups that occur only as children need no
    // entry beforehand.
    QHash<int, int> state; // 0 new, 1 on the current path, 2 done
    QList<int> path;
    // Where each group of the current path stands in path, so the start of a cycle is found
    // without a search. It must be kept in step with path when groups are entered and left.
    QHash<int, int> pathPosition;
    // One level of the walk: the group, its outgoing edges, and the index of the edge to follow
    // next. The edges pointer leads into children, or to the empty list below, and both live as
    // long as the walk.
    struct Step {
        int group;
        const QList<QPair<int, QString>> *edges;
        int next;
    };
    const QList<QPair<int, QString>> none;
    std::vector<Step> stack;
    // Marks the group as being on the path and opens its level. Each group is entered once at
    // most, since the callers test for state 0 first; that keeps the walk linear in the number of
    // edges.
    auto enter = [&](int group) {
        state[group] = 1;
        pathPosition.insert(group, path.size());
        path.append(group);
        const auto found = children.constFind(group);
        stack.push_back({group, found == children.constEnd() ? &none : &found.value(), 0});
    };
    // Every group with children is tried as a start, because a cycle may be cut off from all the
    // other groups. QMap iterates in key order, so the reports come out in the same order on each
    // run.
    for (auto it = children.constBegin(); it != children.constEnd(); ++it) {
        if (state.value(it.key()) != 0)
            continue;
        enter(it.key());
        while (!stack.empty()) {
            // This reference ends with the next push_back, which may move the vector's storage;
            // nothing may use step after enter().
            Step &step = stack.back();
            if (step.next >= step.edges->size()) {
                // All edges are used up, so the group leaves the path. State 2 lets a later edge
                // lead to it without a report: a group with two parents is no cycle.
                state[step.group] = 2;
                pathPosition.remove(step.group);
                path.removeLast();
                stack.pop_back();
                continue;
            }
            // The index moves on before the child is entered, so the walk resumes at the following
            // edge when it comes back to this level.
            const auto &edge = step.edges->at(step.next++);
            const int child = edge.first;
            // The child is on the current path, so this edge leads back to it. With 1 -> 2, 2 -> 3
            // and 3 -> 1, the path is 1, 2, 3 when the last edge is read; 1 stands at position 0,
            // and the report says "1 -> 2 -> 3 -> 1".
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

// The tests run from the name to the file, and the first one that fails ends the check, so each
// picture gets one report at most.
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
    // By now the name is relative and has no ".." part, so the path lies below the icon directory
    // as far as its text goes.
    const QString path = icons.filePath(name);
    if (!QFileInfo(path).isFile())
        checker.report(where, QStringLiteral("%1 file %2 is missing").arg(column, path));
    else if (!QImageReader(path).canRead())
        checker.report(where, QStringLiteral("%1 file %2 is not a readable picture").arg(column, path));
}

// An integer as the loader reads it (0 for what it cannot read).
int number(const QVariant &value)
{
    // toInt's verdict is dropped on purpose: these values feed the set checks, while the row
    // checks report the unreadable ones.
    int result = 0;
    KvSqlValue::toInt(value, &result);
    return result;
}

// The whole catalogue as the set checks need it; rows a value of which is too long are
// left out, as the loader leaves them (their rows were reported already).
struct CatalogueLinks {
    // Group id to name; the set checks recognise the built-in groups by these names.
    QHash<int, QString> groupNames;
    QMap<int, QList<Row>> inclusions; // set -> (group, visible, sequence), in order
    // Parent group to child groups, in the order of their sequence.
    QHash<int, QList<int>> children;
    // Group to the profiles it lists itself, without those of its child groups.
    QHash<int, QList<int>> members;
    QHash<int, QSet<QPair<int, int>>> exclusions; // set -> (group, profile)
    // Profiles that some set leaves out of some group. catalogueFindings does not call them
    // forgotten when no set shows them.
    QSet<int> excludedSomewhere;
};

// The quiet counterpart of Checker::rows: a failed query gives no rows, and long values and the
// row limit pass without a report. rest is the statement from "from" on, so it can carry an order.
QList<Row> boundedSelect(Connection &connection, const QStringList &columns, const QString &rest)
{
    QList<Row> rows;
    connection.limitQueryWork();
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select %1 %2").arg(KvSqlValue::boundedColumns(columns), rest)))
        return rows;
    const int count = int(columns.size());
    while (query.next() && rows.size() < MaxLinkRows) {
        // Same layout as in Checker::rows: the extra column behind the requested ones names those
        // that were too long.
        if (!KvSqlValue::oversizedColumns(query.value(count)).isEmpty())
            continue;
        Row row;
        for (int i = 0; i < count; ++i)
            row.append(query.value(i));
        rows.append(row);
    }
    return rows;
}

CatalogueLinks readCatalogueLinks(Connection &connection)
{
    // Reads all sets, whatever --set says; catalogueFindings picks the one it needs. An id that
    // cannot be read counts as 0 here.
    CatalogueLinks links;
    const QString id = QStringLiteral("id");
    const QString name = QStringLiteral("name");
    const QString groupId = QStringLiteral("group_id");
    const QString itemId = QStringLiteral("item_id");
    for (const Row &row : boundedSelect(connection, {id, name}, QStringLiteral("from profile_group")))
        links.groupNames.insert(number(row.at(0)), row.at(1).toString());
    // Ordering by set_id and sequence keeps the rows of each set in sequence order once they are
    // spread over the map.
    for (const Row &row : boundedSelect(connection, {QStringLiteral("set_id"), groupId, QStringLiteral("visible"), QStringLiteral("sequence")},
                                        QStringLiteral("from profile_set_group_inclusive order by set_id, sequence")))
        links.inclusions[number(row.at(0))].append(row);
    for (const Row &row : boundedSelect(connection, {QStringLiteral("parent_id"), QStringLiteral("child_id")},
                                        QStringLiteral("from profile_group_group order by sequence")))
        links.children[number(row.at(0))].append(number(row.at(1)));
    for (const Row &row : boundedSelect(connection, {groupId, itemId}, QStringLiteral("from profile_group_item order by sequence")))
        links.members[number(row.at(0))].append(number(row.at(1)));
    for (const Row &row : boundedSelect(connection, {QStringLiteral("set_id"), groupId, itemId}, QStringLiteral("from profile_set_item_exclusive"))) {
        // The key is the pair of group and profile, because an exclusion applies to a profile in
        // one group: it may still show through another group of the same set.
        links.exclusions[number(row.at(0))].insert(qMakePair(number(row.at(1)), number(row.at(2))));
        links.excludedSomewhere.insert(number(row.at(2)));
    }
    return links;
}

// One set: its order, its built-in groups, and whether it shows any profile; the
// profiles it shows join *shown.
void checkProfileSet(const CatalogueLinks &links, int set, const QList<Row> &inclusions, QSet<int> *shown,
                     const std::function<void(Finding::Severity, const QString &)> &report)
{
    // A group name the host looks for, and what is lost when no included group carries it.
    struct BuiltIn {
        const char *name;
        const char *loss;
    };
    static const BuiltIn builtIns[] = {
        {"All Profiles", "the host has no list of every profile"},
        {"Recent Used", "the host keeps no recent picks"},
        {"User Defined", "Save As has no group to save into, so saving settings under a new name fails"},
    };
    // All groups of the set, visible or not. The walk below passes only through these, while it
    // starts only from the visible ones.
    QSet<int> included;
    QList<int> visible;
    QHash<qint64, int> sequences;
    QSet<QString> names;
    for (const Row &row : inclusions) {
        const int group = number(row.at(1));
        included.insert(group);
        if (number(row.at(2)) != 0)
            visible.append(group);
        names.insert(links.groupNames.value(group));
        const qint64 sequence = number(row.at(3));
        // The same group listed twice with one sequence is not a clash of order, and profileSets
        // reports it as a repeat. The first group keeps the sequence: if groups 5, 7 and 9 all
        // have sequence 3, the reports name 5 and 7, then 5 and 9.
        if (sequences.contains(sequence) && sequences.value(sequence) != group)
            report(Finding::Warning, QStringLiteral("profile set %1: groups %2 and %3 share the sequence %4, so their order is not fixed")
                                         .arg(set)
                                         .arg(sequences.value(sequence))
                                         .arg(group)
                                         .arg(sequence));
        else
            sequences.insert(sequence, group);
    }
    for (const BuiltIn &builtIn : builtIns) {
        // Hidden groups count as well, since names was filled from every inclusion. The comparison
        // is exact: "all profiles" does not stand in for "All Profiles".
        if (!names.contains(QLatin1String(builtIn.name)))
            report(Finding::Warning, QStringLiteral("profile set %1 includes no group named \"%2\" (the exact name makes the built-in group): %3")
                                         .arg(set)
                                         .arg(QLatin1String(builtIn.name), QLatin1String(builtIn.loss)));
    }
    const QSet<QPair<int, int>> dropped = links.exclusions.value(set);
    bool anyShown = false;
    bool allVisible = false;
    // Each visible group is walked on its own, with a fresh walked set, because an exclusion may
    // name the group at the top: the same child can show a profile under one top and not under
    // another.
    for (const int top : std::as_const(visible)) {
        if (links.groupNames.value(top) == QLatin1String("All Profiles"))
            allVisible = true;
        QSet<int> walked;
        QList<int> pending{top};
        while (!pending.isEmpty()) {
            const int group = pending.takeLast();
            // walked keeps a cycle in the hierarchy from looping forever and a group with two
            // parents from being walked twice. A group the set does not include ends the branch,
            // so its children are not reached through it.
            if (walked.contains(group) || !included.contains(group))
                continue;
            walked.insert(group);
            for (const int profile : links.members.value(group)) {
                // An exclusion takes effect for the group that lists the profile and for the
                // visible group above it. If group 10 lists profile 500 and is a child of group 2,
                // either (10, 500) or (2, 500) hides it here.
                if (!dropped.contains(qMakePair(group, profile)) && !dropped.contains(qMakePair(top, profile))) {
                    shown->insert(profile);
                    anyShown = true;
                }
            }
            // Children are added without a test; the check at the top of the loop sorts them out
            // when they are taken.
            pending += links.children.value(group);
        }
    }
    // The two messages differ by cause: with "All Profiles" among the visible groups, visible but
    // empty groups would not explain the empty set.
    if (!anyShown && !allVisible)
        report(Finding::Error, QStringLiteral("profile set %1 shows no profiles: its visible groups are all empty").arg(set));
    else if (!anyShown)
        report(Finding::Error, QStringLiteral("profile set %1 shows no profiles: no group it includes lists any").arg(set));
}

// What no host can use although every row is sound: a catalogue without a profile set,
// sets that show nothing or lack the built-in groups, sets whose order is not fixed, and
// profiles that no set shows.
QList<Finding> catalogueFindings(Connection &connection, const QString &path, bool setGiven, int onlySet)
{
    QList<Finding> findings;
    auto report = [&](Finding::Severity severity, const QString &message) { findings.append({path, 0, 0, severity, message}); };
    const CatalogueLinks links = readCatalogueLinks(connection);
    // Without any set every profile would count as unreachable, so this one finding replaces a
    // warning for each of them.
    if (links.inclusions.isEmpty()) {
        report(Finding::Error, QStringLiteral("profile_set_group_inclusive: no profile set: a host loading this catalogue shows nothing"));
        return findings;
    }
    QSet<int> shown; // profiles some set shows
    // shown grows over all the sets, so a profile counts as forgotten only when none of them shows
    // it.
    for (auto set = links.inclusions.cbegin(); set != links.inclusions.cend(); ++set) {
        if (!setGiven || set.key() == onlySet)
            checkProfileSet(links, set.key(), set.value(), &shown, report);
    }
    // A profile a set drops on purpose is not forgotten; one that no set reaches otherwise is.
    // One set alone may well leave profiles to the others: only the whole catalogue is judged.
    if (setGiven)
        return findings;
    // Ordered by id so that the warnings come out in a fixed order.
    for (const Row &row : boundedSelect(connection, {QStringLiteral("id"), QStringLiteral("name")}, QStringLiteral("from profile_item order by id"))) {
        const int id = number(row.at(0));
        if (!shown.contains(id) && !links.excludedSomewhere.contains(id))
            report(Finding::Warning, QStringLiteral("profile_item id=%1 \"%2\": in no visible group of any profile set")
                                         .arg(id)
                                         .arg(row.at(1).toString()));
    }
    return findings;
}

} // namespace

namespace {

// The row checks of one database, table by table; the ids found in the groups and
// profiles tables are what the link tables are checked against.
struct LinkTable;

// The methods share state and have an order: groups() and profiles() collect the ids that
// hierarchyAndMemberships() and profileSets() look up. Run earlier, those two would report every
// link as naming a missing row.
class DatabaseCheck
{
public:
    DatabaseCheck(Checker &checker, int profileSet, bool setGiven, bool checkIcons, const QDir &icons)
        : m_checker(checker), m_profileSet(profileSet), m_setGiven(setGiven), m_checkIcons(checkIcons), m_icons(icons)
    {
    }

    void groups();
    void profiles();
    void hierarchyAndMemberships();
    void profileSets();
    void inputSets();
    void pictures();

private:
    // The id of a row, reported when it is no integer or outside 0..maximum (the loader leaves such rows out).
    bool id(const QString &where, const QString &column, const QVariant &value, int maximum, int *out);
    // An id in a row that links others: false, reported, when it is past int or outside 0..maximum
    // (the loader leaves the row out); false, not reported, when it is no number at all.
    bool linkId(const QString &where, const QString &column, const QVariant &value, int maximum, int *out);
    // An integer column, reported when the loader reads it as 0 for being no number or out of range.
    int integer(const QString &where, const QString &column, const QVariant &value);
    // An id repeated in a table without a primary key: the loader keeps the first row only.
    bool repeated(QSet<int> &ids, int id, const QString &where);
    // Within one group the sequences of children and profiles together must be distinct and not negative.
    void sequence(int group, const QVariant &value, const QString &where);
    void inputFilterPatterns(const QString &where, const QString &stored);
    // The rows of a link table (hierarchy or memberships), use(first, second, where) for each usable one.
    template<typename Use>
    void linkRows(const LinkTable &link, Use use);

    Checker &m_checker;
    int m_profileSet;
    bool m_setGiven;
    bool m_checkIcons;
    QDir m_icons;
    // Filled by groups(). An id that fits an int but lies outside the allowed range is in it as
    // well, since id() reports such a number and still accepts it.
    QSet<int> m_groupIds;
    QSet<int> m_profileIds;
    // Parent to its children, each with the label of the row that made the link, so that
    // findCycles can name the row that closes a cycle.
    QMap<int, QList<QPair<int, QString>>> m_children;
    // Group to sequence to the label of the first row that used it. Both link tables write here,
    // so a child group and a profile of one group clash when they share a sequence.
    QMap<int, QMap<int, QString>> m_sequencesByGroup;
};

// Returns false only when there is no int to go on with. A number that fits an int but is out of
// range is reported and still handed out, so the other columns of its row are checked too.
bool DatabaseCheck::id(const QString &where, const QString &column, const QVariant &value, int maximum, int *out)
{
    int number = 0;
    const KvSqlValue::Reading reading = KvSqlValue::toInt(value, &number);
    // Shown through text(), not as a number: the value does not fit an int, so number does not
    // hold it.
    if (reading == KvSqlValue::OutOfRange) {
        m_checker.report(where, QStringLiteral("%1 %2 is outside 0..%3").arg(column, text(value)).arg(maximum));
        return false;
    }
    if (reading != KvSqlValue::Read) {
        m_checker.report(where, QStringLiteral("%1 is not an integer").arg(column));
        return false;
    }
    if (number < 0 || number > maximum)
        m_checker.report(where, QStringLiteral("%1 %2 is outside 0..%3").arg(column).arg(number).arg(maximum));
    *out = number;
    return true;
}

// The silent false for NULL and for texts leaves the wording to the caller, which can name both id
// columns of the row in one message.
bool DatabaseCheck::linkId(const QString &where, const QString &column, const QVariant &value, int maximum, int *out)
{
    int number = 0;
    const KvSqlValue::Reading reading = KvSqlValue::toInt(value, &number);
    if (reading == KvSqlValue::Null || reading == KvSqlValue::NotANumber)
        return false;
    if (reading == KvSqlValue::OutOfRange || number < 0 || number > maximum) {
        m_checker.report(where, QStringLiteral("%1 %2 is outside 0..%3 (the loader leaves the row out)").arg(column, text(value)).arg(maximum));
        return false;
    }
    *out = number;
    return true;
}

int DatabaseCheck::integer(const QString &where, const QString &column, const QVariant &value)
{
    int number = 0;
    const KvSqlValue::Reading reading = KvSqlValue::toInt(value, &number);
    // Only readings that isFault() counts as faults are reported, and describe() words them. The
    // returned number is whatever toInt left there, starting from 0.
    if (KvSqlValue::isFault(reading))
        m_checker.report(where, KvSqlValue::describe(reading, column, value));
    return number;
}

// Also records the id on its first appearance, so one call both tests and fills the set. Call it
// once per row.
bool DatabaseCheck::repeated(QSet<int> &ids, int id, const QString &where)
{
    if (!ids.contains(id)) {
        ids.insert(id);
        return false;
    }
    m_checker.report(where, QStringLiteral("id %1 is the id of an earlier row (a table without a primary key); "
                                           "the loader leaves this row out").arg(id));
    return true;
}

void DatabaseCheck::sequence(int group, const QVariant &value, const QString &where)
{
    int sequence = 0;
    if (!asInt(value, &sequence)) {
        m_checker.report(where, QStringLiteral("sequence is not an integer"));
        return;
    }
    if (sequence < 0) {
        m_checker.report(where, QStringLiteral("sequence %1 is negative").arg(sequence));
        return;
    }
    // operator[] creates the map of a group on its first row. The first row keeps the sequence, so
    // later clashes all point to the same one.
    QMap<int, QString> &used = m_sequencesByGroup[group];
    if (used.contains(sequence))
        m_checker.report(where, QStringLiteral("sequence %1 is already used in group %2 by %3").arg(sequence).arg(group).arg(used.value(sequence)));
    else
        used.insert(sequence, where);
}

void DatabaseCheck::groups()
{
    const QStringList columns{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("icon"), QStringLiteral("os_restraint"),
                              QStringLiteral("flags")};
    // The columns are read by position below: 0 is id, 2 is icon, 3 is os_restraint and 4 is
    // flags. A change to the list above has to be followed here.
    for (const Row &row : m_checker.rows(QStringLiteral("profile_group"), columns, false, MaxGroupRows)) {
        const QString where = QStringLiteral("profile_group id=%1 %2").arg(text(row.at(0)), quoted(row.at(1)));
        int groupId = 0;
        // The order matters: repeated() needs the id that id() has just read. A row that fails
        // either test gets no further reports.
        if (!id(where, QStringLiteral("id"), row.at(0), MaxGroupID, &groupId) || repeated(m_groupIds, groupId, where))
            continue;
        integer(where, QStringLiteral("os_restraint"), row.at(3));
        integer(where, QStringLiteral("flags"), row.at(4));
        if (m_checkIcons)
            checkIcon(m_checker, where, QStringLiteral("icon"), row.at(2), m_icons);
    }
}

void DatabaseCheck::profiles()
{
    // The id, then every column of the profile record, as the loader reads them.
    QStringList names{QStringLiteral("id"), QStringLiteral("os_restraint")};
    // Fields without a column have nothing to select and are passed over.
    for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field) {
        if (field->column)
            names.append(field->columnName());
    }
    // Maps each field to its position in names, so names must not change from here on, or values
    // would land in the wrong fields.
    const KvProfileFieldColumns fieldColumns([&names](QLatin1String column) { return int(names.indexOf(column)); });
    // indexOf gives -1 for a missing name, and row.at(-1) is out of bounds: the field table must
    // keep the columns name, icon and icon_large.
    const int nameColumn = int(names.indexOf(QStringLiteral("name")));
    const int iconColumn = int(names.indexOf(QStringLiteral("icon")));
    const int largeIconColumn = int(names.indexOf(QStringLiteral("icon_large")));
    for (const Row &row : m_checker.rows(QStringLiteral("profile_item"), names, false, MaxProfileRows)) {
        const QString where = QStringLiteral("profile_item id=%1 %2").arg(text(row.at(0)), quoted(row.at(nameColumn)));
        int profileId = 0;
        if (!id(where, QStringLiteral("id"), row.at(0), MaxProfileID, &profileId) || repeated(m_profileIds, profileId, where))
            continue;
        // The upper bound is needed because id() also lets numbers above MaxProfileID through;
        // those have had their report already.
        if (profileId >= FirstUserProfileID && profileId <= MaxProfileID)
            m_checker.report(where, QStringLiteral("id %1 lies among the user profile ids (%2 and up): a user profile "
                                                   "can get the same id").arg(profileId).arg(FirstUserProfileID));
        // Starts at 1 because the id was read above. A column without a field entry is taken as an
        // integer, as are all fields that are not of kind Text.
        for (int i = 1; i < names.size(); ++i) {
            const KvProfileField *field = KvProfileField::byColumn(QLatin1String(names.at(i).toLatin1()));
            if (!field || field->kind != KvProfileField::Text)
                integer(where, names.at(i), row.at(i));
        }
        if (m_checkIcons) {
            checkIcon(m_checker, where, QStringLiteral("icon"), row.at(iconColumn), m_icons);
            checkIcon(m_checker, where, QStringLiteral("icon_large"), row.at(largeIconColumn), m_icons);
        }
        // The record the loader would fill, so the checks see what the dialog will see.
        KvProfileItem values;
        fieldColumns.fill(values, [&row](int index) { return row.at(index); });
        // The messages name a column but no profile, so each gets the label of this row in front.
        for (const QString &message : checkProfileValues(values))
            m_checker.report(where, message);
    }
}

// One link table: "first" is a group id, "second" a group or a profile id. Each row
// with both ids usable is checked against the rows that exist, then passed on.
struct LinkTable {
    QString table;
    QString first;
    QString second;
    int secondMaximum;
    // Points at one of the id sets of DatabaseCheck, which must be filled before the link table is
    // read.
    const QSet<int> *secondIds;
    QString secondNames; // "group" or "profile"
};

template<typename Use>
void DatabaseCheck::linkRows(const LinkTable &link, Use use)
{
    // sequence is third in both tables; it is read as row.at(2) below.
    const QStringList names{link.first, link.second, QStringLiteral("sequence")};
    for (const Row &row : m_checker.rows(link.table, names)) {
        const QString where = rowLabel(link.table, names, row);
        int first = 0;
        int second = 0;
        // Both ids are read before either result is tested, so a row with two ids out of range
        // gets both reports.
        const bool firstOk = linkId(where, link.first, row.at(0), MaxGroupID, &first);
        const bool secondOk = linkId(where, link.second, row.at(1), link.secondMaximum, &second);
        if (!firstOk || !secondOk) {
            // linkId says nothing about NULL and texts that are no number, so they are reported
            // here. An int that is merely out of range was reported by linkId and needs no second
            // line.
            if (!asInt(row.at(0), &first) || !asInt(row.at(1), &second))
                m_checker.report(where, QStringLiteral("%1 and %2 must be integers").arg(link.first, link.second));
            continue;
        }
        // A link to a missing row is reported but not dropped: it still takes part in the cycle
        // search and in the sequence check.
        if (!m_groupIds.contains(first))
            m_checker.report(where, QStringLiteral("%1 %2 names no group").arg(link.first).arg(first));
        if (!link.secondIds->contains(second))
            m_checker.report(where, QStringLiteral("%1 %2 names no %3").arg(link.second).arg(second).arg(link.secondNames));
        use(first, second, where);
        sequence(first, row.at(2), where);
    }
}

void DatabaseCheck::hierarchyAndMemberships()
{
    const LinkTable hierarchy{QStringLiteral("profile_group_group"), QStringLiteral("parent_id"), QStringLiteral("child_id"),
                              MaxGroupID, &m_groupIds, QStringLiteral("group")};
    // Keeps each link with its row label for findCycles, which can run only when the whole table
    // is in.
    linkRows(hierarchy, [this](int parent, int child, const QString &where) { m_children[parent].append(qMakePair(child, where)); });
    const LinkTable memberships{QStringLiteral("profile_group_item"), QStringLiteral("group_id"), QStringLiteral("item_id"),
                                MaxProfileID, &m_profileIds, QStringLiteral("profile")};
    // Memberships cannot form cycles, so nothing is kept of them; the checks wanted here are those
    // linkRows makes itself.
    linkRows(memberships, [](int, int, const QString &) {});
    findCycles(m_children, m_checker);
}

void DatabaseCheck::profileSets()
{
    const QStringList inclusionNames{QStringLiteral("set_id"), QStringLiteral("group_id"), QStringLiteral("visible")};
    // In the loader's order, so the row it uses for a group included twice comes first.
    const QList<Row> inclusions = m_checker.rows(QStringLiteral("profile_set_group_inclusive"), inclusionNames, true, MaxLinkRows,
                                                 QStringLiteral("set_id, sequence"));
    // The set is kept as text because set_id is not read as a number here; NULL becomes the key
    // "NULL".
    QHash<QPair<QString, int>, QString> includedBy; // (set, group) -> first row
    for (const Row &row : inclusions) {
        const QString where = rowLabel(QStringLiteral("profile_set_group_inclusive"), inclusionNames, row);
        int group = 0;
        if (!linkId(where, QStringLiteral("group_id"), row.at(1), MaxGroupID, &group)) {
            // linkId was silent about NULL and non-numbers; this adds the report for them.
            if (!asInt(row.at(1), &group))
                m_checker.report(where, QStringLiteral("group_id is not an integer (the loader skips it)"));
            continue;
        }
        if (!m_groupIds.contains(group))
            m_checker.report(where, QStringLiteral("group_id %1 names no group").arg(group));
        integer(where, QStringLiteral("visible"), row.at(2));
        const QPair<QString, int> key(text(row.at(0)), group);
        const auto first = includedBy.constFind(key);
        if (first != includedBy.constEnd())
            m_checker.report(where, QStringLiteral("includes group %1 a second time (the loader uses only %2)").arg(group).arg(first.value()));
        else
            includedBy.insert(key, where);
    }
    if (m_setGiven && inclusions.isEmpty())
        m_checker.report(QStringLiteral("profile_set_group_inclusive"), QStringLiteral("profile set %1 includes no groups").arg(m_profileSet));
    const QStringList exclusionNames{QStringLiteral("set_id"), QStringLiteral("group_id"), QStringLiteral("item_id")};
    // Filtered by set like the inclusions above, so with --set the exclusions of other sets are
    // not checked.
    for (const Row &row : m_checker.rows(QStringLiteral("profile_set_item_exclusive"), exclusionNames, true)) {
        const QString where = rowLabel(QStringLiteral("profile_set_item_exclusive"), exclusionNames, row);
        int group = 0;
        int item = 0;
        if (!asInt(row.at(1), &group) || !asInt(row.at(2), &item)) {
            m_checker.report(where, QStringLiteral("group_id and item_id must be integers"));
            continue;
        }
        if (!m_groupIds.contains(group))
            m_checker.report(where, QStringLiteral("group_id %1 names no group").arg(group));
        if (!m_profileIds.contains(item))
            m_checker.report(where, QStringLiteral("item_id %1 names no profile").arg(item));
    }
}

// Each pattern once: the file dialog and the extension test read only "*.ext".
void DatabaseCheck::inputFilterPatterns(const QString &where, const QString &stored)
{
    // dialogPatterns decides what a usable pattern is; the rest of the method only explains why a
    // part is not in its result.
    const QStringList usable = KvFileInputFilter::dialogPatterns(stored);
    QSet<QString> reported;
    const QStringList parts = stored.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        const QString pattern = part.trimmed();
        if (usable.contains(pattern) || reported.contains(pattern))
            continue;
        reported.insert(pattern);
        const int lastDot = pattern.lastIndexOf(QLatin1Char('.'));
        // Replacing the inner dots shows whether they are the only fault: "*.tar.gz" becomes
        // "*.tar_gz", which is accepted, so it gets the message on several parts. In "*.mp4" the
        // last dot is at index 1, so this test does not apply.
        const bool severalParts = pattern.startsWith(QLatin1String("*.")) && lastDot > 1
            && KvFileInputFilter::dialogPatterns(QStringLiteral("*.") + pattern.mid(2).replace(QLatin1Char('.'), QLatin1Char('_'))).size() == 1;
        if (severalParts)
            m_checker.report(where, QStringLiteral("pattern \"%1\" names an extension of several parts; the extension test sees a "
                                                   "file's last suffix only, so the loader leaves the pattern out").arg(pattern));
        else
            m_checker.report(where, QStringLiteral("pattern \"%1\" is not of the form *.ext (an extension without wildcards, blanks "
                                                   "or a second dot); the loader leaves it out").arg(pattern));
    }
    if (usable.isEmpty())
        m_checker.report(where, QStringLiteral("has no pattern of the form *.ext; the open-file filter leaves it out"));
}

void DatabaseCheck::inputSets()
{
    QSet<int> inputSets;
    for (const Row &row : m_checker.rows(QStringLiteral("input_set"), {QStringLiteral("id"), QStringLiteral("support_allfiles")})) {
        int setId = 0;
        if (!asInt(row.at(0), &setId))
            continue;
        inputSets.insert(setId);
        integer(QStringLiteral("input_set id=%1").arg(setId), QStringLiteral("support_allfiles"), row.at(1));
    }
    QSet<int> filters;
    // Read by position below: 2 is extern_fmt, the list of patterns, and 3 is audio_fmt.
    const QStringList filterNames{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("extern_fmt"), QStringLiteral("audio_fmt")};
    for (const Row &row : m_checker.rows(QStringLiteral("input_filter"), filterNames)) {
        const QString where = QStringLiteral("input_filter id=%1 %2").arg(text(row.at(0)), quoted(row.at(1)));
        int filterId = 0;
        if (!asInt(row.at(0), &filterId)) {
            m_checker.report(where, QStringLiteral("id is not an integer"));
            continue;
        }
        // Recorded before the other checks, so a filter with bad patterns still counts as existing
        // for input_set_filter.
        filters.insert(filterId);
        integer(where, QStringLiteral("audio_fmt"), row.at(3));
        inputFilterPatterns(where, row.at(2).toString());
        // What the open-file filter text leaves out so the dialog's own syntax stays intact.
        const QString name = row.at(1).toString();
        // Any difference means that characters were removed; comparing the result avoids a second
        // list of those characters here.
        if (KvFileInputFilter::dialogFilterName(name) != name)
            m_checker.report(where, QStringLiteral("name holds characters the file dialog reads as filter syntax "
                                                   "(\";\", parentheses, line breaks); the filter text leaves them out"));
    }
    const QStringList setFilterNames{QStringLiteral("set_id"), QStringLiteral("filter_id")};
    for (const Row &row : m_checker.rows(QStringLiteral("input_set_filter"), setFilterNames)) {
        const QString where = rowLabel(QStringLiteral("input_set_filter"), setFilterNames, row);
        int set = 0;
        int filter = 0;
        if (!asInt(row.at(0), &set) || !asInt(row.at(1), &filter)) {
            m_checker.report(where, QStringLiteral("set_id and filter_id must be integers"));
            continue;
        }
        if (!inputSets.contains(set))
            m_checker.report(where, QStringLiteral("set_id %1 names no input set").arg(set));
        if (!filters.contains(filter))
            m_checker.report(where, QStringLiteral("filter_id %1 names no input filter").arg(filter));
    }
}

void DatabaseCheck::pictures()
{
    if (!m_checkIcons)
        return;
    // No row belongs to these pictures, so the reports name the icon directory as the place.
    for (const char *picture : KvProfileCatalogue::PictureFiles)
        checkIcon(m_checker, QStringLiteral("icon directory"), QStringLiteral("catalogue picture"), QLatin1String(picture), m_icons);
}

void addCheckOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Lints a profile database and prints every problem with the row it was found in: cycles in the\n"
        "group hierarchy, repeated or negative sequences within a group, group ids outside 0..%1 and\n"
        "profile ids outside 0..%2 or from %3 up (the ids of user profiles), ids repeated in a table,\n"
        "numbers outside the range of an integer, values longer than %4 bytes, input filter patterns\n"
        "not of the form *.ext, memberships, inclusions and\n"
        "exclusions naming missing rows, missing icon files (with --icons), and profiles whose current\n"
        "values are not among their own choices or that the settings dialog would refuse. --set N\n"
        "restricts the set rows to set N.\n"
        "--min-resolution and --max-resolution check against the resolution range a host sets\n"
        "instead of the default 64x64 to 1920x1280.\n"
        "Exit status 1 when problems were found, 0 when the catalogue is clean.")
                                         .arg(MaxGroupID).arg(MaxProfileID).arg(FirstUserProfileID).arg(KvSqlValue::MaxBytes));
    // checkOptionsValid decides whether the database may be left out; the parser itself does not
    // enforce it.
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
}

// The options that decide what is checked; false (status in *status) on a bad combination.
bool checkOptionsValid(const QCommandLineParser &parser, int *profileSet, int *status)
{
    *status = Usage;
    // Any one of the three description options counts, so --sets alone passes the first test and
    // is then refused for lacking --groups and --profiles.
    const bool describedGiven = parser.isSet(QStringLiteral("groups")) || parser.isSet(QStringLiteral("profiles"))
                                || parser.isSet(QStringLiteral("sets"));
    if (parser.positionalArguments().size() > 1 || (parser.positionalArguments().isEmpty() && !describedGiven))
        return fail(QStringLiteral("check: give one database, or --groups FILE --profiles FILE, or both")), false;
    if (describedGiven && (!parser.isSet(QStringLiteral("groups")) || !parser.isSet(QStringLiteral("profiles"))))
        return fail(QStringLiteral("check: --groups FILE and --profiles FILE go together")), false;
    if (!intOption(parser, QStringLiteral("set"), profileSet))
        return false;
    // Starts with the default limits; each option replaces only its own end, so --min-resolution
    // alone is compared with the default maximum.
    KvProfileSettingsRules::ResolutionRange range;
    if (!resolutionOption(parser, QStringLiteral("min-resolution"), &range.minWidth, &range.minHeight)
        || !resolutionOption(parser, QStringLiteral("max-resolution"), &range.maxWidth, &range.maxHeight))
        return false;
    // Puts the range into the rules shared by all later profile checks. It is refused when the
    // minimum lies above the maximum, for example 800x600 against 640x480.
    if (!KvProfileSettingsRules::setResolutionRange(range)) {
        fail(QStringLiteral("check: --min-resolution %1x%2 is above --max-resolution %3x%4")
                 .arg(range.minWidth)
                 .arg(range.minHeight)
                 .arg(range.maxWidth)
                 .arg(range.maxHeight));
        return false;
    }
    *status = Ok;
    return true;
}

// The description files' findings; false (error printed) when one of them is not a file.
bool lintDescribed(const QCommandLineParser &parser, bool databaseGiven, QList<Finding> *findings, QHash<QString, int> *currentIds)
{
    const QStringList files{parser.value(QStringLiteral("groups")), parser.value(QStringLiteral("profiles")),
                            parser.value(QStringLiteral("sets"))};
    // All files are looked at before any is linted, so a wrong path ends the run without half a
    // result. An empty name is an option not given, such as --sets.
    for (const QString &file : files) {
        if (!file.isEmpty() && !QFileInfo(file).isFile()) {
            fail(QStringLiteral("%1: %2").arg(file, QFileInfo::exists(file) ? QStringLiteral("not a file") : QStringLiteral("no such file")));
            return false;
        }
    }
    const Description description = lintDescriptions(files.at(0), files.at(1), files.at(2));
    *findings += description.findings;
    // With a database the ids are read from it in runCheck instead. Otherwise a profile without an
    // id of its own, marked by a negative one, counts under its position.
    if (!databaseGiven) {
        for (const DescribedProfile &profile : description.profiles)
            currentIds->insert(profile.name, profile.id >= 0 ? profile.id : profile.position);
    }
    return true;
}

// Every row check of the database at path into *findings; a status other than Ok (error
// printed) when the database cannot be checked at all.
int checkDatabase(const QCommandLineParser &parser, const QString &path, int profileSet, QList<Finding> *findings)
{
    const QString problem = databaseProblem(path);
    if (!problem.isEmpty())
        return fail(problem);
    const bool setGiven = parser.isSet(QStringLiteral("set"));
    const bool checkIcons = parser.isSet(QStringLiteral("icons"));
    // Without --icons this is the current directory, so icons may be used only where checkIcons is
    // true.
    const QDir icons(parser.value(QStringLiteral("icons")));
    if (checkIcons && !icons.exists())
        return fail(QStringLiteral("%1: no such directory").arg(parser.value(QStringLiteral("icons"))));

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
    DatabaseCheck check(checker, profileSet, setGiven, checkIcons, icons);
    // groups() and profiles() must come before the two calls after them, which look up the ids
    // collected here.
    check.groups();
    check.profiles();
    check.hierarchyAndMemberships();
    check.profileSets();
    check.inputSets();
    check.pictures();
    // The catalogue's own findings first, then the rows', as they always came.
    *findings += catalogueFindings(connection, path, setGiven, profileSet);
    // Line and column are 0 and the file is path; printCheckFindings recognises database findings
    // by exactly that.
    for (const QString &line : checker.problems())
        findings->append({path, 0, 0, Finding::Error, line});
    return Ok;
}

// A warning for every profile whose id differs in the previous database.
void previousIdFindings(const QCommandLineParser &parser, const QString &subject, const QHash<QString, int> &previousIds,
                        const QHash<QString, int> &currentIds, QList<Finding> *findings)
{
    const QString previous = parser.value(QStringLiteral("previous"));
    // QHash has no fixed order, so the names are sorted to give the same output on each run.
    QStringList names = currentIds.keys();
    std::sort(names.begin(), names.end());
    for (const QString &name : std::as_const(names)) {
        const auto old = previousIds.constFind(name);
        // Matched by name: a profile that is new or was renamed has no entry in the old database
        // and gets no warning.
        if (old != previousIds.constEnd() && old.value() != currentIds.value(name))
            findings->append({subject, 0, 0, Finding::Warning,
                              QStringLiteral("profile \"%1\" has id %2 here but %3 in %4: recent lists and ids a host stored "
                                             "would name another profile (give ProfileId, or build with --keep-ids-from)")
                                  .arg(name)
                                  .arg(currentIds.value(name))
                                  .arg(old.value())
                                  .arg(previous)});
    }
}

int printCheckFindings(const QCommandLineParser &parser, const QString &path, const QList<Finding> &findings)
{
    const int errors = int(std::count_if(findings.cbegin(), findings.cend(), [](const Finding &f) { return f.severity == Finding::Error; }));
    // Everything that is not an error counts as a warning.
    const int warnings = int(findings.size()) - errors;
    QStringList described{parser.value(QStringLiteral("groups")), parser.value(QStringLiteral("profiles"))};
    if (parser.isSet(QStringLiteral("sets")))
        described.append(parser.value(QStringLiteral("sets")));
    // Without a database the summary names the description files instead, with the sets file only
    // when it was given.
    const QString subject = !path.isEmpty() ? path : described.join(QStringLiteral(", "));
    if (parser.isSet(QStringLiteral("json"))) {
        // With --json the findings are all that is printed: no summary line, and an empty array
        // when nothing was found.
        QJsonArray array;
        for (const Finding &finding : findings)
            array.append(finding.json());
        print(QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented)));
    } else {
        QString output;
        for (const Finding &finding : findings) {
            // Database rows carry their own place; description files are named with line and column.
            if (finding.line > 0 || finding.file != path)
                output += escaped(finding.text()) + QLatin1Char('\n');
            else
                output += (finding.severity == Finding::Warning ? QStringLiteral("warning: ") : QString()) + escaped(finding.message)
                    + QLatin1Char('\n');
        }
        if (findings.isEmpty())
            output += QStringLiteral("%1: no problems found\n").arg(subject);
        else if (warnings == 0)
            output += QStringLiteral("%1: %2 problem(s)\n").arg(subject).arg(errors);
        else
            output += QStringLiteral("%1: %2 problem(s), %3 warning(s)\n").arg(subject).arg(errors).arg(warnings);
        print(output);
    }
    // Errors always give Found; warnings alone do so only with --strict. The result is the same
    // for text and JSON.
    return errors > 0 || (warnings > 0 && parser.isSet(QStringLiteral("strict"))) ? Found : Ok;
}

} // namespace

// Checks descriptions, a database or both in one run and prints all findings together at the end.
// Wrong arguments and unreadable input return earlier, with nothing but their error.
int runCheck(const QStringList &arguments)
{
    QCommandLineParser parser;
    addCheckOptions(parser);
    int status = Ok;
    if (!parseArguments(parser, QStringLiteral("check"), arguments, &status))
        return status;
    int profileSet = 0;
    if (!checkOptionsValid(parser, &profileSet, &status))
        return status;
    const QString path = parser.positionalArguments().value(0);
    const bool databaseGiven = !path.isEmpty();
    QList<Finding> findings;
    QHash<QString, int> currentIds; // name -> id, of the catalogue being checked
    if (parser.isSet(QStringLiteral("groups")) && !lintDescribed(parser, databaseGiven, &findings, &currentIds))
        return Usage;
    QHash<QString, int> previousIds;
    // Read before the database check, so an unusable old database ends the run before the longer
    // work starts.
    if (parser.isSet(QStringLiteral("previous"))) {
        QString error;
        previousIds = profileIdsByName(parser.value(QStringLiteral("previous")), &error);
        if (!error.isEmpty())
            return fail(error);
    }
    if (databaseGiven) {
        status = checkDatabase(parser, path, profileSet, &findings);
        if (status != Ok)
            return status;
        // Skipped when the old database gave no ids, as there is nothing to compare with. Ids from
        // the database being checked take precedence over those in the descriptions.
        if (!previousIds.isEmpty()) {
            QString error;
            currentIds = profileIdsByName(path, &error);
        }
    }
    if (!previousIds.isEmpty())
        previousIdFindings(parser, databaseGiven ? path : parser.value(QStringLiteral("profiles")), previousIds, currentIds, &findings);
    return printCheckFindings(parser, path, findings);
}

} // namespace KvTool
