// kvprofile build-db: schema, XML import through the library, extra SQL.
#include "kvtoolsupport.h"

#include "descriptionlint.h"
#include "kvprofiledatabase.h"
#include "kvprofilefield_p.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace KvTool {

namespace {

const QString BuildConnection = QStringLiteral("kvprofile-build");

bool readText(const QString &path, QString *text, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("%1: cannot read: %2").arg(path, file.errorString());
        return false;
    }
    *text = QString::fromUtf8(file.readAll());
    return true;
}

// What a description file holds, read as a stream.
struct Outline {
    QString root;
    int groups = 0;   // "ProfileGroup" elements below the root
    int profiles = 0; // "Profile" elements below the root
};

bool readOutline(const QString &path, Outline *outline, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot read: %2").arg(path, file.errorString());
        return false;
    }
    QXmlStreamReader xml(&file);
    xml.setNamespaceProcessing(false);
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (++depth == 1) {
                outline->root = xml.qualifiedName().toString();
            } else if (xml.qualifiedName() == QLatin1String("ProfileGroup")) {
                ++outline->groups;
            } else if (xml.qualifiedName() == QLatin1String("Profile")) {
                ++outline->profiles;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("%1:%2: not well-formed XML: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    return true;
}

// The library's other XML files, which a description file must not be taken for.
QString otherKind(const QString &root)
{
    if (root == QLatin1String("UserProfileSet"))
        return QStringLiteral("a user profile file");
    if (root == QLatin1String("RecentUsedProfileSet"))
        return QStringLiteral("a recent profile file");
    if (root == QLatin1String("UsedProfileZoom"))
        return QStringLiteral("a zoom store");
    return QString();
}

// The import reads whatever it finds and would build an empty or wrong catalogue from
// a swapped pair or a foreign file: refuse such a file before anything is written.
bool checkKind(const QString &path, bool groupsFile, QString *error)
{
    Outline outline;
    if (!readOutline(path, &outline, error))
        return false;
    const QString wanted = groupsFile ? QStringLiteral("groups") : QStringLiteral("profiles");
    const QString element = groupsFile ? QStringLiteral("ProfileGroup") : QStringLiteral("Profile");
    const int wantedCount = groupsFile ? outline.groups : outline.profiles;
    const int otherCount = groupsFile ? outline.profiles : outline.groups;
    const QString other = groupsFile ? QStringLiteral("Profile") : QStringLiteral("ProfileGroup");
    QString reason;
    if (!otherKind(outline.root).isEmpty())
        reason = QStringLiteral("root element \"%1\" is %2").arg(outline.root, otherKind(outline.root));
    else if (outline.root == element || outline.root == other)
        reason = QStringLiteral("root element \"%1\" is a single element, not a set of them").arg(outline.root);
    else if (otherCount > 0 && wantedCount == 0)
        reason = QStringLiteral("root element \"%1\" holds %2 \"%3\" elements and no \"%4\" (are the groups and profiles files swapped?)")
                     .arg(outline.root)
                     .arg(otherCount)
                     .arg(other, element);
    else if (otherCount > 0)
        reason = QStringLiteral("root element \"%1\" holds \"%2\" elements besides its \"%3\" elements").arg(outline.root, other, element);
    else if (wantedCount == 0)
        reason = QStringLiteral("root element \"%1\" holds no \"%2\" element").arg(outline.root, element);
    if (reason.isEmpty())
        return true;
    *error = QStringLiteral("%1: not a %2 description file: %3").arg(path, wanted, reason);
    return false;
}

// The file is a temporary one until the build succeeds: no need to sync every statement.
void relaxDurability(QSqlDatabase &database)
{
    QSqlQuery query(database);
    query.exec(QStringLiteral("PRAGMA synchronous = OFF"));
}

// Runs every statement of an SQL file; error names file, line and statement.
bool runSqlFile(QSqlDatabase &database, const QString &path, QString *error)
{
    QString sql;
    if (!readText(path, &sql, error))
        return false;
    const QList<SqlStatement> statements = splitSqlStatements(sql);
    for (const SqlStatement &statement : statements) {
        QSqlQuery query(database);
        if (!query.exec(statement.text)) {
            *error = QStringLiteral("%1:%2: %3: %4")
                         .arg(path)
                         .arg(statement.line)
                         .arg(query.lastError().databaseText(), statementSummary(statement.text));
            return false;
        }
    }
    return true;
}

int rowCount(QSqlDatabase &database, const QString &table)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("select count(*) from %1").arg(table)) || !query.next())
        return -1;
    return query.value(0).toInt();
}

} // namespace

