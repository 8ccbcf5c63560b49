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
#include "kvsqlvalue_p.h"

#include <QAtomicInteger>
#include <QPair>
#include <QPointer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#ifdef KVPROFILE_SQLITE_HANDLE
#include <sqlite3.h>
#endif

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(lcCatalogueRows, "kvprofile.catalogue.rows")

namespace {

// 0 or any value with bit 0 set admits a row on this platform.
bool osAdmits(int restraint)
{
    return restraint == 0 || (restraint & 1) != 0;
}

// An integer column: what is no number in the range of int reads as 0.
int intValue(const QVariant &value)
{
    int number = 0;
    KvSqlValue::toInt(value, &number);
    return number;
}

quint64 linkKey(int group, int item)
{
    return (quint64(quint32(group)) << 32) | quint32(item);
}

// Why an id cell cannot name a node of the model, or an empty text when it can.
QString idProblem(KvSqlValue::Reading reading, int id, int maximum, const QString &column)
{
    if (reading == KvSqlValue::Null)
        return QStringLiteral("%1 is NULL").arg(column);
    if (reading == KvSqlValue::NotANumber)
        return QStringLiteral("%1 is not an integer").arg(column);
    if (reading == KvSqlValue::OutOfRange || id < 0 || id > maximum)
        return QStringLiteral("%1 is outside 0..%2, the ids the catalogue's model can index").arg(column).arg(maximum);
    return QString();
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
constexpr int SqliteTooBig = 18;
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
    case SqliteTooBig:
        return fail(QStringLiteral("a value or row holds more than %1 bytes, far more than any catalogue needs")
                        .arg(KvSqlValue::MaxSqliteBytes));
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
    QSet<int> profileIds;                // ids taken: a repeat is left out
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
    m_dropped.clear();
    m_droppedCount = 0;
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
        // Never silently: the host's log tells what `kvprofile check` tells row by row.
        for (const QString &reason : std::as_const(m_dropped))
            qCWarning(lcCatalogueRows, "%s: %s", qPrintable(path), qPrintable(reason));
        if (m_droppedCount > m_dropped.size())
            qCWarning(lcCatalogueRows, "%s: %d more rows left out", qPrintable(path), m_droppedCount - int(m_dropped.size()));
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

// An integer column as KvSqlValue reads a QVariant: integers in the range of int,
// reals rounded, whole-number texts, anything else 0.
KvSqlValue::Reading columnReading(sqlite3_stmt *statement, int column, int *out)
{
    *out = 0;
    if (column < 0)
        return KvSqlValue::Null;
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return KvSqlValue::fromInt64(sqlite3_column_int64(statement, column), out);
    case SQLITE_FLOAT:
        return KvSqlValue::fromDouble(sqlite3_column_double(statement, column), out);
    case SQLITE_NULL:
        return KvSqlValue::Null;
    default: {
        // Measured first: the bytes of a long value are never made for a number.
        if (sqlite3_column_bytes(statement, column) > 64)
            return KvSqlValue::NotANumber;
        const char *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        return text ? KvSqlValue::toInt(QString::fromUtf8(text), out) : KvSqlValue::NotANumber;
    }
    }
}

// An id cell for a row's label: long values are not made for it.
QString idLabel(sqlite3_stmt *statement, int column)
{
    if (column >= 0 && sqlite3_column_bytes(statement, column) > 64)
        return QStringLiteral("(a value of %1 bytes)").arg(sqlite3_column_bytes(statement, column));
    const char *text = column < 0 ? nullptr : reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text) : QStringLiteral("NULL");
}

int columnInt(sqlite3_stmt *statement, int column)
{
    int number = 0;
    columnReading(statement, column, &number);
    return number;
}

// The first column whose value holds more than KvSqlValue::MaxBytes, or -1.
// sqlite3_column_bytes() sizes a blob without making it.
int oversizedColumn(sqlite3_stmt *statement)
{
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const int type = sqlite3_column_type(statement, i);
        if ((type == SQLITE_TEXT || type == SQLITE_BLOB) && sqlite3_column_bytes(statement, i) > KvSqlValue::MaxBytes)
            return i;
    }
    return -1;
}

