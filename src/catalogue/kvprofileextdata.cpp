#include "kvprofileextdata.h"

#include "kvsharedfilelock_p.h"
#include "kvxmlfile_p.h"

#include <QList>
#include <QPair>

class KvProfileExtData::Private
{
public:
    QMap<int, int> m_zoom;
};

KvProfileExtData::KvProfileExtData(QObject *parent)
    : QObject(parent)
    , d(new Private)
{
}

KvProfileExtData::~KvProfileExtData() = default;

int KvProfileExtData::count() const
{
    return int(d->m_zoom.size());
}

QMap<int, int> KvProfileExtData::entries() const
{
    return d->m_zoom;
}

int KvProfileExtData::loadFromFile(const QString &path, QString *problem)
{
    QList<QPair<int, int>> items;
    QString root;
    KvXmlFile::ReadFault fault;
    // An item's values may sit at any depth inside it.
    const KvXmlFile::Result result = KvXmlFile::read(
        path, QLatin1String("Item"),
        [&items](const KvXmlFile::Record &item) {
            items.append(qMakePair(item.integer(QLatin1String("ProfileID")), item.integer(QLatin1String("Zoom"))));
        },
        &root, true, &fault, KvXmlFile::MaxIdRecords);
    if (problem)
        *problem = KvXmlFile::unusableReason(path, result, root, QStringLiteral("UsedProfileZoom"), fault);
    if (result == KvXmlFile::Missing)
        return 0;
    if (result != KvXmlFile::Loaded)
        return -1;
    // Last to first, each replacing: the first item of an id wins.
    for (int i = items.size() - 1; i >= 0; --i)
        setZoom(items.at(i).first, items.at(i).second);
    return items.size();
}

int KvProfileExtData::saveToFile(const QString &path, QString *keptAsidePath) const
{
    if (keptAsidePath)
        keptAsidePath->clear();
    // A file there that is not a zoom store we can read is kept beside it
    // first; then the new one is written beside the target and renamed over
    // it, so a failed write never leaves a truncated store behind. Other
    // processes sharing the store wait meanwhile.
    const KvSharedFileLock lock(path);
    if (!lock.isLocked() || !KvXmlFile::keepAside(path, QStringLiteral("UsedProfileZoom"), keptAsidePath)
        || !KvXmlFile::saveZoomStore(d->m_zoom, path))
        return -1;
    return d->m_zoom.size();
}

void KvProfileExtData::setZoom(int profileID, int zoom)
{
    d->m_zoom.insert(profileID, zoom);
}

void KvProfileExtData::removeZoom(int profileID)
{
    d->m_zoom.remove(profileID);
}

int KvProfileExtData::zoom(int profileID) const
{
    return d->m_zoom.value(profileID, 1);
}
