#ifndef KVPROFILEROWLAYOUT_P_H
#define KVPROFILEROWLAYOUT_P_H

// Where a profile row puts its texts, shared by the row painting and what the
// delegate draws over it (the matched parts of a search). Not installed.

#include <QRect>

class KvProfileItem;
class QStyleOptionViewItem;

namespace KvProfileRowLayout {

/// The rectangle of a profile row's name, laid out left to right (mirror it
/// with QStyle::visualRect for the row's direction).
QRect profileNameRect(const KvProfileItem &profile, const QStyleOptionViewItem &option);

} // namespace KvProfileRowLayout

#endif
