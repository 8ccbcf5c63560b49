#include "kvprofileextdata.h"

#include "kvxmlfile_p.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>

namespace {

int intValueOf(const QDomElement &parent, const QString &tag)
{
    const QDomElement element = parent.elementsByTagName(tag).at(0).toElement();
    return element.isNull() ? 0 : element.attribute(QStringLiteral("value")).toInt();
}

} // namespace

KvProfileExtData::KvProfileExtData(QObject *parent)
    : QObject(parent)
{
}

KvProfileExtData::~KvProfileExtData() = default;

int KvProfileExtData::loadFromFile(const QString &path)
{
    if (!QFile::exists(path))
        return 0;
    QDomDocument document;
    if (!KvXmlFile::read(path, document))
        return -1;

    const QDomNodeList items = document.documentElement().elementsByTagName(QStringLiteral("Item"));
    // Last to first, each replacing: the first item of an id wins.
    for (int i = items.count() - 1; i >= 0; --i) {
        const QDomElement item = items.at(i).toElement();
        setZoom(intValueOf(item, QStringLiteral("ProfileID")), intValueOf(item, QStringLiteral("Zoom")));
    }
    return items.count();
}

int KvProfileExtData::saveToFile(const QString &path) const
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("UsedProfileZoom"));
    document.appendChild(root);
    for (auto it = m_zoom.cbegin(); it != m_zoom.cend(); ++it) {
        // Ids below 1 are no profile a later run could match.
        if (it.key() < 1)
            continue;
        QDomElement item = document.createElement(QStringLiteral("Item"));
        QDomElement id = document.createElement(QStringLiteral("ProfileID"));
        id.setAttribute(QStringLiteral("value"), it.key());
        item.appendChild(id);
        QDomElement zoom = document.createElement(QStringLiteral("Zoom"));
        zoom.setAttribute(QStringLiteral("value"), it.value());
        item.appendChild(zoom);
        root.appendChild(item);
    }
    // Written beside the target and renamed over it, so a failed write never
    // leaves a truncated store behind.
    if (!KvXmlFile::save(document, path))
        return -1;
    return m_zoom.size();
}

void KvProfileExtData::setZoom(int profileID, int zoom)
{
    m_zoom.insert(profileID, zoom);
}

void KvProfileExtData::removeZoom(int profileID)
{
    m_zoom.remove(profileID);
}

int KvProfileExtData::zoom(int profileID) const
{
    return m_zoom.value(profileID, 1);
}