namespace {

// Whether path holds an SQLite database (or nothing yet): only such a file is replaced without --force.
bool replaceable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(16);
    return head.isEmpty() || head == QByteArray("SQLite format 3\0", 16);
}

// The profile ids a build gives: ProfileId where the file says, else the id OLD.db has for
// the name (with --keep-ids-from), else the position when it is free, else past every id in use.
struct IdPlan {
    QList<int> ids; // per profile, in file order
    QStringList unmatched;
};

IdPlan planIds(const QList<DescribedProfile> &profiles, const QHash<QString, int> &previous, bool keep)
{
    IdPlan plan;
    QSet<int> taken;
    int highest = 0;
    for (const DescribedProfile &p : profiles) {
        if (p.id >= 0)
            taken.insert(p.id);
        highest = std::max(highest, p.id);
    }
    QVector<int> ids(profiles.size(), -1);
    for (int i = 0; i < profiles.size(); ++i) {
        if (profiles.at(i).id >= 0)
            ids[i] = profiles.at(i).id;
    }
    if (keep) {
        for (auto it = previous.cbegin(); it != previous.cend(); ++it)
            highest = std::max(highest, it.value());
        for (int i = 0; i < profiles.size(); ++i) {
            if (ids.at(i) >= 0)
                continue;
            const auto found = previous.constFind(profiles.at(i).name);
            if (found != previous.constEnd() && !taken.contains(found.value())) {
                ids[i] = found.value();
                taken.insert(found.value());
            }
        }
    }
    for (int i = 0; i < profiles.size(); ++i) {
        if (ids.at(i) >= 0)
            continue;
        // A new profile under --keep-ids-from never takes an id an old profile had: a stored
        // id would then name another profile.
        int id = keep ? highest + 1 : profiles.at(i).position;
        if (!keep && taken.contains(id))
            id = highest + 1;
        while (taken.contains(id))
            ++id;
        ids[i] = id;
        taken.insert(id);
        highest = std::max(highest, id);
        if (keep)
            plan.unmatched.append(QStringLiteral("\"%1\" (id %2)").arg(profiles.at(i).name).arg(id));
    }
    plan.ids = QList<int>(ids.cbegin(), ids.cend());
    return plan;
}

bool exec(QSqlQuery &query, QString *error, const QString &what)
{
    if (query.exec())
        return true;
    *error = QStringLiteral("%1: %2").arg(what, query.lastError().databaseText());
    return false;
}

// Ids: the import numbered by position; move every row aside first so no two collide.
bool renumberProfiles(QSqlDatabase &database, const Description &d, const QList<int> &ids, QString *error)
{
    QSqlQuery query(database);
    bool renumber = false;
    for (int i = 0; i < ids.size(); ++i)
        renumber = renumber || ids.at(i) != d.profiles.at(i).position;
    if (renumber) {
        query.prepare(QStringLiteral("UPDATE profile_item SET id = -id"));
        if (!exec(query, error, QStringLiteral("renumbering the profiles")))
            return false;
        query.prepare(QStringLiteral("UPDATE profile_item SET id = :id WHERE id = :old"));
        for (int i = 0; i < ids.size(); ++i) {
            query.bindValue(QStringLiteral(":id"), ids.at(i));
            query.bindValue(QStringLiteral(":old"), -d.profiles.at(i).position);
            if (!exec(query, error, QStringLiteral("profile \"%1\" taking id %2").arg(d.profiles.at(i).name).arg(ids.at(i))))
                return false;
        }
    }
    return true;
}