// A column as text; SQL NULL gives a null string, as QVariant::toString() does.
QString columnText(sqlite3_stmt *statement, int column)
{
    if (column < 0 || sqlite3_column_type(statement, column) == SQLITE_NULL)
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
    if (sqlite3 *handle = sqliteHandle(m_database)) {
        sqlite3_progress_handler(handle, ProgressInterval, &stopWhenSpent, &m_workLeft);
        sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, KvSqlValue::MaxSqliteBytes);
    }
#endif
}

void KvProfileDatabase::noteDropped(const QString &row, const QString &why)
{
    ++m_droppedCount;
    // The first ones tell what is wrong; a view can make millions.
    if (m_dropped.size() < MaxDroppedReasons)
        m_dropped.append(QStringLiteral("%1: %2; the row is left out").arg(row, why));
}

bool KvProfileDatabase::boundedRow(const QSqlQuery &query, int columnCount, const QString &row)
{
    const QStringList cut = KvSqlValue::oversizedColumns(query.value(columnCount));
    if (cut.isEmpty())
        return true;
    noteDropped(row, KvSqlValue::oversizedText(cut.join(QStringLiteral(", "))));
    return false;
}

int KvProfileDatabase::rowId(const QVariant &value, int maximum, const QString &column, const QString &row)
{
    int id = 0;
    const KvSqlValue::Reading reading = KvSqlValue::toInt(value, &id);
    const QString problem = idProblem(reading, id, maximum, column);
    if (problem.isEmpty())
        return id;
    noteDropped(row, problem);
    return -1;
}

#ifdef KVPROFILE_SQLITE_HANDLE
// The row's label is made only for a row left out: this runs for every profile.
bool KvProfileDatabase::boundedRow(sqlite3_stmt *statement, int idColumn)
{
    const int column = oversizedColumn(statement);
    if (column < 0)
        return true;
    noteDropped(QStringLiteral("profile_item id=%1").arg(idLabel(statement, idColumn)),
                KvSqlValue::oversizedText(QString::fromUtf8(sqlite3_column_name(statement, column))));
    return false;
}

int KvProfileDatabase::rowId(sqlite3_stmt *statement, int idColumn)
{
    int id = 0;
    const KvSqlValue::Reading reading = columnReading(statement, idColumn, &id);
    const QString problem = idProblem(reading, id, MaxProfiles - 1, QStringLiteral("id"));
    if (problem.isEmpty())
        return id;
    noteDropped(QStringLiteral("profile_item id=%1").arg(idLabel(statement, idColumn)), problem);
    return -1;
}
#endif

bool KvProfileDatabase::readInclusions(QSet<int> &included)
{
    CatalogueRows &rows = *m_rows;
    QSqlQuery query(m_database);
    if (!runQuery(query, QStringLiteral("select %1 from profile_set_group_inclusive where set_id=%2 order by sequence")
                             .arg(KvSqlValue::boundedColumns({QStringLiteral("group_id"), QStringLiteral("visible")}))
                             .arg(m_profileSet)))
        return failedQuery(query);
    while (query.next()) {
        ++m_setRowCount;
        const QString row = QStringLiteral("profile_set_group_inclusive (set_id=%1, group_id=%2)")
                                .arg(m_profileSet)
                                .arg(query.value(0).toString().left(40));
        if (!boundedRow(query, 2, row))
            continue;
        const int number = rowId(query.value(0), MaxGroups - 1, QStringLiteral("group_id"), row);
        if (number < 0)
            continue;
        // Two rows for one group (texts that trim to the same number): the first one counts.
        if (included.contains(number))
            continue;
        if (included.size() >= MaxGroups)
            return fail(tooMany(QStringLiteral("groups"), MaxGroups));
        included.insert(number);
        // Only ids formatted here go into the later statements.
        m_includedGroupIds.append(QString::number(number));
        if (intValue(query.value(1)) != 0)
            rows.visibleIds.insert(number);
    }
    return finishedCleanly(query) || failedQuery(query);
}

