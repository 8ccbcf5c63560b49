#include "kvsharedfilelock_p.h"

KvSharedFileLock::KvSharedFileLock(const QString &path, int waitMilliseconds)
    : m_lock(lockPath(path))
{
    m_lock.setStaleLockTime(StaleMilliseconds);
    // No file, no lock (and none in the working directory). A directory that does not
    // exist yet cannot hold the lock; neither can it hold the file, so a save fails there anyway.
    if (!path.isEmpty())
        m_locked = m_lock.tryLock(waitMilliseconds);
}

KvSharedFileLock::~KvSharedFileLock()
{
    if (m_locked)
        m_lock.unlock();
}

QString KvSharedFileLock::lockPath(const QString &path)
{
    return path + QStringLiteral(".lock");
}
