#include "kvprofiledatabase.h"

#include "kvprofile.h"
#include "kvprofileallgroup.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilemodel_p.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileicons_p.h"
#include "kvprofileusergroup.h"
#include "kvprofilefield_p.h"
#include "kvsqlitefile_p.h"

#include <QAtomicInteger>
#include <QPair>
#include <QPointer>
#include <QFileInfo>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#ifdef KVPROFILE_SQLITE_HANDLE
#include <sqlite3.h>
#endif

#include <memory>
#include <utility>
#include <vector>

namespace {

// 0 or any value with bit 0 set admits a row on this platform.
bool osAdmits(int restraint)
{
    return restraint == 0 || (restraint & 1) != 0;
}

// A database id as text the code formatted itself, or a null string when the
// stored value is not an integer.
QString formattedId(const QVariant &value)
{
    bool ok = false;
    const int id = value.toString().trimmed().toInt(&ok, 10);
    return ok ? QString::number(id) : QString();
}

} // namespace

KvProfileDatabase::KvProfileDatabase() = default;

KvProfileDatabase::~KvProfileDatabase()
{
    closeDatabase();
}

namespace {

// SQLite's primary result codes as Qt's driver reports them in nativeErrorCode().
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteInterrupt = 9;
constexpr int SqliteNotADatabase = 26;

int sqliteCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? (code & 0xff) : -1;
}

QString tooMany(const QString &what, int bound)
{
    return QStringLiteral("more %1 than a catalogue can hold (%2)").arg(what).arg(bound);
}

const QStringList &catalogueTables()
{
    static const QStringList tables{QStringLiteral("profile_set_group_inclusive"), QStringLiteral("profile_group"),
                                    QStringLiteral("profile_group_group"),         QStringLiteral("profile_group_item"),
                                    QStringLiteral("profile_set_item_exclusive"),  QStringLiteral("profile_item")};
    return tables;
}

// A name no connection of the process holds: the host's own connections
// (whatever their names) are never replaced or closed by a load.
QString uniqueConnectionName()
{
    static QAtomicInteger<quint64> serial;
    QString name;
    do {
        name = QStringLiteral("kvprofile-catalogue-%1").arg(++serial);
    } while (QSqlDatabase::contains(name));
    return name;
}

} // namespace

bool KvProfileDatabase::fail(const QString &message)
{
    m_reason = message;
    m_error = QStringLiteral("%1: %2").arg(m_path, message);
    return false;
}

bool KvProfileDatabase::failedQuery(const QSqlQuery &query)
{
    const QSqlError error = query.lastError();
    return failWithCode(sqliteCode(error), error.databaseText().isEmpty() ? error.text() : error.databaseText());
}

bool KvProfileDatabase::failWithCode(int code, const QString &text)
{
    switch (code & 0xff) {
    case SqliteBusy:
    case SqliteLocked:
        return fail(QStringLiteral("locked by another process (gave up after %1 ms)").arg(BusyTimeoutMs));
    case SqliteInterrupt:
        return fail(QStringLiteral("a query was stopped: it does more work than any catalogue needs"));
    default:
        break;
    }
    return fail(QStringLiteral("a query failed: %1").arg(text));
}

bool KvProfileDatabase::hasAnyTable(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted.append(QLatin1Char('\'') + name.toLower() + QLatin1Char('\''));
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select 1 from sqlite_master where type in ('table', 'view') and lower(name) in (%1) limit 1")
                        .arg(quoted.join(QStringLiteral(", ")))))
        return false;
    return query.next();
}

