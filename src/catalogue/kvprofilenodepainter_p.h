#ifndef KVPROFILENODEPAINTER_P_H
#define KVPROFILENODEPAINTER_P_H

class KvProfileGroup;
class KvProfileItem;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;

/**
 * Paints catalogue nodes as rows of the picker. The nodes' paintItem() forwards
 * here: the catalogue holds data only and links without Qt Widgets, while row
 * painting needs the widget style and the picker's palette rules. The picker
 * registers its painter when its objects are loaded; without one (a program
 * linked against the lower layers alone) paintItem() paints nothing.
 *
 * Painting runs on the GUI thread; the painter makes the pixmaps it draws from
 * the nodes' pictures there.
 */
class KvProfileNodePainter
{
public:
    virtual ~KvProfileNodePainter();

    virtual void paintGroup(const KvProfileGroup &group, QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const = 0;
    virtual void paintProfile(const KvProfileItem &profile, QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const = 0;

    /// The registered painter, or null.
    static const KvProfileNodePainter *instance();
    /// Registers painter (not owned; it lives as long as the process), replacing any other.
    static void setInstance(const KvProfileNodePainter *painter);

protected:
    KvProfileNodePainter() = default;
};

#endif
