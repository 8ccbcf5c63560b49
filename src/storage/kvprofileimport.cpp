// The import of the two description files into the profile database.
#include "kvprofiledatabase.h"

#include "kvdescriptionfile_p.h"
#include "kvprofilefield_p.h"
#include "kvprofileusergroup.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <utility>
#include <vector>

namespace {

// The placeholder names must match the ones importGroups() binds.
const QString GroupStatement =
    QStringLiteral("INSERT INTO profile_group  (id, name, description, icon) VALUES (:id, :name, :description, :icon)");

// Each placeholder is its column's name after a colon. importProfiles() relies on this: it builds
// the names to bind from the field table instead of listing them again.
const QString ProfileStatement = QStringLiteral(
    "INSERT INTO profile_item (id, name, description, icon, icon_large, format_ext, format_name, audio_format, "
    "video_codec_name, width, height, keep_ori_frame_rate, frame_rate, video_bitrate, audio_codec_name, "
    "sample_rate, channel, audio_bitrate, extra_param, video_codecs, resolutions, frame_rates, video_bitrates, "
    "audio_codecs, sample_rates, channels, audio_bitrates) VALUES (:id, :name, :description, :icon, :icon_large, "
    ":format_ext,:format_name, :audio_format, :video_codec_name, :width, :height, :keep_ori_frame_rate,"
    ":frame_rate, :video_bitrate, :audio_codec_name, :sample_rate, :channel, :audio_bitrate, :extra_param, "
    ":video_codecs, :resolutions, :frame_rates, :video_bitrates, :audio_codecs, :sample_rates, :channels, "
    ":audio_bitrates)");

// Returns false in every case so that callers can report and leave in one statement; a caller that
// passed no error pointer just loses the text.
bool failWith(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// A statement that does not prepare means a database without the schema the import writes.
bool prepare(QSqlQuery &query, const QSqlDatabase &database, const QString &statement, QString *error)
{
    if (query.prepare(statement))
        return true;
    return failWith(error, QStringLiteral("%1: the database does not take the import: %2")
                               .arg(database.databaseName(), query.lastError().databaseText()));
}

} // namespace

bool KvProfileDatabase::initDBByXML(const QString &databasePath, const QString &groupsPath,
                                    const QString &profilesPath, QString *error)
{
    // Has to be asked before the database is opened: opening for writing creates the file, and
    // afterwards a new file could not be told from one that was already there.
    const bool existed = QFileInfo::exists(databasePath);
    QString message;
    bool ok = false;
    {
        // The inner block ends this object's life before the file may be removed below.
        KvProfileDatabase database;
        if (!database.openDatabaseForWriting(databasePath)) {
            // m_reason is used, not errorText(), because the message already starts with the path
            // and errorText() would name the file a second time.
            message = QStringLiteral("%1: cannot open the database for writing: %2").arg(databasePath, database.m_reason);
        } else if (!database.m_database.transaction()) {
            message = QStringLiteral("%1: cannot start a transaction: %2")
                          .arg(databasePath, database.m_database.lastError().text());
        } else {
            // One transaction: one flush to disk instead of one per row, and a failure
            // anywhere leaves the database exactly as it was.
            ok = importGroups(database.m_database, groupsPath, &message)
                 && importProfiles(database.m_database, profilesPath, &message);
            // A commit can fail although every insert succeeded. Clearing ok here sends that case
            // through the same rollback and file removal as a failed row.
            if (ok && !database.m_database.commit()) {
                ok = false;
                message = QStringLiteral("%1: cannot commit the import: %2")
                              .arg(databasePath, database.m_database.lastError().text());
            }
            if (!ok)
                database.m_database.rollback();
        }
        // Comes after the commit or rollback, which both need the open connection.
        database.closeDatabase();
    }
    // Opening for writing creates a missing file; a failed import takes it away again.
    if (!ok && !existed && QFileInfo(databasePath).isFile())
        QFile::remove(databasePath);
    if (!ok)
        return failWith(error, message);
    if (error)
        error->clear();
    return true;
}

// Prepares the insert once and runs it for each group the reader hands to the callback. The reader
// parses the file; the callback only binds, executes and words a refusal.
bool KvProfileDatabase::importGroups(QSqlDatabase &database, const QString &groupsPath, QString *error)
{
    QSqlQuery query(database);
    if (!prepare(query, database, GroupStatement, error))
        return false;
    const QString id = QStringLiteral(":id");
    const QString name = QStringLiteral(":name");
    const QString description = QStringLiteral(":description");
    const QString icon = QStringLiteral(":icon");
    return KvDescriptionFile::readGroups(
        groupsPath,
        [&](const KvDescriptionFile::Group &group, QString *message) {
            // Group ids are taken from the file, unlike profile ids, which importProfiles()
            // assigns itself.
            query.bindValue(id, group.id);
            query.bindValue(name, group.name);
            query.bindValue(description, group.description);
            query.bindValue(icon, group.icon);
            if (query.exec())
                return true;
            *message = QStringLiteral("%1:%2: \"ProfileGroup\" %3 (GroupId %4) refused by the database: %5")
                           .arg(groupsPath)
                           .arg(group.line)
                           .arg(group.position)
                           .arg(group.id)
                           .arg(query.lastError().databaseText());
            // Ends the import at this group. Groups inserted earlier stay pending until the caller
            // rolls its transaction back.
            return false;
        },
        error);
}

bool KvProfileDatabase::importProfiles(QSqlDatabase &database, const QString &profilesPath, QString *error)
{
    QSqlQuery query(database);
    if (!prepare(query, database, ProfileStatement, error))
        return false;
    // The fields the statement names, with their placeholders made once.
    std::vector<std::pair<const KvProfileField *, QString>> columns;
    // The fields kept here must be those ProfileStatement has placeholders for, so a new imported
    // column needs a change in both places. A field whose column is "width" is bound as ":width";
    // one without a column or marked NotImported is passed over.
    for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field) {
        if (field->column && !field->has(KvProfileField::NotImported))
            columns.emplace_back(field, QLatin1Char(':') + field->columnName());
    }
    const QString id = QStringLiteral(":id");
    return KvDescriptionFile::readProfiles(
        profilesPath,
        [&](const KvXmlFile::Record &record, int position, QString *message) {
            // Ids come from the position; past the highest id the catalogue can index
            // a row would load but never show.
            if (position > KvProfileUserGroup::MaxProfileID) {
                *message = QStringLiteral("%1:%2: \"Profile\" %3: more profiles than ids, which end at %4")
                               .arg(profilesPath)
                               .arg(record.line())
                               .arg(position)
                               .arg(KvProfileUserGroup::MaxProfileID);
                // With a highest id of 65534, the profile at position 65535 stops the import. The
                // 65534 rows before it are already inserted, and only the caller's rollback
                // removes them.
                return false;
            }
            // Positions count from 1, so the third "Profile" element gets id 3; reordering the
            // file therefore renumbers its profiles.
            query.bindValue(id, position);
            // The same prepared query serves every record, so each column is bound anew and no
            // value is left over from the profile before. The field table supplies both the
            // element to read and the conversion of its text to a database value.
            for (const auto &column : columns)
                query.bindValue(column.second, column.first->databaseValueFromXml(record.text(column.first->elementName())));
            if (query.exec())
                return true;
            *message = QStringLiteral("%1:%2: \"Profile\" %3 refused by the database: %4")
                           .arg(profilesPath)
                           .arg(record.line())
                           .arg(position)
                           .arg(query.lastError().databaseText());
            return false;
        },
        error);
}
