// Placeholder until the storage subsystem lands.
#include "kvprofile.h"
bool KvProfile::writeProfileElement(const KvProfileItem *, QDomElement &, QDomDocument &) { return false; }
bool KvProfile::readProfileElement(const QDomElement &, const QString &, KvProfileItem *) { return false; }
bool KvProfile::loadUserProfileFile(KvProfileUserGroup *, const QString &, const QString &) { return false; }
bool KvProfile::saveUserProfileFile(KvProfileUserGroup *, const QString &) { return false; }
bool KvProfile::loadRecentUsedFile(KvProfileRecentGroup *, const QString &) { return false; }
bool KvProfile::saveRecentUsedFile(KvProfileRecentGroup *, const QString &) { return false; }
bool KvProfile::loadGroupDescriptions(const QString &, const QString &, KvProfileModel *) { return false; }
bool KvProfile::loadProfileDescriptions(const QString &, const QString &, KvProfileModel *) { return false; }
KvProfile::LoadResult KvProfile::probeXmlFile(const QString &) { return Missing; }