// The columns the import leaves to others, where the profile or group gives them.
bool writeLeftColumns(QSqlDatabase &database, const Description &d, const QList<int> &ids, QString *error)
{
    QSqlQuery query(database);
    for (int i = 0; i < d.profiles.size(); ++i) {
        const DescribedProfile &p = d.profiles.at(i);
        for (auto it = p.numbers.cbegin(); it != p.numbers.cend(); ++it) {
            const KvProfileField *field = KvProfileField::byElement(QLatin1String(it.key().toLatin1()));
            const QString column = field ? QString(field->columnName()) : QStringLiteral("os_restraint");
            int value = it.value();
            if (field && field->kind == KvProfileField::Boolean)
                value = value == 1 ? 1 : 0;
            query.prepare(QStringLiteral("UPDATE profile_item SET \"%1\" = :value WHERE id = :id").arg(column));
            query.bindValue(QStringLiteral(":value"), value);
            query.bindValue(QStringLiteral(":id"), ids.at(i));
            if (!exec(query, error, QStringLiteral("profile \"%1\" column %2").arg(p.name, column)))
                return false;
        }
    }
    for (const DescribedGroup &g : d.groups) {
        for (auto it = g.numbers.cbegin(); it != g.numbers.cend(); ++it) {
            const QString column = it.key() == QLatin1String("GroupFlags") ? QStringLiteral("flags") : QStringLiteral("os_restraint");
            query.prepare(QStringLiteral("UPDATE profile_group SET %1 = :value WHERE id = :id").arg(column));
            query.bindValue(QStringLiteral(":value"), it.value());
            query.bindValue(QStringLiteral(":id"), g.id);
            if (!exec(query, error, QStringLiteral("group %1 column %2").arg(g.id).arg(column)))
                return false;
        }
    }
    return true;
}

// Memberships and hierarchy share one sequence per group: the group's profiles in
// profiles-file order, each GroupChildren block after Position of them.
bool writeMemberships(QSqlDatabase &database, const Description &d, const QList<int> &ids, QString *error)
{
    QMap<int, QList<int>> members;
    for (int i = 0; i < d.profiles.size(); ++i) {
        for (const int group : d.profiles.at(i).groups)
            members[group].append(ids.at(i));
    }
    QMap<int, QList<const DescribedChildren *>> blocks;
    for (const DescribedChildren &c : d.children)
        blocks[c.parent].append(&c);
    QSet<int> parents;
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        parents.insert(it.key());
    for (auto it = blocks.cbegin(); it != blocks.cend(); ++it)
        parents.insert(it.key());
    QSqlQuery item(database);
    item.prepare(QStringLiteral("INSERT INTO profile_group_item (group_id, item_id, sequence) VALUES (:group, :item, :sequence)"));
    QSqlQuery child(database);
    child.prepare(QStringLiteral("INSERT INTO profile_group_group (parent_id, child_id, sequence) VALUES (:parent, :child, :sequence)"));
    for (const int group : std::as_const(parents)) {
        const QList<int> profiles = members.value(group);
        const QList<const DescribedChildren *> groupBlocks = blocks.value(group);
        int sequence = 0;
        int nextProfile = 0;
        auto writeProfilesUpTo = [&](int count) {
            for (; nextProfile < std::min(count, int(profiles.size())); ++nextProfile) {
                item.bindValue(QStringLiteral(":group"), group);
                item.bindValue(QStringLiteral(":item"), profiles.at(nextProfile));
                item.bindValue(QStringLiteral(":sequence"), sequence++);
                if (!exec(item, error, QStringLiteral("membership of profile %1 in group %2").arg(profiles.at(nextProfile)).arg(group)))
                    return false;
            }
            return true;
        };
        QList<const DescribedChildren *> ordered = groupBlocks;
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const DescribedChildren *a, const DescribedChildren *b) { return a->position < b->position; });
        for (const DescribedChildren *block : std::as_const(ordered)) {
            if (!writeProfilesUpTo(block->position))
                return false;
            for (const int c : block->children) {
                child.bindValue(QStringLiteral(":parent"), group);
                child.bindValue(QStringLiteral(":child"), c);
                child.bindValue(QStringLiteral(":sequence"), sequence++);
                if (!exec(child, error, QStringLiteral("group %1 under group %2").arg(c).arg(group)))
                    return false;
            }
        }
        if (!writeProfilesUpTo(int(profiles.size())))
            return false;
    }
    return true;
}

