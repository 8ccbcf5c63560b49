#include "kvsharedfilelock_p.h"

KvSharedFileLock::KvSharedFileLock(const QString &path, int waitMilliseconds)
    : m_lock(lockPath(path))
{
    m_lock.setStaleLockTime(StaleMilliseconds);
    // A directory that does not exist yet cannot hold the lock; neither can it
    // hold the file, so the save fails there anyway.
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
