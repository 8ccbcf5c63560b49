#ifndef KVPROFILEBADGES_P_H
#define KVPROFILEBADGES_P_H

// The marks a picker row may carry beside its name, and what they mean in
// words: for tool tips and screen readers, who never see the pictures.
// Not installed.

#include <QList>
#include <QString>

class KvProfileModelItem;

namespace KvProfileBadges {

enum Badge {
    Cuda, ///< the CUDA picture of a profile whose video codec NVIDIA hardware encodes
    Ati,  ///< the ATI picture of a profile whose video codec AMD hardware encodes
    New   ///< the "New" text after the name of a 3D group
};

/// The badges the row of node shows, in the order they are drawn (left to right).
QList<Badge> badgesOf(const KvProfileModelItem *node);
/// What the badge means, translated (context "KvProfileBadges").
QString meaning(Badge badge);
/// The node's description followed by the meanings of its badges, one a line.
QString accessibleDescription(const KvProfileModelItem *node);

} // namespace KvProfileBadges

#endif
