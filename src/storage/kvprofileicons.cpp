/*
 * Turns an icon name into a picture in stages: path() judges the name as text, regularFilePath()
 * asks the file system, and image() loads and caches the result. A null string from one stage
 * passes through the next and ends as a null image.
 */
#include "kvprofileicons_p.h"

#include "kvprofilemodelitem.h"

#include <QDir>
#include <QFileInfo>

KvProfileIcons::KvProfileIcons(const QString &directory)
    : m_directory(directory)
{
}

QString KvProfileIcons::path(const QString &name) const
{
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(QLatin1Char('/'))
        || name.startsWith(QLatin1Char('\\')))
        return QString();
    // Whole steps are compared, so "a..b.png" passes while "a/../b.png" gives a null string.
    const QStringList steps = QDir::fromNativeSeparators(name).split(QLatin1Char('/'));
    for (const QString &step : steps) {
        if (step == QLatin1String(".."))
            return QString();
    }
    return m_directory + QLatin1Char('/') + name;
}

QString KvProfileIcons::regularFilePath(const QString &name) const
{
    const QString candidate = path(name);
    // isFile() follows symbolic links: a link to a FIFO or a device is refused too.
    if (candidate.isNull() || !QFileInfo(candidate).isFile())
        return QString();
    return candidate;
}

QImage KvProfileIcons::image(const QString &name)
{
    const auto found = m_loaded.constFind(name);
    if (found != m_loaded.constEnd())
        return found.value();
    const QString file = regularFilePath(name);
    const QImage loaded = file.isNull() ? QImage() : KvProfileModelItem::loadScaledImage(file);
    // Null images are kept too: a name without a usable file is looked up once.
    m_loaded.insert(name, loaded);
    return loaded;
}
