#ifndef KVPROFILEMODELITEM_H
#define KVPROFILEMODELITEM_H

#include "kvprofile_export.h"

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QString>

#include <memory>

class QPainter;
class QStyleOptionViewItem;
class QModelIndex;
class KvProfileModel;

/**
 * @brief Base of every catalogue node (group or profile).
 *
 * Holds what all nodes share: the native (stored) name and description and
 * their translated forms, a small and a large icon scaled to the screen zoom
 * factor (HxResourceMgr::getZoomDPI()), a sequence number, a flags word and the
 * catalogue model that holds the node.
 *
 * A node holds data only: its pictures are QImages, so nodes (and the whole
 * catalogue) can be made and filled on any thread, with or without a GUI
 * application. The pixmap accessors (icon(), iconLarge(), showIcon()) make the
 * pixmap on the GUI thread when asked, once per picture (QPixmapCache); call
 * them on the GUI thread only. How a node paints itself (paintItem()) is the
 * picker's: the member forwards to the row painter that the picker provides,
 * and paints nothing where the library's picker is not linked in.
 *
 * Ownership: a node of a catalogue has the KvProfileModel as its QObject
 * parent and dies with it; groups and the model list nodes through plain
 * (borrowed) pointers. The model() pointer is a back-reference, independent of
 * the QObject parent, and is not owned.
 *
 * @since 1.0
 */
class KVPROFILE_EXPORT KvProfileModelItem : public QObject
{
    Q_OBJECT
public:
    /// The kind of a node, as itemType() answers.
    enum ItemType {
        Type_Group = 1, ///< a group (KvProfileGroup and its built-in kinds)
        Type_Item = 2   ///< a profile (KvProfileItem)
    };
    Q_ENUM(ItemType)

    /**
     * Creates a node with empty texts, null icons, sequence 0, flags 0 and no model.
     * @param parent the QObject parent (the catalogue model for a node of a catalogue), or null
     */
    explicit KvProfileModelItem(QObject *parent = nullptr);
    /// Destroys the node; groups that list it are not told (nodes die with their model).
    ~KvProfileModelItem() override;

    /// @return the kind of the node
    virtual ItemType itemType() const = 0;
    /**
     * @param option the style of the row @param index the row's catalogue index
     * @return the width the row asks for; 0 (the view decides)
     */
    virtual int preferredWidth(const QStyleOptionViewItem &option, const QModelIndex &index) const = 0;
    /**
     * @param option the style of the row @param index the row's catalogue index
     * @return the height of the row in the picker, scaled by the screen zoom factor
     */
    virtual int preferredHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const = 0;
    /**
     * Paints the node as a row of the picker's popup.
     * @param painter the painter of the view (borrowed) @param option the style and rectangle of the row
     * @param index the row's catalogue index
     */
    virtual void paintItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const = 0;
    /// @return the pixmap the views draw as the row icon (the small icon of a group, the large one of a profile)
    virtual QPixmap showIcon() const = 0;

    /**
     * @return the displayed name: user profiles keep their native name, every other node
     * is translated in context "KvProfile_Profile"
     */
    QString name() const;
    /// @return the translated native description (context "KvProfile_Profile"), for every node
    QString description() const;

    /// @return the name as stored, the key for translation and for lookups by name
    QString nativeName() const;
    /// Sets the stored name and tells the model, whose name lookups follow. @param name the new name
    void setNativeName(const QString &name);
    /// @return the description as stored, the key for translation
    QString nativeDescription() const;
    /// @param description the description as stored, translated by description()
    void setNativeDescription(const QString &description);

    /// @return the small icon, already scaled to the screen zoom factor (GUI thread only)
    QPixmap icon() const;
    /// @return the large icon, already scaled to the screen zoom factor (GUI thread only)
    QPixmap iconLarge() const;
    /**
     * @return the small icon's picture, scaled to the screen zoom factor and carrying the
     * device pixel ratio it was made for; any thread
     * @since 2.0
     */
    QImage iconImage() const;
    /**
     * @return the large icon's picture, as iconImage() gives the small one; any thread
     * @since 2.0
     */
    QImage iconLargeImage() const;
    /**
     * Loads the small icon and scales it by the screen zoom, for the screens' device pixel
     * ratio: where zoom times ratio is above 1 from a "name@2x" file beside it when there is
     * one. The pixmap carries the ratio (its size() is in device pixels).
     * @param path the image file; a bad path leaves a null pixmap
     */
    void setIcon(const QString &path);
    /// Loads the large icon as setIcon() loads the small one. @param path the image file
    void setIconLarge(const QString &path);
    /// Sets an already loaded small icon unchanged (GUI thread only). @param pixmap the icon
    void setIconPixmap(const QPixmap &pixmap);
    /// Sets an already loaded large icon unchanged (GUI thread only). @param pixmap the icon
    void setIconLargePixmap(const QPixmap &pixmap);
    /**
     * Sets an already loaded small icon unchanged (used when copying profiles); any thread.
     * @param image the picture, already scaled, with its device pixel ratio
     * @since 2.0
     */
    void setIconImage(const QImage &image);
    /**
     * Sets an already loaded large icon unchanged; any thread.
     * @param image the picture, already scaled, with its device pixel ratio
     * @since 2.0
     */
    void setIconLargeImage(const QImage &image);

    /// @return the ordering number kept for the host (the catalogue orders by the groups' lists)
    int getSequence() const;
    /// @param sequence the ordering number kept for the host
    void setSequence(int sequence);
    /// @return the flags word; bit 0 (value 1) marks 3D content, the other bits are kept unchanged
    int getFlags() const;
    /// @param flags the flags word (bit 0: 3D)
    void setFlags(int flags);

    /// @return the catalogue that holds the node (borrowed), or null
    KvProfileModel *model() const;
    /**
     * Sets the catalogue that holds the node; the node does not own it.
     * @param model the catalogue (borrowed), or null
     */
    void setModel(KvProfileModel *model);
    /// Drops the remembered displayed name, so name() asks the translator again.
    void forgetDisplayedName() const;

    /// @param path the image file @return the image loaded and zoom-scaled as setIcon() does; null for a bad path
    static QPixmap loadScaledPixmap(const QString &path);
    /**
     * Loads a picture as setIcon() does, on any thread.
     * @param path the image file
     * @return the picture zoom-scaled for the screens' device pixel ratio; null for a bad path
     * @since 2.0
     */
    static QImage loadScaledImage(const QString &path);

private:
    Q_DISABLE_COPY(KvProfileModelItem)
    QString displayedName() const;

    class Private;
    std::unique_ptr<Private> const d;
};

#endif