// Sets: visible groups first, in order, then the hidden ones that serve as children.
bool writeSets(QSqlDatabase &database, const Description &d, const QList<int> &ids, QString *error)
{
    QMultiHash<QString, int> idsByName;
    for (int i = 0; i < d.profiles.size(); ++i)
        idsByName.insert(d.profiles.at(i).name, ids.at(i));
    QSqlQuery inclusion(database);
    inclusion.prepare(QStringLiteral("INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) "
                                     "VALUES (:set, :group, :visible, :sequence)"));
    QSqlQuery exclusion(database);
    exclusion.prepare(QStringLiteral("INSERT OR IGNORE INTO profile_set_item_exclusive (set_id, group_id, item_id) VALUES (:set, :group, :item)"));
    for (const DescribedSet &set : d.sets) {
        int sequence = 0;
        for (const QList<int> *list : {&set.visible, &set.hidden}) {
            for (const int group : *list) {
                inclusion.bindValue(QStringLiteral(":set"), set.id);
                inclusion.bindValue(QStringLiteral(":group"), group);
                inclusion.bindValue(QStringLiteral(":visible"), list == &set.visible ? 1 : 0);
                inclusion.bindValue(QStringLiteral(":sequence"), sequence++);
                if (!exec(inclusion, error, QStringLiteral("set %1 including group %2").arg(set.id).arg(group)))
                    return false;
            }
        }
        for (const DescribedLeftOut &leftOut : set.leftOut) {
            const QList<int> matching = idsByName.values(leftOut.profile);
            for (const int id : matching) {
                exclusion.bindValue(QStringLiteral(":set"), set.id);
                exclusion.bindValue(QStringLiteral(":group"), leftOut.group);
                exclusion.bindValue(QStringLiteral(":item"), id);
                if (!exec(exclusion, error, QStringLiteral("set %1 leaving out \"%2\"").arg(set.id).arg(leftOut.profile)))
                    return false;
            }
        }
    }
    return true;
}

bool writeInputSets(QSqlDatabase &database, const Description &d, QString *error)
{
    QSqlQuery filter(database);
    filter.prepare(QStringLiteral("INSERT INTO input_filter (id, name, extern_fmt, audio_fmt) VALUES (:id, :name, :patterns, :audio)"));
    for (const DescribedFilter &f : d.filters) {
        filter.bindValue(QStringLiteral(":id"), f.id);
        filter.bindValue(QStringLiteral(":name"), f.name);
        filter.bindValue(QStringLiteral(":patterns"), f.patterns);
        filter.bindValue(QStringLiteral(":audio"), f.audio);
        if (!exec(filter, error, QStringLiteral("input filter %1").arg(f.id)))
            return false;
    }
    QSqlQuery inputSet(database);
    inputSet.prepare(QStringLiteral("INSERT INTO input_set (id, name, support_allfiles) VALUES (:id, :name, :all)"));
    QSqlQuery setFilter(database);
    setFilter.prepare(QStringLiteral("INSERT INTO input_set_filter (set_id, filter_id) VALUES (:set, :filter)"));
    for (const DescribedInputSet &s : d.inputSets) {
        inputSet.bindValue(QStringLiteral(":id"), s.id);
        inputSet.bindValue(QStringLiteral(":name"), s.name);
        inputSet.bindValue(QStringLiteral(":all"), s.allFiles);
        if (!exec(inputSet, error, QStringLiteral("input set %1").arg(s.id)))
            return false;
        for (const int f : s.filters) {
            setFilter.bindValue(QStringLiteral(":set"), s.id);
            setFilter.bindValue(QStringLiteral(":filter"), f);
            if (!exec(setFilter, error, QStringLiteral("input set %1 filter %2").arg(s.id).arg(f)))
                return false;
        }
    }
    return true;
}

