#ifndef KVPROFILEITEMDELEGATE_H
#define KVPROFILEITEMDELEGATE_H

#include "kvprofile_export.h"

#include <QPointer>
#include <QStyledItemDelegate>

class KvProfileModel;

/**
 * Paints picker rows: the style draws background, highlight and icon, then
 * the catalogue node behind the row draws its text and marks. Proxy indexes
 * are mapped to their source first.
 */
class KVPROFILE_EXPORT KvProfileItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit KvProfileItemDelegate(QObject *parent = nullptr);
    ~KvProfileItemDelegate() override;

    /// The catalogue (not owned); once it is destroyed the delegate draws nothing.
    void setModel(KvProfileModel *model);
    KvProfileModel *model() const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    /**
     * Tool tips of a row: over one of its marks (the hardware acceleration
     * pictures of a profile, the "New" text of a 3D group) what the mark
     * means, elsewhere the row's own tool tip.
     * @param event the help event; only QEvent::ToolTip is answered here
     * @param view the list the row belongs to (not owned)
     * @param option the row's rectangle and font as the row is painted
     * @param index the row
     * @return true when the event was handled
     */
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    QPointer<KvProfileModel> m_model;
};

#endif
