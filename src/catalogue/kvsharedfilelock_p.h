#ifndef KVSHAREDFILELOCK_P_H
#define KVSHAREDFILELOCK_P_H

// The lock every reader and writer of a file that several processes share
// (the user profile file, the recent file, the zoom store) holds while it
// reads or replaces the file: "<file>.lock" beside it.

#include "kvprofile_export.h"

#include <QLockFile>
#include <QString>

class KVPROFILE_EXPORT KvSharedFileLock
{
public:
    /// How long a save waits for another process to finish with the file.
    static constexpr int WaitMilliseconds = 10000;
    /// How long a load waits before it reads all the same (files are only ever replaced whole).
    static constexpr int ReadWaitMilliseconds = 2000;
    /// A lock this old whose holder cannot be checked (another host on a shared
    /// file system) counts as left behind by a crash. A holder on this host that
    /// is gone is found at once, whatever the lock's age.
    static constexpr int StaleMilliseconds = 30000;

    /// Takes the lock of path, waiting up to waitMilliseconds.
    explicit KvSharedFileLock(const QString &path, int waitMilliseconds = WaitMilliseconds);
    ~KvSharedFileLock();

    bool isLocked() const { return m_locked; }
    /// The lock file of path.
    static QString lockPath(const QString &path);

private:
    Q_DISABLE_COPY(KvSharedFileLock)
    QLockFile m_lock;
    bool m_locked = false;
};

#endif