// What the sets file and the profiles file say beyond the library's import: ids, the columns
// the import leaves out, memberships, hierarchy, sets and input sets. One transaction.
bool writeDescribed(QSqlDatabase &database, const Description &d, const QList<int> &ids, QString *error)
{
    if (!database.transaction()) {
        *error = database.lastError().text();
        return false;
    }
    if (!renumberProfiles(database, d, ids, error) || !writeLeftColumns(database, d, ids, error)
        || !writeMemberships(database, d, ids, error) || !writeSets(database, d, ids, error) || !writeInputSets(database, d, error)) {
        database.rollback();
        return false;
    }
    if (!database.commit()) {
        *error = database.lastError().text();
        database.rollback();
        return false;
    }
    return true;
}

} // namespace

QString installedSchema()
{
    const QDir binaries(QCoreApplication::applicationDirPath());
    const QString installed = QDir::cleanPath(binaries.filePath(QStringLiteral(KVPROFILE_SCHEMA_FROM_BINDIR)));
    if (QFileInfo(installed).isFile())
        return installed;
#ifdef KVPROFILE_BUILD_SCHEMA
    // The tool run from its build directory uses the source tree's schema; an installed one never does.
    if (QFileInfo(binaries.path()) == QFileInfo(QStringLiteral(KVPROFILE_BUILD_TOOL_DIR)))
        return QStringLiteral(KVPROFILE_BUILD_SCHEMA);
#endif
    return installed;
}

QHash<QString, int> profileIdsByName(const QString &path, QString *error)
{
    QHash<QString, int> ids;
    const QString problem = databaseProblem(path);
    if (!problem.isEmpty()) {
        *error = problem;
        return ids;
    }
    Connection connection(QStringLiteral("kvprofile-previous"), path, true);
    QSqlQuery query(connection.database());
    if (!query.exec(QStringLiteral("select id, name from profile_item order by id"))) {
        *error = QStringLiteral("%1: cannot read its profiles: %2").arg(path, query.lastError().databaseText());
        return ids;
    }
    while (query.next()) {
        const QString name = query.value(1).toString().trimmed();
        if (!ids.contains(name))
            ids.insert(name, query.value(0).toInt());
    }
    return ids;
}

int printFindings(const Description &description, bool strict)
{
    for (const Finding &finding : description.findings)
        std::fprintf(stderr, "%s\n", finding.text().toUtf8().constData());
    return description.count(Finding::Error) + (strict ? description.count(Finding::Warning) : 0);
}

namespace {

// What one build-db invocation asked for.
struct BuildRequest {
    QString out;
    QString schema;
    QString groups;
    QString profiles;
    QString sets;
    QStringList extra;   // --sql files
    QString keepIdsFrom; // empty without --keep-ids-from
    bool strict = false;
    bool force = false;
};

void addBuildOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Creates a profile database: checks the description files (every mistake with file, line and\n"
        "column; errors stop the build, warnings are printed), runs the schema (the installed one unless\n"
        "--schema is given), imports the groups and profiles files with the library's XML import, writes\n"
        "the memberships \"Groups\" names, the columns the import leaves out (Flags, the 3D settings,\n"
        "OsRestraint, GroupFlags, GroupOsRestraint) and what the sets file describes, then runs each --sql\n"
        "file statement by statement. OUT.db is replaced only when every step succeeded, and only when it\n"
        "is an SQLite database (or --force is given); its directory must exist.\n"
        "Sets file elements: %1.")
                                         .arg(setsFileSummary()));
    parser.addPositionalArgument(QStringLiteral("OUT.db"), QStringLiteral("database file to create"));
    parser.addOption({QStringLiteral("schema"), QStringLiteral("SQL file creating the tables (default: the installed schema)"), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("groups"), QStringLiteral("groups description file"), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("profiles"), QStringLiteral("profiles description file"), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("sets"), QStringLiteral("sets description file: hierarchy, profile sets, input sets"), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("sql"), QStringLiteral("SQL file run after the import (repeatable)"), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("keep-ids-from"), QStringLiteral("keep each profile's id from this database, found by name"),
                      QStringLiteral("OLD.db")});
    parser.addOption({QStringLiteral("strict"), QStringLiteral("treat warnings about the description files as errors")});
    parser.addOption({QStringLiteral("force"), QStringLiteral("replace OUT.db even when it is not an SQLite database")});
}

