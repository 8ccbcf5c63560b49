#ifndef KVPROFILECATALOGUELOADER_H
#define KVPROFILECATALOGUELOADER_H

#include "kvprofile_export.h"

#include <QObject>
#include <QString>

#include <memory>

class KvProfileModel;

/**
 * @brief Loads a catalogue on a worker thread and hands it to the thread that asked.
 *
 * A catalogue is data (its pictures are QImages), so it can be built off the
 * GUI thread: start() creates a KvProfileModel on a thread of its own, fills it
 * with KvProfileModel::loadProfileFromDB(), moves it to the loader's thread and
 * emits finished() there. The GUI thread stays free meanwhile (show a busy
 * indicator); afterwards takeModel() gives the model, ready for
 * KvProfileBox::setProfileModel().
 *
 * The same can be done by hand: construct a KvProfileModel without a parent on
 * the worker thread, load it there, call moveToThread() with the GUI thread
 * from the worker, and hand the pointer over (a queued signal). Until it is
 * handed over, nothing else may touch the model; afterwards it is used on the
 * GUI thread only, like any other model.
 *
 * Loads on several threads may overlap: every load reads the database on a
 * connection of its own.
 *
 * @since 2.0
 */
class KVPROFILE_EXPORT KvProfileCatalogueLoader : public QObject
{
    Q_OBJECT
public:
    /// Creates an idle loader. @param parent the QObject parent, or null
    explicit KvProfileCatalogueLoader(QObject *parent = nullptr);
    /// Waits for a load still running, then deletes any model not taken.
    ~KvProfileCatalogueLoader() override;

    /**
     * Starts loading a catalogue on a worker thread; finished() follows on this loader's thread.
     * The arguments are those of KvProfileModel::loadProfileFromDB().
     * @param databasePath the catalogue database
     * @param profileSet the profile set to show
     * @param iconDirectory the directory the stored icon file names are relative to
     * @param userProfilePath the user profile file
     * @param recentProfilePath the recent file
     * @return true when the load started; false while another load of this loader runs
     */
    bool start(const QString &databasePath, int profileSet, const QString &iconDirectory,
               const QString &userProfilePath, const QString &recentProfilePath);
    /// @return whether a load runs (until finished() is emitted)
    bool isRunning() const;
    /**
     * Takes the model of the last finished load, on this loader's thread and without a parent.
     * @return the model, owned by the caller from now on; null when there is none (not loaded
     *         yet, or already taken). A failed load gives its (empty) model too.
     */
    KvProfileModel *takeModel();
    /// @return why the last load failed, as KvProfileModel::loadProfileFromDB() tells; empty after a success
    QString errorString() const;

Q_SIGNALS:
    /**
     * The load has ended, on this loader's thread; takeModel() gives its model.
     * @param ok whether the profile set was loaded
     */
    void finished(bool ok);

private:
    Q_DISABLE_COPY(KvProfileCatalogueLoader)
    void collect();

    class Private;
    const std::unique_ptr<Private> d;
};

#endif
