#ifndef SMALLFILESYSTEM_H
#define SMALLFILESYSTEM_H

// A 64 KiB tmpfs mounted on a fresh directory, for saves onto a full disk. Mounting needs
// root (as in CI); elsewhere isMounted() is false and whyNot() says why, for a QSKIP.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <unistd.h>

class SmallFileSystem
{
public:
    SmallFileSystem()
    {
        if (!m_dir.isValid()) {
            m_whyNot = QStringLiteral("no temporary directory to mount on");
            return;
        }
        if (::geteuid() != 0) {
            m_whyNot = QStringLiteral("mounting a 64 KiB tmpfs to fill needs root");
            return;
        }
        QProcess mount;
        mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                              QStringLiteral("size=64k"), QStringLiteral("tmpfs"), m_dir.path()});
        m_mounted = mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
        if (!m_mounted)
            m_whyNot = QStringLiteral("mount -t tmpfs failed: %1").arg(QString::fromLocal8Bit(mount.readAllStandardError()).trimmed());
    }
    ~SmallFileSystem()
    {
        if (!m_mounted)
            return;
        QProcess umount;
        umount.start(QStringLiteral("umount"), {m_dir.path()});
        umount.waitForFinished(10000);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool isMounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    /// Fills the file system up but for room pages (of 4 KiB): enough for a lock file, not for a save.
    bool fill(int room = 1)
    {
        QFile filler(filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        // The last bytes of a page that is partly used.
        while (filler.write("x", 1) == 1) {
        }
        const qint64 full = filler.size();
        filler.close();
        return filler.resize(qMax<qint64>(0, (full / 4096 - room) * 4096));
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_whyNot;
};

#endif