// The request from parsed options; an empty error when it is complete.
BuildRequest buildRequest(const QCommandLineParser &parser, QString *error)
{
    BuildRequest request;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1) {
        *error = QStringLiteral("build-db: give exactly one output database");
        return request;
    }
    for (const char *required : {"groups", "profiles"}) {
        if (!parser.isSet(QLatin1String(required))) {
            *error = QStringLiteral("build-db: --%1 FILE is required").arg(QLatin1String(required));
            return request;
        }
    }
    request.out = positional.first();
    request.schema = parser.isSet(QStringLiteral("schema")) ? parser.value(QStringLiteral("schema")) : installedSchema();
    request.groups = parser.value(QStringLiteral("groups"));
    request.profiles = parser.value(QStringLiteral("profiles"));
    request.sets = parser.value(QStringLiteral("sets"));
    request.extra = parser.values(QStringLiteral("sql"));
    request.keepIdsFrom = parser.value(QStringLiteral("keep-ids-from"));
    request.strict = parser.isSet(QStringLiteral("strict"));
    request.force = parser.isSet(QStringLiteral("force"));
    if (!parser.isSet(QStringLiteral("schema")) && !QFileInfo(request.schema).isFile())
        *error = QStringLiteral("build-db: no installed schema at %1; give --schema FILE").arg(request.schema);
    return request;
}

// Every file the build reads, with the option that names it.
QList<std::pair<QString, QString>> buildInputs(const BuildRequest &request)
{
    QList<std::pair<QString, QString>> inputs{{QStringLiteral("--schema"), request.schema},
                                              {QStringLiteral("--groups"), request.groups},
                                              {QStringLiteral("--profiles"), request.profiles}};
    if (!request.sets.isEmpty())
        inputs.append({QStringLiteral("--sets"), request.sets});
    for (const QString &file : request.extra)
        inputs.append({QStringLiteral("--sql"), file});
    // --keep-ids-from is not among them: it is read whole before anything is written, so it may be OUT.db itself.
    return inputs;
}

QString checkInputFiles(const BuildRequest &request)
{
    for (const auto &input : buildInputs(request)) {
        const QFileInfo info(input.second);
        if (!info.exists())
            return QStringLiteral("%1: no such file").arg(input.second);
        if (!info.isFile())
            return QStringLiteral("%1: not a file").arg(input.second);
    }
    QString error;
    // A file that is not well-formed is left to the linter, which names the element left open.
    for (const auto &[path, isGroups] : {std::pair<QString, bool>{request.groups, true}, {request.profiles, false}}) {
        if (!checkKind(path, isGroups, &error) && !error.contains(QLatin1String(": not well-formed XML: ")))
            return error;
    }
    return QString();
}

// The files a build writes or removes: the output, the file it is built in, and SQLite's side files of both.
QStringList writtenPaths(const QString &out)
{
    QStringList paths;
    for (const QString &base : {out, out + QStringLiteral(".building")}) {
        paths.append(base);
        for (const char *suffix : SideFileSuffixes)
            paths.append(base + QLatin1String(suffix));
    }
    return paths;
}

// Whether two names reach one file: the same canonical path or, for hard links, the same inode.
bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (!first.exists() || !second.exists())
        return false;
    if (first.canonicalFilePath() == second.canonicalFilePath())
        return true;
#ifdef Q_OS_UNIX
    struct stat one;
    struct stat other;
    if (::stat(QFile::encodeName(a).constData(), &one) == 0 && ::stat(QFile::encodeName(b).constData(), &other) == 0)
        return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
#endif
    return false;
}