bool KvProfileDatabase::readGroupRows(const QString &ids, QHash<int, KvProfileGroup *> &groupOfId)
{
    KvProfileIcons &icons = m_rows->icons;
    QSqlQuery query(m_database);
    const QStringList columns{QStringLiteral("id"),   QStringLiteral("name"),         QStringLiteral("description"),
                              QStringLiteral("icon"), QStringLiteral("os_restraint"), QStringLiteral("flags")};
    if (!runQuery(query, QStringLiteral("select %1 from profile_group where id in (%2)").arg(KvSqlValue::boundedColumns(columns), ids)))
        return failedQuery(query);
    while (query.next()) {
        const QString row = QStringLiteral("profile_group id=%1").arg(query.value(0).toString().left(40));
        if (!osAdmits(intValue(query.value(4))) || !boundedRow(query, int(columns.size()), row))
            continue;
        const int id = rowId(query.value(0), MaxGroups - 1, QStringLiteral("id"), row);
        if (id < 0)
            continue;
        // Without a primary key (a view) an id can come twice: the model finds a group by its
        // id, so a second one would show the first one's rows.
        if (groupOfId.contains(id)) {
            noteDropped(row, QStringLiteral("repeats the id of an earlier group"));
            continue;
        }
        if (groupOfId.size() >= MaxGroups)
            return fail(tooMany(QStringLiteral("groups"), MaxGroups));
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
        groupOfId.insert(id, group);
        group->setIconImage(icons.image(query.value(3).toString()));
        group->setNativeDescription(query.value(2).toString());
        group->setFlags(intValue(query.value(5)));
        group->setModel(m_model);
    }
    return finishedCleanly(query) || failedQuery(query);
}

bool KvProfileDatabase::readHierarchy(const QString &ids, const QSet<int> &included)
{
    CatalogueRows &rows = *m_rows;
    // Filtered by parent only: the child test is a hash lookup here, since an
    // "in" list on both columns makes SQLite probe every pair.
    QSqlQuery query(m_database);
    const QString columns = KvSqlValue::boundedColumns({QStringLiteral("parent_id"), QStringLiteral("child_id"), QStringLiteral("sequence")});
    if (!runQuery(query, QStringLiteral("select %1 from profile_group_group where parent_id in (%2) order by sequence").arg(columns, ids)))
        return failedQuery(query);
    while (query.next()) {
        // Rows whose ids are not those of included groups link nothing.
        int parent = 0;
        int child = 0;
        if (KvSqlValue::toInt(query.value(0), &parent) != KvSqlValue::Read
            || KvSqlValue::toInt(query.value(1), &child) != KvSqlValue::Read || !included.contains(child))
            continue;
        if (rows.hierarchy.size() >= MaxLinkRows)
            return fail(tooMany(QStringLiteral("hierarchy rows"), MaxLinkRows));
        rows.hierarchy.append({parent, child, intValue(query.value(2))});
    }
    return finishedCleanly(query) || failedQuery(query);
}

bool KvProfileDatabase::loadGroups()
{
    if (!m_rows)
        m_rows.reset(new CatalogueRows(m_iconDirectory));
    CatalogueRows &rows = *m_rows;
    QSet<int> included;
    if (!readInclusions(included))
        return false;
    if (m_includedGroupIds.isEmpty())
        return true;
    const QString ids = m_includedGroupIds.join(QStringLiteral(", "));

    // All group rows in one query, then kept in inclusion order.
    QHash<int, KvProfileGroup *> groupOfId;
    if (!readGroupRows(ids, groupOfId)) {
        qDeleteAll(groupOfId);
        return false;
    }
    for (const QString &id : std::as_const(m_includedGroupIds)) {
        if (KvProfileGroup *group = groupOfId.take(id.toInt())) {
            rows.groups.append(group);
            rows.groupById.insert(group->groupID(), group);
        }
    }
    // A view may answer with groups it was not asked for.
    qDeleteAll(groupOfId);
    return readHierarchy(ids, included);
}

bool KvProfileDatabase::readMemberships(const QString &ids)
{
    QList<CatalogueRows::Link> &memberships = m_rows->memberships;
    QSqlQuery query(m_database);
    const QString columns = KvSqlValue::boundedColumns({QStringLiteral("group_id"), QStringLiteral("item_id"), QStringLiteral("sequence")});
    if (!runQuery(query, QStringLiteral("select %1 from profile_group_item where group_id in (%2) order by sequence").arg(columns, ids)))
        return failedQuery(query);
    while (query.next()) {
        const QString row = QStringLiteral("profile_group_item (group_id=%1, item_id=%2)")
                                .arg(query.value(0).toString().left(40), query.value(1).toString().left(40));
        if (!boundedRow(query, 3, row))
            continue;
        const int group = rowId(query.value(0), MaxGroups - 1, QStringLiteral("group_id"), row);
        const int item = group < 0 ? -1 : rowId(query.value(1), MaxProfiles - 1, QStringLiteral("item_id"), row);
        if (item < 0)
            continue;
        if (memberships.size() >= MaxLinkRows)
            return fail(tooMany(QStringLiteral("membership rows"), MaxLinkRows));
        memberships.append({group, item, intValue(query.value(2))});
    }
    return finishedCleanly(query) || failedQuery(query);
}

