#ifndef HXPRODUCTINFO_H
#define HXPRODUCTINFO_H

#include "kvprofilehost_export.h"

#include <QHash>
#include <QString>

/**
 * Product parameters of the host ("about3DUrl", "profile_group_id",
 * "profile_item_id", ...). One process-wide instance.
 */
class KVPROFILEHOST_EXPORT HxProductInfo
{
public:
    /// The process-wide instance; never null.
    static HxProductInfo *instance();

    /// The value stored for key, or an empty string.
    QString extendParam(const QString &key) const;
    /// Stores value under key, replacing an earlier one.
    void setExtendParam(const QString &key, const QString &value);
    /// Forgets every stored parameter.
    void clearExtendParams();

private:
    HxProductInfo() = default;
    QHash<QString, QString> m_params;
};

#endif