bool KvProfileDatabase::openConnection(const QString &path, bool readOnly)
{
    closeDatabase();
    m_path = path;
    m_error.clear();
    m_reason.clear();
    const QFileInfo info(path);
    if (readOnly && !info.exists())
        return fail(QStringLiteral("no such file"));
    if (info.isDir())
        return fail(QStringLiteral("a directory, not an SQLite database"));
    m_connectionName = uniqueConnectionName();
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    // A writer holding the file locked makes every read wait this long, on the GUI thread.
    const QString busy = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs);
    if (readOnly) {
        KvSqliteFile::prepareReadOnly(m_database, path, busy);
    } else {
        m_database.setDatabaseName(path);
        m_database.setConnectOptions(busy);
    }
    if (!m_database.open()) {
        const QString text = m_database.lastError().text();
        closeDatabase();
        return fail(QStringLiteral("cannot be opened: %1").arg(text));
    }
    // SQLite opens any file lazily; only the first read tells a database from other data.
    bool isDatabase = false;
    {
        QSqlQuery probe(m_database);
        probe.setForwardOnly(true);
        isDatabase = probe.exec(QStringLiteral("select count(*) from sqlite_master"));
        if (!isDatabase) {
            // The side files tell an installed catalogue that cannot be read from a broken one.
            const QString sideFiles = readOnly ? KvSqliteFile::readOnlyFailure(path, sqliteCode(probe.lastError())) : QString();
            if (!sideFiles.isEmpty())
                fail(sideFiles);
            else if (sqliteCode(probe.lastError()) == SqliteNotADatabase)
                fail(QStringLiteral("not an SQLite database"));
            else
                failedQuery(probe);
        }
    }
    if (!isDatabase)
        closeDatabase();
    return isDatabase;
}

bool KvProfileDatabase::openDatabase(const QString &path)
{
    return openConnection(path, true);
}

bool KvProfileDatabase::openDatabaseForWriting(const QString &path)
{
    return openConnection(path, false);
}

void KvProfileDatabase::closeDatabase()
{
    if (m_database.isValid())
        m_database.close();
    // Our handle goes first: removeDatabase() warns about every live copy.
    m_database = QSqlDatabase();
    if (!m_connectionName.isEmpty())
        QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
}

// Rows of one load, held until every query has succeeded; the nodes are made
// without a QObject parent and handed to the model only then.
struct KvProfileDatabase::CatalogueRows {
    explicit CatalogueRows(const QString &iconDirectory)
        : icons(iconDirectory)
    {
    }

    struct Link {
        int parent;
        int child;
        int sequence;
    };
    QList<KvProfileGroup *> groups;      // creation order
    QSet<int> visibleIds;
    QHash<int, KvProfileGroup *> groupById; // first group of each id
    QList<Link> hierarchy;
    QList<Link> memberships;             // (group, profile, sequence), exclusions dropped
    QList<KvProfileItem *> profiles;     // row order
    bool attached = false;
    KvProfileIcons icons; // one load of each picture for groups and profiles together

    ~CatalogueRows()
    {
        if (!attached) {
            qDeleteAll(groups);
            qDeleteAll(profiles);
        }
    }
};

bool KvProfileDatabase::readCatalogue(const QString &path, int profileSet, const QString &iconDirectory,
                                      KvProfileModel *model)
{
    m_includedGroupIds.clear();
    m_exclusions.clear();
    m_iconDirectory = iconDirectory;
    m_rows.reset(new CatalogueRows(iconDirectory));
    m_model = model;
    m_profileSet = profileSet;
    m_setRowCount = 0;
    if (!model) {
        m_path = path;
        fail(QStringLiteral("no model to load into"));
    }
    if (!model || !openDatabase(path)) {
        closeDatabase();
        m_rows.reset();
        return false;
    }
    limitQueryWork();
    bool read = false;
    if (!hasAnyTable(catalogueTables()))
        fail(QStringLiteral("holds no profile catalogue tables"));
    else
        read = loadGroups() && loadItems();
    // Sets exist only through their inclusion rows: none means the host asked for a set
    // the database does not hold, which an empty catalogue would hide.
    if (read && m_setRowCount == 0)
        read = fail(QStringLiteral("has no profile set %1").arg(profileSet));
    closeDatabase();
    if (!read) {
        m_rows.reset();
        m_exclusions.clear();
    } else {
        m_error.clear();
        m_reason.clear();
    }
    return read;
}

bool KvProfileDatabase::loadCatalogue(const QString &path, int profileSet, const QString &iconDirectory,
                                      KvProfileModel *model)
{
    if (!readCatalogue(path, profileSet, iconDirectory, model))
        return false;
    KvProfileModel::Internal(model).beginResetModel();
    KvProfileModel::Internal(model).clearCatalogue();
    createNodes();
    m_rows.reset();
    KvProfileModel::Internal(model).endResetModel();
    return true;
}