bool KvProfileDatabase::readExclusions(QSet<quint64> &excluded)
{
    QSqlQuery query(m_database);
    if (!runQuery(query, QStringLiteral("select %1 from profile_set_item_exclusive where set_id=%2")
                             .arg(KvSqlValue::boundedColumns({QStringLiteral("group_id"), QStringLiteral("item_id")}))
                             .arg(m_profileSet)))
        return failedQuery(query);
    int count = 0;
    while (query.next()) {
        if (++count > MaxLinkRows)
            return fail(tooMany(QStringLiteral("exclusion rows"), MaxLinkRows));
        // An exclusion naming ids no row can have excludes nothing.
        int group = 0;
        int item = 0;
        if (KvSqlValue::toInt(query.value(0), &group) != KvSqlValue::Read
            || KvSqlValue::toInt(query.value(1), &item) != KvSqlValue::Read)
            continue;
        excluded.insert(linkKey(group, item));
        m_exclusions[group].append(item);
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
    if (!readMemberships(m_includedGroupIds.join(QStringLiteral(", "))))
        return false;
    // One query for the whole set: it serves the membership filter here and the
    // top-level groups' descendant lists later.
    QSet<quint64> excluded;
    if (!readExclusions(excluded))
        return false;

    if (!excluded.isEmpty()) {
        const auto isExcluded = [&excluded](const CatalogueRows::Link &link) { return excluded.contains(linkKey(link.parent, link.child)); };
        rows.memberships.erase(std::remove_if(rows.memberships.begin(), rows.memberships.end(), isExcluded), rows.memberships.end());
    }
    QStringList profileIds;
    QSet<int> seen;
    // Sized once for the most profiles the memberships can name: grown row by
    // row, the tables would rehash every entry again at each doubling.
    profileIds.reserve(rows.memberships.size());
    seen.reserve(rows.memberships.size());
    for (const CatalogueRows::Link &membership : std::as_const(rows.memberships)) {
        if (seen.contains(membership.child))
            continue;
        seen.insert(membership.child);
        profileIds.append(QString::number(membership.child));
    }
    if (profileIds.isEmpty())
        return true;
    rows.profiles.reserve(profileIds.size());
    rows.profileIds.reserve(profileIds.size());
#ifdef KVPROFILE_SQLITE_HANDLE
    if (sqlite3 *handle = sqliteHandle(m_database))
        return readProfilesFromHandle(handle, profileIds.join(QStringLiteral(", ")));
#endif
    return readProfilesFromQuery(profileIds.join(QStringLiteral(", ")));
}

QStringList KvProfileDatabase::profileColumns()
{
    return {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("description"), QStringLiteral("icon"),
            QStringLiteral("icon_large"), QStringLiteral("format_ext"), QStringLiteral("format_name"),
            QStringLiteral("audio_format"), QStringLiteral("video_codec_name"), QStringLiteral("width"),
            QStringLiteral("height"), QStringLiteral("keep_ori_frame_rate"), QStringLiteral("frame_rate"),
            QStringLiteral("video_bitrate"), QStringLiteral("audio_codec_name"), QStringLiteral("sample_rate"),
            QStringLiteral("channel"), QStringLiteral("audio_bitrate"), QStringLiteral("extra_param"),
            QStringLiteral("video_codecs"), QStringLiteral("resolutions"), QStringLiteral("frame_rates"),
            QStringLiteral("video_bitrates"), QStringLiteral("audio_codecs"), QStringLiteral("sample_rates"),
            QStringLiteral("channels"), QStringLiteral("audio_bitrates"), QStringLiteral("os_restraint"),
            QStringLiteral("3d_output"), QStringLiteral("3d_depth"), QStringLiteral("3d_switch_LR"), QStringLiteral("flags")};
}

bool KvProfileDatabase::keepProfile(KvProfileItem *profile)
{
    CatalogueRows &rows = *m_rows;
    // Without a primary key (a view) an id can come twice: the model finds a profile by
    // its id, so the second row would show the first one's name.
    if (rows.profileIds.contains(profile->profileID())) {
        noteDropped(QStringLiteral("profile_item id=%1").arg(profile->profileID()), QStringLiteral("repeats the id of an earlier profile"));
        delete profile;
        return false;
    }
    KvProfileIcons &icons = rows.icons;
    profile->setIconImage(icons.image(profile->icon));
    profile->setIconLargeImage(icons.image(profile->icon_large));
    profile->setModel(m_model);
    rows.profiles.append(profile);
    rows.profileIds.insert(profile->profileID());
    return true;
}

#ifdef KVPROFILE_SQLITE_HANDLE
bool KvProfileDatabase::readProfilesFromHandle(sqlite3 *handle, const QString &ids)
{
    CatalogueRows &rows = *m_rows;
    // The profile rows are most of a load's work; read straight from SQLite
    // they cost no QVariant per column.
    const QString sql = QStringLiteral("select [%1] from profile_item where id in (%2)")
                            .arg(profileColumns().join(QStringLiteral("], [")), ids);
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
        if (!boundedRow(statement, idColumn))
            continue;
        const int id = rowId(statement, idColumn);
        if (id < 0)
            continue;
        if (rows.profiles.size() >= MaxProfiles)
            return fail(tooMany(QStringLiteral("profiles"), MaxProfiles));
        auto *profile = new KvProfileItem(nullptr);
        profile->setProfileID(id);
        for (const auto &field : fields) {
            if (field.first->kind == KvProfileField::Text) {
                QString text = columnText(statement, field.second);
                field.first->setText(*profile, field.first->has(KvProfileField::TrimmedFromDatabase) ? std::move(text).trimmed() : text);
            } else {
                field.first->setInteger(*profile, columnInt(statement, field.second));
            }
        }
        keepProfile(profile);
    }
    return status == SQLITE_DONE || failWithCode(status, QString::fromUtf8(sqlite3_errmsg(handle)));
}
#endif

