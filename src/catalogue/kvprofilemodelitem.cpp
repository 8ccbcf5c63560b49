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

class KvProfileModelItem::Private
{
public:
    KvProfileModel *m_model = nullptr;
    QString m_nativeName;
    QImage m_icon;
    QImage m_iconLarge;
    QString m_nativeDescription;
    int m_sequence = 0;
    int m_flags = 0;
    // name() as last computed, valid while the model's name revision is unchanged.
    mutable QString m_displayedName;
    mutable quint64 m_displayedNameRevision = 0;
};

KvProfileModelItem::KvProfileModelItem(QObject *parent)
    : QObject(parent)
    , d(new Private)
{
}

KvProfileModelItem::~KvProfileModelItem()
{
    // A reload brings new pictures: the pixmaps made of these go with their nodes.
    KvPictureFile::forget(d->m_icon);
    KvPictureFile::forget(d->m_iconLarge);
}

QString KvProfileModelItem::nativeName() const
{
    return d->m_nativeName;
}

QString KvProfileModelItem::nativeDescription() const
{
    return d->m_nativeDescription;
}

void KvProfileModelItem::setNativeDescription(const QString &description)
{
    d->m_nativeDescription = description;
}

QImage KvProfileModelItem::iconImage() const
{
    return d->m_icon;
}

QImage KvProfileModelItem::iconLargeImage() const
{
    return d->m_iconLarge;
}

void KvProfileModelItem::setIconPixmap(const QPixmap &pixmap)
{
    d->m_icon = pixmap.toImage();
}

void KvProfileModelItem::setIconLargePixmap(const QPixmap &pixmap)
{
    d->m_iconLarge = pixmap.toImage();
}

void KvProfileModelItem::setIconImage(const QImage &image)
{
    d->m_icon = image;
}

void KvProfileModelItem::setIconLargeImage(const QImage &image)
{
    d->m_iconLarge = image;
}

int KvProfileModelItem::getSequence() const
{
    return d->m_sequence;
}

void KvProfileModelItem::setSequence(int sequence)
{
    d->m_sequence = sequence;
}

int KvProfileModelItem::getFlags() const
{
    return d->m_flags;
}

void KvProfileModelItem::setFlags(int flags)
{
    d->m_flags = flags;
}

KvProfileModel *KvProfileModelItem::model() const
{
    return d->m_model;
}

void KvProfileModelItem::forgetDisplayedName() const
{
    d->m_displayedNameRevision = 0;
}

QString KvProfileModelItem::name() const
{
    // Searches ask every row for its name on each keystroke; the answer only
    // changes with the language, the node's own name or user-group membership.
    if (d->m_model) {
        const quint64 revision = d->m_model->nameRevision();
        if (d->m_displayedNameRevision != revision) {
            d->m_displayedName = displayedName();
            d->m_displayedNameRevision = revision;
        }
        return d->m_displayedName;
    }
    return displayedName();
}

QString KvProfileModelItem::displayedName() const
{
    if (d->m_model) {
        const KvProfileUserGroup *userGroup = d->m_model->groupUserDefined();
        const KvProfileItem *profile = qobject_cast<const KvProfileItem *>(this);
        // User profile names are the user's own words and are never translated.
        if (userGroup && profile && userGroup->itemIndex(const_cast<KvProfileItem *>(profile)) != -1)
            return d->m_nativeName;
    }
    return translateCatalogueText(d->m_nativeName);
}

void KvProfileModelItem::setNativeName(const QString &name)
{
    d->m_nativeName = name;
    forgetDisplayedName();
    if (d->m_model)
        d->m_model->noteNodeNameChanged(itemType() == Type_Group);
}

void KvProfileModelItem::setModel(KvProfileModel *model)
{
    d->m_model = model;
    forgetDisplayedName();
}

QString KvProfileModelItem::description() const
{
    return translateCatalogueText(d->m_nativeDescription);
}

QPixmap KvProfileModelItem::icon() const
{
    return KvPictureFile::pixmap(d->m_icon);
}

QPixmap KvProfileModelItem::iconLarge() const
{
    return KvPictureFile::pixmap(d->m_iconLarge);
}

void KvProfileModelItem::setIcon(const QString &path)
{
    KvPictureFile::forget(d->m_icon);
    d->m_icon = loadScaledImage(path);
}

void KvProfileModelItem::setIconLarge(const QString &path)
{
    KvPictureFile::forget(d->m_iconLarge);
    d->m_iconLarge = loadScaledImage(path);
}

QPixmap KvProfileModelItem::loadScaledPixmap(const QString &path)
{
    return QPixmap::fromImage(loadScaledImage(path));
}

QImage KvProfileModelItem::loadScaledImage(const QString &path)
{
    return KvPictureFile::load(path, HxResourceMgr::getZoomDPI(), KvPictureFile::Size::Zoomed);
}