namespace {

// Work allowance of one load's queries, in calls of the progress handler, one
// per ProgressInterval SQLite virtual machine steps. A load of 65,535 profiles
// in a hundred groups takes about 4,100 calls and a chain of 65,535 groups
// about 3,700; only a query that never ends (an endlessly recursive view, say)
// comes near the allowance, and is stopped within a second or two.
constexpr int ProgressInterval = 1000;
constexpr qint64 WorkAllowance = 250000;

// Hierarchy or membership rows a catalogue can use: every group's children and
// profiles together; past this the rows can only come from a runaway view.
constexpr int MaxLinkRows = 1 << 22;

#ifdef KVPROFILE_SQLITE_HANDLE
int stopWhenSpent(void *context)
{
    qint64 *left = static_cast<qint64 *>(context);
    return --*left < 0 ? 1 : 0;
}

sqlite3 *sqliteHandle(const QSqlDatabase &database)
{
    if (!database.driver())
        return nullptr;
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

// A column as QSqlQuery::value(column).toInt() reads it: integers as stored,
// reals rounded, texts only when they are whole numbers, anything else 0.
int columnInt(sqlite3_stmt *statement, int column)
{
    if (column < 0)
        return 0;
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return int(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return int(qRound64(sqlite3_column_double(statement, column)));
    case SQLITE_NULL:
        return 0;
    default: {
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        return text ? int(QByteArray(text).toLongLong()) : 0;
    }
    }
}

// A column as text; SQL NULL gives a null string, as QVariant::toString() does.
QString columnText(sqlite3_stmt *statement, int column)
{
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return QString();
    const void *text = sqlite3_column_text16(statement, column);
    const int bytes = sqlite3_column_bytes16(statement, column);
    return text ? QString(static_cast<const QChar *>(text), bytes / int(sizeof(QChar))) : QString();
}
#endif

// One catalogue query, forward only; false when it cannot run.
bool runQuery(QSqlQuery &query, const QString &text)
{
    query.setForwardOnly(true);
    return query.exec(text);
}

// The end of a row loop: the query stopped because its rows ran out, not on an error.
bool finishedCleanly(const QSqlQuery &query)
{
    return !query.lastError().isValid();
}

} // namespace

bool KvProfileDatabase::queryWorkIsCapped()
{
#ifdef KVPROFILE_SQLITE_HANDLE
    return true;
#else
    return false;
#endif
}

void KvProfileDatabase::limitQueryWork()
{
    m_workLeft = WorkAllowance;
#ifdef KVPROFILE_SQLITE_HANDLE
    if (sqlite3 *handle = sqliteHandle(m_database))
        sqlite3_progress_handler(handle, ProgressInterval, &stopWhenSpent, &m_workLeft);
#endif
}

bool KvProfileDatabase::loadGroups()
{
    if (!m_rows)
        m_rows.reset(new CatalogueRows(m_iconDirectory));
    CatalogueRows &rows = *m_rows;
    KvProfileIcons &icons = rows.icons;
    QSet<int> included;
    {
        QSqlQuery query(m_database);
        if (!runQuery(query, QStringLiteral("select group_id, visible from profile_set_group_inclusive where set_id=%1 order by sequence")
                                 .arg(m_profileSet)))
            return failedQuery(query);
        while (query.next()) {
            ++m_setRowCount;
            const QString id = formattedId(query.value(0));
            if (id.isNull())
                continue;
            const int number = id.toInt();
            // Two rows for one group (texts that trim to the same number): the first one counts.
            if (included.contains(number))
                continue;
            if (included.size() >= MaxGroups)
                return fail(tooMany(QStringLiteral("groups"), MaxGroups));
            included.insert(number);
            m_includedGroupIds.append(id);
            if (query.value(1).toInt() != 0)
                rows.visibleIds.insert(number);
        }
        if (!finishedCleanly(query))
            return failedQuery(query);
    }
    if (m_includedGroupIds.isEmpty())
        return true;
    const QString ids = m_includedGroupIds.join(QStringLiteral(", "));

    // All group rows in one query, then created in inclusion order (an id's rows in database order).
    QHash<int, QList<KvProfileGroup *>> groupsOfId;
    {
        QSqlQuery query(m_database);
        if (!runQuery(query, QStringLiteral("select id, name, description, icon, os_restraint, flags from profile_group where id in (%1)")
                                 .arg(ids)))
            return failedQuery(query);
        int created = 0;
        while (query.next()) {
            if (!osAdmits(query.value(4).toInt()))
                continue;
            if (++created > MaxGroups) {
                for (const auto &list : std::as_const(groupsOfId))
                    qDeleteAll(list);
                return fail(tooMany(QStringLiteral("groups"), MaxGroups));
            }
            const int id = query.value(0).toInt();
            const QString name = query.value(1).toString();
            KvProfileGroup *group = nullptr;
            if (name == QLatin1String("All Profiles"))
                group = new KvProfileAllGroup(id, name, nullptr);
            else if (name == QLatin1String("Recent Used"))
                group = new KvProfileRecentGroup(id, name, nullptr);
            else if (name == QLatin1String("User Defined"))
                group = new KvProfileUserGroup(id, name, nullptr);
            else
                group = new KvProfileGroup(id, name, nullptr);
            groupsOfId[id].append(group);
            group->setIconImage(icons.image(query.value(3).toString()));
            group->setNativeDescription(query.value(2).toString());
            group->setFlags(query.value(5).toInt());
            group->setModel(m_model);
        }
        if (!finishedCleanly(query)) {
            for (const auto &list : std::as_const(groupsOfId))
                qDeleteAll(list);
            return failedQuery(query);
        }
    }
    for (const QString &id : std::as_const(m_includedGroupIds)) {
        const QList<KvProfileGroup *> list = groupsOfId.take(id.toInt());
        for (KvProfileGroup *group : list) {
            rows.groups.append(group);
            if (!rows.groupById.contains(group->groupID()))
                rows.groupById.insert(group->groupID(), group);
        }
    }

    // Filtered by parent only: the child test is a hash lookup here, since an
    // "in" list on both columns makes SQLite probe every pair.
    QSqlQuery query(m_database);
    if (!runQuery(query, QStringLiteral("select parent_id, child_id, sequence from profile_group_group where parent_id in (%1) order by sequence")
                             .arg(ids)))
        return failedQuery(query);
    while (query.next()) {
        const int child = query.value(1).toInt();
        if (!included.contains(child))
            continue;
        if (rows.hierarchy.size() >= MaxLinkRows)
            return fail(tooMany(QStringLiteral("hierarchy rows"), MaxLinkRows));
        rows.hierarchy.append({query.value(0).toInt(), child, query.value(2).toInt()});
    }
    return finishedCleanly(query) || failedQuery(query);
}

bool KvProfileDatabase::loadItems()
{
    if (!m_rows)
        m_rows.reset(new CatalogueRows(m_iconDirectory));
    CatalogueRows &rows = *m_rows;
    if (m_includedGroupIds.isEmpty())
        return true;
    const QString ids = m_includedGroupIds.join(QStringLiteral(", "));
    QList<CatalogueRows::Link> memberships;
    {
        QSqlQuery query(m_database);
        if (!runQuery(query, QStringLiteral("select group_id, item_id, sequence from profile_group_item where group_id in (%1) order by sequence")
                                 .arg(ids)))
            return failedQuery(query);
        while (query.next()) {
            if (memberships.size() >= MaxLinkRows)
                return fail(tooMany(QStringLiteral("membership rows"), MaxLinkRows));
            memberships.append({query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt()});
        }
        if (!finishedCleanly(query))
            return failedQuery(query);
    }
    // One query for the whole set: it serves the membership filter here and the
    // top-level groups' descendant lists later.
    QSet<quint64> excluded;
    {
        QSqlQuery query(m_database);
        if (!runQuery(query, QStringLiteral("select group_id, item_id from profile_set_item_exclusive where set_id=%1").arg(m_profileSet)))
            return failedQuery(query);
        int count = 0;
        while (query.next()) {
            if (++count > MaxLinkRows)
                return fail(tooMany(QStringLiteral("exclusion rows"), MaxLinkRows));
            const int group = query.value(0).toInt();
            const int item = query.value(1).toInt();
            excluded.insert((quint64(quint32(group)) << 32) | quint32(item));
            m_exclusions[group].append(item);
        }
        if (!finishedCleanly(query))
            return failedQuery(query);
    }

    QStringList profileIds;
    QSet<int> seen;
    // Sized once for the most profiles the memberships can name: grown row by
    // row, the tables would rehash every entry again at each doubling.
    profileIds.reserve(memberships.size());
    seen.reserve(memberships.size());
    rows.memberships.reserve(memberships.size());
    for (const CatalogueRows::Link &membership : std::as_const(memberships)) {
        if (!excluded.isEmpty() && excluded.contains((quint64(quint32(membership.parent)) << 32) | quint32(membership.child)))
            continue;
        rows.memberships.append(membership);
        if (seen.contains(membership.child))
            continue;
        seen.insert(membership.child);
        profileIds.append(QString::number(membership.child));
    }
    if (profileIds.isEmpty())
        return true;

    KvProfileIcons &icons = rows.icons;
    const QString sql = QStringLiteral("select id, name, description, icon, icon_large, format_ext, format_name, audio_format, "
                                       "video_codec_name, width, height, keep_ori_frame_rate, frame_rate, video_bitrate, "
                                       "audio_codec_name, sample_rate, channel, audio_bitrate, extra_param, video_codecs, "
                                       "resolutions, frame_rates, video_bitrates, audio_codecs, sample_rates, channels, "
                                       "audio_bitrates, os_restraint, \"3d_output\", \"3d_depth\", \"3d_switch_LR\", flags "
                                       "from profile_item where id in (%1)")
                            .arg(profileIds.join(QStringLiteral(", ")));
    rows.profiles.reserve(profileIds.size());
    auto addProfile = [&](KvProfileItem *profile) {
        profile->setIconImage(icons.image(profile->icon));
        profile->setIconLargeImage(icons.image(profile->icon_large));
        profile->setModel(m_model);
    };

#ifdef KVPROFILE_SQLITE_HANDLE
    // The profile rows are most of a load's work; read straight from SQLite
    // they cost no QVariant per column.
    if (sqlite3 *handle = sqliteHandle(m_database)) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare16_v2(handle, sql.utf16(), int(sql.size() * sizeof(QChar)), &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return failWithCode(sqlite3_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)));
        }
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> finalize(statement, &sqlite3_finalize);
        std::vector<std::pair<const KvProfileField *, int>> fields;
        int idColumn = -1;
        int restraintColumn = -1;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const QLatin1String name(sqlite3_column_name(statement, i));
            if (name == QLatin1String("id"))
                idColumn = i;
            else if (name == QLatin1String("os_restraint"))
                restraintColumn = i;
            else if (const KvProfileField *field = KvProfileField::byColumn(name))
                fields.emplace_back(field, i);
        }
        int status = SQLITE_OK;
        while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
            if (!osAdmits(columnInt(statement, restraintColumn)))
                continue;
            if (rows.profiles.size() >= MaxProfiles)
                return fail(tooMany(QStringLiteral("profiles"), MaxProfiles));
            auto *profile = new KvProfileItem(nullptr);
            rows.profiles.append(profile);
            profile->setProfileID(columnInt(statement, idColumn));
            for (const auto &field : fields) {
                if (field.first->kind == KvProfileField::Text) {
                    QString text = columnText(statement, field.second);
                    field.first->setText(*profile, field.first->has(KvProfileField::TrimmedFromDatabase) ? std::move(text).trimmed() : text);
                } else {
                    field.first->setInteger(*profile, columnInt(statement, field.second));
                }
            }
            addProfile(profile);
        }
        return status == SQLITE_DONE || failWithCode(status, QString::fromUtf8(sqlite3_errmsg(handle)));
    }
