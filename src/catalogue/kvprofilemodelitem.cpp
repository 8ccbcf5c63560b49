#include "kvprofilemodelitem.h"

#include "hxresourcemgr.h"
#include "kvpicturefile_p.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofileusergroup.h"

#include <QCoreApplication>

namespace {

const char TranslationContext[] = "KvProfile_Profile";

// Catalogue texts are looked up with their UTF-8 form as the source text.
// Without a translation the stored text itself comes back, so that texts
// the UTF-8 round trip would alter (embedded NULs, lone surrogates) stay intact.
QString translateCatalogueText(const QString &native)
{
    if (native.isEmpty())
        return native;
    const QByteArray key = native.toUtf8();
    const QString translated = QCoreApplication::translate(TranslationContext, key.constData());
    if (translated == QString::fromUtf8(key))
        return native;
    return translated;
}

} // namespace

KvProfileModelItem::KvProfileModelItem(QObject *parent)
    : QObject(parent)
{
}

KvProfileModelItem::~KvProfileModelItem()
{
    // A reload brings new pictures: the pixmaps made of these go with their nodes.
    KvPictureFile::forget(m_icon);
    KvPictureFile::forget(m_iconLarge);
}

QString KvProfileModelItem::name() const
{
    // Searches ask every row for its name on each keystroke; the answer only
    // changes with the language, the node's own name or user-group membership.
    if (m_model) {
        const quint64 revision = m_model->nameRevision();
        if (m_displayedNameRevision != revision) {
            m_displayedName = displayedName();
            m_displayedNameRevision = revision;
        }
        return m_displayedName;
    }
    return displayedName();
}

QString KvProfileModelItem::displayedName() const
{
    if (m_model) {
        const KvProfileUserGroup *userGroup = m_model->groupUserDefined();
        const KvProfileItem *profile = qobject_cast<const KvProfileItem *>(this);
        // User profile names are the user's own words and are never translated.
        if (userGroup && profile && userGroup->itemIndex(const_cast<KvProfileItem *>(profile)) != -1)
            return m_nativeName;
    }
    return translateCatalogueText(m_nativeName);
}

void KvProfileModelItem::setNativeName(const QString &name)
{
    m_nativeName = name;
    forgetDisplayedName();
    if (m_model)
        m_model->noteNodeNameChanged(itemType() == Type_Group);
}

void KvProfileModelItem::setModel(KvProfileModel *model)
{
    m_model = model;
    forgetDisplayedName();
}

QString KvProfileModelItem::description() const
{
    return translateCatalogueText(m_nativeDescription);
}

QPixmap KvProfileModelItem::icon() const
{
    return KvPictureFile::pixmap(m_icon);
}

QPixmap KvProfileModelItem::iconLarge() const
{
    return KvPictureFile::pixmap(m_iconLarge);
}

void KvProfileModelItem::setIcon(const QString &path)
{
    KvPictureFile::forget(m_icon);
    m_icon = loadScaledImage(path);
}

void KvProfileModelItem::setIconLarge(const QString &path)
{
    KvPictureFile::forget(m_iconLarge);
    m_iconLarge = loadScaledImage(path);
}

QPixmap KvProfileModelItem::loadScaledPixmap(const QString &path)
{
    return QPixmap::fromImage(loadScaledImage(path));
}

QImage KvProfileModelItem::loadScaledImage(const QString &path)
{
    return KvPictureFile::load(path, HxResourceMgr::getZoomDPI(), KvPictureFile::Size::Zoomed);
}