bool KvProfileDatabase::readProfilesFromQuery(const QString &ids)
{
    CatalogueRows &rows = *m_rows;
    const QStringList names = profileColumns();
    QSqlQuery query(m_database);
    if (!runQuery(query, QStringLiteral("select %1 from profile_item where id in (%2)").arg(KvSqlValue::boundedColumns(names), ids)))
        return failedQuery(query);
    // Column positions once per query, not per row.
    const QSqlRecord record = query.record();
    const KvProfileFieldColumns columns([&record](QLatin1String column) { return record.indexOf(column); });
    const int restraintColumn = int(names.indexOf(QStringLiteral("os_restraint")));
    while (query.next()) {
        if (!osAdmits(intValue(query.value(restraintColumn))))
            continue;
        const QString row = QStringLiteral("profile_item id=%1").arg(query.value(0).toString().left(40));
        if (!boundedRow(query, int(names.size()), row))
            continue;
        const int id = rowId(query.value(0), MaxProfiles - 1, QStringLiteral("id"), row);
        if (id < 0)
            continue;
        if (rows.profiles.size() >= MaxProfiles)
            return fail(tooMany(QStringLiteral("profiles"), MaxProfiles));
        auto *profile = new KvProfileItem(nullptr);
        profile->setProfileID(id);
        columns.fill(*profile, [&query](int index) { return query.value(index); });
        keepProfile(profile);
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
        if (runQuery(query, QStringLiteral("select %1 from profile_set_item_exclusive where set_id=%2 and group_id=%3")
                                .arg(KvSqlValue::boundedColumns({QStringLiteral("item_id")}))
                                .arg(profileSet)
                                .arg(groupID))) {
            while (query.next() && ids.size() < MaxLinkRows) {
                int item = 0;
                if (KvSqlValue::toInt(query.value(0), &item) == KvSqlValue::Read)
                    ids.append(item);
            }
            if (!finishedCleanly(query))
                ids.clear();
        }
    }
    database.closeDatabase();
    return ids;
}