#endif

    QSqlQuery query(m_database);
    if (!runQuery(query, sql))
        return failedQuery(query);
    // Column positions once per query, not per row.
    const QSqlRecord record = query.record();
    const KvProfileFieldColumns columns([&record](QLatin1String column) { return record.indexOf(column); });
    while (query.next()) {
        if (!osAdmits(query.value(27).toInt()))
            continue;
        if (rows.profiles.size() >= MaxProfiles)
            return fail(tooMany(QStringLiteral("profiles"), MaxProfiles));
        auto *profile = new KvProfileItem(nullptr);
        rows.profiles.append(profile);
        profile->setProfileID(query.value(0).toInt());
        columns.fill(*profile, [&query](int index) { return query.value(index); });
        addProfile(profile);
    }
    return finishedCleanly(query) || failedQuery(query);
}

void KvProfileDatabase::createNodes()
{
    CatalogueRows &rows = *m_rows;
    KvProfileGroup *root = m_model->rootGroup();
    for (KvProfileGroup *group : std::as_const(rows.groups)) {
        group->setParent(m_model);
        m_model->appendCachedGroup(group);
        if (rows.visibleIds.contains(group->groupID()))
            root->appendGroup(group, 0);
    }
    KvProfileModel::Internal(m_model).reserveCachedItems(int(rows.profiles.size()));
    for (KvProfileItem *profile : std::as_const(rows.profiles)) {
        profile->setParent(m_model);
        m_model->appendCachedItem(profile);
    }
    rows.attached = true;
    for (const CatalogueRows::Link &link : std::as_const(rows.hierarchy)) {
        KvProfileGroup *parent = rows.groupById.value(link.parent);
        KvProfileGroup *child = rows.groupById.value(link.child);
        if (parent && child)
            parent->appendGroup(child, link.sequence);
    }
    for (const CatalogueRows::Link &membership : std::as_const(rows.memberships)) {
        KvProfileGroup *group = rows.groupById.value(membership.parent);
        // The model's id table, filled just above, names the first profile of each id.
        KvProfileItem *profile = m_model->profileByID(membership.child);
        if (group && profile)
            group->appendItem(profile, membership.sequence);
    }
}

