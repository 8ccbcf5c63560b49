#ifndef KVPROFILEEXTDATA_H
#define KVPROFILEEXTDATA_H

#include "kvprofile_export.h"

#include <QMap>
#include <QObject>

#include <memory>

/**
 * @brief Video zoom mode per profile id, kept in the XML file "profileext.data".
 *
 * The file's root is "UsedProfileZoom". The values are the video zoom modes
 * of the settings dialog's zoom list: 0 Full, 1 Letterbox, 4 Pan & Scan,
 * 5 Medium (not the screen zoom factor, HxResourceMgr::getZoomDPI()). The
 * store attaches no meaning to them.
 *
 * Ownership: the model creates and owns the one instance
 * (KvProfileModel::getProfileExtData()); do not delete it.
 *
 * @since 1.0
 */
class KVPROFILE_EXPORT KvProfileExtData : public QObject
{
    Q_OBJECT
public:
    /// Creates an empty store. @param parent the QObject parent (the model), or null
    explicit KvProfileExtData(QObject *parent = nullptr);
    /// Destroys the store without saving it.
    ~KvProfileExtData() override;

    /**
     * Merges a file into the store; entries the file does not name stay. When an id occurs
     * twice, the first item wins.
     * @param path the store's file
     * @param problem when not null, receives why the file cannot be used as a zoom store (not
     *        well-formed, nested too deeply, another root element than "UsedProfileZoom"): the
     *        next save keeps such a file aside. Empty when it loaded as one or there is none.
     * @return the number of "Item" elements read, 0 for a missing file, -1 for a present file that
     *         cannot be read or parsed or nests deeper than any store (the store then stays as it was)
     */
    int loadFromFile(const QString &path, QString *problem = nullptr);
    /**
     * Writes the store atomically, entries of ids below 1 left out. A file there that does not
     * load, or whose root is not "UsedProfileZoom", is first kept beside it as
     * "<path>.unreadable-<yyyyMMdd-HHmmss>".
     * @param path the store's file
     * @param keptAsidePath when not null, receives the name of the copy kept aside, or a
     *        null string when nothing was kept
     * @return the number of entries, or -1 when the file cannot be written (the old file is then
     *         untouched) or an unreadable one cannot be kept (nothing written)
     */
    int saveToFile(const QString &path, QString *keptAsidePath = nullptr) const;
    /// Stores a zoom mode, replacing an earlier one. @param profileID the profile @param zoom the video zoom mode
    void setZoom(int profileID, int zoom);
    /// Forgets a profile's entry (nothing happens without one). @param profileID the profile
    void removeZoom(int profileID);
    /// @param profileID the profile @return the stored video zoom mode, or 1 (Letterbox) without entry
    int zoom(int profileID) const;
    /// @return the number of entries
    int count() const;
    /// @return every entry, profile id to video zoom mode, in ascending id
    QMap<int, int> entries() const;

private:
    Q_DISABLE_COPY(KvProfileExtData)
    class Private;
    std::unique_ptr<Private> const d;
};

#endif
