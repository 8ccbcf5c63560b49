// Row painting of catalogue nodes: placeholder until the picker lands.
#include "kvprofilegroup.h"
#include "kvprofileitem.h"

int KvProfileGroup::preferredWidth(const QStyleOptionViewItem &, const QModelIndex &) const { return 0; }
int KvProfileGroup::preferredHeight(const QStyleOptionViewItem &, const QModelIndex &) const { return 20; }
void KvProfileGroup::paintItem(QPainter *, const QStyleOptionViewItem &, const QModelIndex &) const { }
int KvProfileItem::preferredWidth(const QStyleOptionViewItem &, const QModelIndex &) const { return 0; }
int KvProfileItem::preferredHeight(const QStyleOptionViewItem &, const QModelIndex &) const { return 40; }
void KvProfileItem::paintItem(QPainter *, const QStyleOptionViewItem &, const QModelIndex &) const { }