// Whether a path names something other than a regular file (through links). Asked of the file
// system itself: QFileInfo::isFile() of Qt 5 takes a device for a file.
bool existsButIsNoRegularFile(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return !S_ISREG(info.st_mode);
#else
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
#endif
}

// OUT.db is replaced by rename(): only an absent name or a regular file may stand there (a FIFO
// would block the SQLite check and become a regular file), and never a file the build reads.
QString checkOutput(const BuildRequest &request)
{
    const QString &out = request.out;
    const QFileInfo outInfo(out);
    if (outInfo.isDir())
        return QStringLiteral("%1: is a directory").arg(out);
    if (!outInfo.absoluteDir().exists())
        return QStringLiteral("%1: no such directory").arg(outInfo.absolutePath());
    for (const QString &written : writtenPaths(out)) {
        if (existsButIsNoRegularFile(written))
            return QStringLiteral("%1: not a regular file (a directory, FIFO, socket or device); build-db replaces only regular files")
                .arg(written);
        for (const auto &input : buildInputs(request)) {
            if (sameFile(written, input.second))
                return QStringLiteral("%1: is the %2 file %3; build-db does not write over its own input")
                    .arg(written, input.first, input.second);
        }
    }
    if (outInfo.exists() && !request.force && !replaceable(out))
        return QStringLiteral("%1: not an SQLite database; not replaced (give --force to replace it)").arg(out);
    return QString();
}

void removeWithSideFiles(const QString &path)
{
    QFile::remove(path);
    for (const char *suffix : SideFileSuffixes)
        QFile::remove(path + QLatin1String(suffix));
}

// The new file must stand alone: a database left in WAL mode (by the schema or an --sql file)
// would keep pages in a -wal file that rename() does not move with it.
bool settleJournal(QSqlDatabase &database, QString *error)
{
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("PRAGMA journal_mode = DELETE")) || !query.next()
        || query.value(0).toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0) {
        *error = QStringLiteral("cannot leave WAL mode: %1").arg(query.lastError().databaseText());
        return false;
    }
    return true;
}

struct BuildCounts {
    int groups = 0;
    int profiles = 0;
};

// Schema, import, described rows and --sql files, all into temporary; a message naming the file on failure.
bool buildInto(const QString &temporary, const BuildRequest &request, const Description &description, const IdPlan &plan,
               BuildCounts *counts, QString *error)
{
    {
        Connection connection(BuildConnection, temporary, false);
        if (!connection.isOpen()) {
            *error = QStringLiteral("%1: cannot create: %2").arg(temporary, connection.errorText());
            return false;
        }
        relaxDurability(connection.database());
        if (!runSqlFile(connection.database(), request.schema, error))
            return false;
    }
    if (!KvProfileDatabase::initDBByXML(temporary, request.groups, request.profiles, error))
        return false;
    Connection connection(BuildConnection, temporary, false);
    if (!connection.isOpen()) {
        *error = QStringLiteral("%1: cannot reopen: %2").arg(temporary, connection.errorText());
        return false;
    }
    relaxDurability(connection.database());
    if (!writeDescribed(connection.database(), description, plan.ids, error)) {
        *error = QStringLiteral("%1: %2").arg(request.sets.isEmpty() ? request.profiles : request.sets, *error);
        return false;
    }
    counts->groups = rowCount(connection.database(), QStringLiteral("profile_group"));
    counts->profiles = rowCount(connection.database(), QStringLiteral("profile_item"));
    for (const QString &file : request.extra) {
        if (!runSqlFile(connection.database(), file, error))
            return false;
    }
    if (!settleJournal(connection.database(), error)) {
        *error = QStringLiteral("%1: %2").arg(temporary, *error);
        return false;
    }
    return true;
}

