#ifndef KVPROFILEICONS_P_H
#define KVPROFILEICONS_P_H

#include <QHash>
#include <QImage>
#include <QString>

/**
 * Icon files of one icon directory, each loaded (and zoom-scaled) once per
 * loader. Names come from catalogue rows and description files, so they may
 * only name regular files inside the directory: an absolute name, a ".."
 * step or anything but a regular file (a FIFO would block the reader) gives
 * a null image and is never opened.
 */
class KvProfileIcons
{
public:
    explicit KvProfileIcons(const QString &directory);

    /// directory + "/" + name when name stays inside the directory, else a null string.
    QString path(const QString &name) const;
    /// path(name) when it names a regular file, else a null string.
    QString regularFilePath(const QString &name) const;
    /// The zoom-scaled picture of name, or a null image (see above).
    QImage image(const QString &name);

private:
    QString m_directory;
    QHash<QString, QImage> m_loaded;
};

#endif