bool KvProfileDatabase::loadProfileFromDB(KvProfileModel *model, const QString &databasePath, int profileSet,
                                          const QString &iconDirectory, const QString &userProfilePath,
                                          const QString &recentProfilePath, QString *error)
{
    if (!model) {
        if (error)
            *error = QStringLiteral("%1: no model to load into").arg(databasePath);
        return false;
    }
    const KvProfileIcons icons(iconDirectory);
    model->setMoreIcon(icons.regularFilePath(QLatin1String(KvProfileCatalogue::MoreIconFile)));
    model->setCUDAIcon(icons.regularFilePath(QLatin1String(KvProfileCatalogue::CudaBadgeFile)));
    model->setATIIcon(icons.regularFilePath(QLatin1String(KvProfileCatalogue::AtiBadgeFile)));

    // Everything is read before anything is added: a failed query leaves the catalogue as it was.
    KvProfileDatabase database;
    if (!database.readCatalogue(databasePath, profileSet, iconDirectory, model)) {
        if (error)
            *error = database.errorText();
        return false;
    }
    if (error)
        error->clear();

    // Views attached before the load learn of the whole catalogue at once; a
    // catalogue loaded before is replaced within the same reset.
    KvProfileModel::Internal(model).beginResetModel();
    KvProfileModel::Internal(model).clearCatalogue();
    database.createNodes();
    database.m_rows.reset();
    KvProfileModel::Internal(model).reloadZoomStore();

    // Unusable files are told to the host once the model is consistent again.
    QList<QPair<QString, QString>> unusable;
    QString problem;
    if (KvProfileUserGroup *userGroup = model->groupUserDefined()) {
        KvProfile().loadUserProfileFile(userGroup, userProfilePath, iconDirectory, &problem);
        if (!problem.isEmpty())
            unusable.append(qMakePair(userProfilePath, problem));
    }
    if (KvProfileRecentGroup *recentGroup = model->groupRecentUsed()) {
        KvProfile().loadRecentUsedFile(recentGroup, recentProfilePath, &problem);
        if (!problem.isEmpty())
            unusable.append(qMakePair(recentProfilePath, problem));
    }

    KvProfileGroup *root = model->rootGroup();
    for (int i = 0; i < root->groupCount(); ++i) {
        KvProfileGroup *group = root->groupByIndex(i);
        if (!group)
            continue;
        group->buildDescendantItemList();
        // The set's exclusions were read with the memberships; no second connection.
        group->removeDescendantItemsById(database.loadedExclusions(group->groupID()));
    }
    KvProfileModel::Internal(model).endResetModel();
    const QPointer<KvProfileModel> alive(model);
    for (const auto &file : std::as_const(unusable)) {
        if (!alive)
            break;
        KvProfileModel::Internal(model).noteUnusableFile(file.first, file.second);
    }
    return true;
}

QList<int> KvProfileDatabase::excludedItems(const QString &databasePath, int profileSet, int groupID)
{
    QList<int> ids;
    KvProfileDatabase database;
    // As documented for exclusions: an unopened connection simply yields no rows.
    if (database.openDatabase(databasePath)) {
        database.limitQueryWork();
        QSqlQuery query(database.m_database);
        if (runQuery(query, QStringLiteral("select item_id from profile_set_item_exclusive where set_id=%1 and group_id=%2")
                                .arg(profileSet)
                                .arg(groupID))) {
            while (query.next() && ids.size() < MaxLinkRows)
                ids.append(query.value(0).toInt());
            if (!finishedCleanly(query))
                ids.clear();
        }
    }
    database.closeDatabase();
    return ids;
}