// Moves the new database over out. SQLite keeps un-checkpointed pages of a WAL-mode database in
// out-wal and the undo of an interrupted write in out-journal, and replays either into whatever
// file has the name out when it is next opened: they go first, then rename() puts the new file in
// place in one step. A process that still has the old database open keeps reading it through its
// open files; the new file is in rollback-journal mode, so that process's closing (which removes
// the -wal and -shm names it thinks are its own) cannot take anything from the new one.
bool replaceDatabase(const QString &temporary, const QString &out, QString *error)
{
    for (const char *suffix : SideFileSuffixes) {
        const QString side = out + QLatin1String(suffix);
        if (QFileInfo(side).isSymLink() || QFileInfo::exists(side)) {
            // A name that cannot be removed leaves the old catalogue to come back over the new file.
            if (!QFile::remove(side)) {
                *error = QStringLiteral("%1: cannot remove the old database's side file; not replaced").arg(side);
                return false;
            }
        }
    }
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(out).constData()) == 0)
        return true;
    if (QFileInfo::exists(out) && !QFile::remove(out)) {
        *error = QStringLiteral("%1: cannot replace the existing file").arg(out);
        return false;
    }
    if (!QFile::rename(temporary, out)) {
        *error = QStringLiteral("%1: cannot move the new database into place").arg(out);
        return false;
    }
    return true;
}

// With --keep-ids-from: the profiles that got new ids and the old ones no longer described.
QString keptIdsReport(const Description &description, const IdPlan &plan, const QHash<QString, int> &previous,
                      const QString &previousPath)
{
    QString report;
    QSet<QString> names;
    for (const DescribedProfile &p : description.profiles)
        names.insert(p.name);
    for (const QString &name : std::as_const(plan.unmatched))
        report += QStringLiteral("new id: %1 is not in %2\n").arg(escaped(name), escaped(previousPath));
    QStringList gone;
    for (auto it = previous.cbegin(); it != previous.cend(); ++it) {
        if (!names.contains(it.key()))
            gone.append(QStringLiteral("\"%1\" (id %2)").arg(it.key()).arg(it.value()));
    }
    std::sort(gone.begin(), gone.end());
    for (const QString &name : std::as_const(gone))
        report += QStringLiteral("dropped: %1 is no longer described; its id stays unused\n").arg(escaped(name));
    return report;
}

} // namespace

int runBuildDb(const QStringList &arguments)
{
    QCommandLineParser parser;
    addBuildOptions(parser);
    int status = Ok;
    if (!parseArguments(parser, QStringLiteral("build-db"), arguments, &status))
        return status;
    QString error;
    const BuildRequest request = buildRequest(parser, &error);
    if (error.isEmpty())
        error = checkInputFiles(request);
    if (!error.isEmpty())
        return fail(error);
    QHash<QString, int> previous;
    const bool keepIds = parser.isSet(QStringLiteral("keep-ids-from"));
    if (keepIds) {
        previous = profileIdsByName(request.keepIdsFrom, &error);
        if (!error.isEmpty())
            return fail(error);
    }
    error = checkOutput(request);
    if (!error.isEmpty())
        return fail(error);

    const Description description = lintDescriptions(request.groups, request.profiles, request.sets);
    if (printFindings(description, request.strict) > 0)
        return fail(QStringLiteral("build-db: %1 error(s), %2 warning(s) in the description files%3; nothing written")
                        .arg(description.count(Finding::Error))
                        .arg(description.count(Finding::Warning))
                        .arg(request.strict && description.count(Finding::Warning) > 0 ? QStringLiteral(" (--strict)") : QString()));
    const IdPlan plan = planIds(description.profiles, previous, keepIds);

    // Build beside the target and move it into place at the end, so a failed
    // build never leaves a half-filled database under the output name.
    const QString temporary = request.out + QStringLiteral(".building");
    removeWithSideFiles(temporary);
    BuildCounts counts;
    if (!buildInto(temporary, request, description, plan, &counts, &error) || !replaceDatabase(temporary, request.out, &error)) {
        removeWithSideFiles(temporary);
        return fail(error);
    }
    QString report = QStringLiteral("%1: %2 groups, %3 profiles\n").arg(escaped(request.out)).arg(counts.groups).arg(counts.profiles);
    if (keepIds)
        report += keptIdsReport(description, plan, previous, request.keepIdsFrom);
    print(report);
    return Ok;
}

} // namespace KvTool
