#ifndef KVPROFILEMODELITEM_H
#define KVPROFILEMODELITEM_H

#include "kvprofile_export.h"

#include <QObject>
#include <QPixmap>
#include <QString>

class QPainter;
class QStyleOptionViewItem;
class QModelIndex;
class KvProfileModel;

/**
 * Base of every catalogue node (group or profile): native and translated
 * texts, zoom-scaled icons, sequence, flags word and the holding model.
 */
class KVPROFILE_EXPORT KvProfileModelItem : public QObject
{
    Q_OBJECT
public:
    enum ItemType {
        Type_Group = 1,
        Type_Item = 2
    };
    Q_ENUM(ItemType)

    explicit KvProfileModelItem(QObject *parent = nullptr);
    ~KvProfileModelItem() override;

    virtual ItemType itemType() const = 0;
    virtual int preferredWidth(const QStyleOptionViewItem &option, const QModelIndex &index) const = 0;
    virtual int preferredHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const = 0;
    virtual void paintItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const = 0;
    /// The pixmap the views draw as the row icon.
    virtual QPixmap showIcon() const = 0;

    /// Displayed name: user profiles keep their native name, every other node
    /// is translated in context "KvProfile_Profile".
    QString name() const;
    /// Translated native description (context "KvProfile_Profile"), for every node.
    QString description() const;

    QString nativeName() const { return m_nativeName; }
    void setNativeName(const QString &name);
    QString nativeDescription() const { return m_nativeDescription; }
    void setNativeDescription(const QString &description) { m_nativeDescription = description; }

    QPixmap icon() const { return m_icon; }
    QPixmap iconLarge() const { return m_iconLarge; }
    /// Loads the image at path and scales it by the screen zoom, for the screens' device pixel
    /// ratio: where zoom times ratio is above 1 from a "name@2x" file beside it when there is
    /// one. The pixmap carries the ratio (its size() is in device pixels). A bad path leaves a
    /// null pixmap.
    void setIcon(const QString &path);
    void setIconLarge(const QString &path);
    /// Sets already loaded pixmaps unchanged (used when copying profiles).
    void setIconPixmap(const QPixmap &pixmap) { m_icon = pixmap; }
    void setIconLargePixmap(const QPixmap &pixmap) { m_iconLarge = pixmap; }

    int getSequence() const { return m_sequence; }
    void setSequence(int sequence) { m_sequence = sequence; }
    int getFlags() const { return m_flags; }
    void setFlags(int flags) { m_flags = flags; }

    KvProfileModel *model() const { return m_model; }
    void setModel(KvProfileModel *model);
    /// Drops the remembered displayed name, so name() asks the translator again.
    void forgetDisplayedName() const { m_displayedNameRevision = 0; }

    /// Loads and zoom-scales an icon file as setIcon() does.
    static QPixmap loadScaledPixmap(const QString &path);

private:
    Q_DISABLE_COPY(KvProfileModelItem)
    QString displayedName() const;

    KvProfileModel *m_model = nullptr;
    QString m_nativeName;
    QPixmap m_icon;
    QPixmap m_iconLarge;
    QString m_nativeDescription;
    int m_sequence = 0;
    int m_flags = 0;
    // name() as last computed, valid while the model's name revision is unchanged.
    mutable QString m_displayedName;
    mutable quint64 m_displayedNameRevision = 0;
};

#endif
