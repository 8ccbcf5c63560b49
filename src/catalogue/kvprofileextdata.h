#ifndef KVPROFILEEXTDATA_H
#define KVPROFILEEXTDATA_H

#include "kvprofile_export.h"

#include <QMap>
#include <QObject>

/**
 * Zoom mode per profile id, kept in the XML file "profileext.data"
 * (root "UsedProfileZoom"). Owned by the model.
 */
class KVPROFILE_EXPORT KvProfileExtData : public QObject
{
    Q_OBJECT
public:
    explicit KvProfileExtData(QObject *parent = nullptr);
    ~KvProfileExtData() override;

    /**
     * Merges the file into the store.
     * @param path the store's file
     * @param problem when not null, receives why the file cannot be used as a zoom store (not
     *        well-formed, nested too deeply, another root element than "UsedProfileZoom"): the
     *        next save keeps such a file aside. Empty when it loaded as one or there is none.
     * @return the number of "Item" elements read, 0 for a missing file, -1 for a present file that
     *         cannot be read or parsed or nests deeper than any store (the store then stays as it was)
     */
    int loadFromFile(const QString &path, QString *problem = nullptr);
    /**
     * Writes the store atomically. A file there that does not load, or whose root is not
     * "UsedProfileZoom", is first kept beside it as "<path>.unreadable-<yyyyMMdd-HHmmss>".
     * @param path the store's file
     * @param keptAsidePath when not null, receives the name of the copy kept aside, or a
     *        null string when nothing was kept
     * @return the number of entries, or -1 when the file cannot be written (the old file is then
     *         untouched) or an unreadable one cannot be kept (nothing written)
     */
    int saveToFile(const QString &path, QString *keptAsidePath = nullptr) const;
    void setZoom(int profileID, int zoom);
    void removeZoom(int profileID);
    /// Stored zoom mode, or 1.
    int zoom(int profileID) const;
    int count() const { return m_zoom.size(); }
    QMap<int, int> entries() const { return m_zoom; }

private:
    Q_DISABLE_COPY(KvProfileExtData)
    QMap<int, int> m_zoom;
};

#endif
