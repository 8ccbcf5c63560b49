#ifndef KVPROFILEITEMDELEGATE_H
#define KVPROFILEITEMDELEGATE_H

#include "kvprofile_export.h"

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

    void setModel(KvProfileModel *model) { m_model = model; }
    KvProfileModel *model() const { return m_model; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    KvProfileModel *m_model = nullptr;
};

#endif
