#ifndef HXPRODUCTINFO_H
#define HXPRODUCTINFO_H

#include "kvprofilehost_export.h"

#include <QHash>
#include <QString>

/**
 * @brief Product parameters of the host: named texts, one process-wide instance.
 *
 * The library reads three of them; a host sets them with setExtendParam()
 * before it shows the picker or the settings dialog:
 *
 * | key | read by | meaning |
 * |---|---|---|
 * | "about3DUrl" | KvProfileSettingDlg, KvProfileView | the address of the "Learn more about 3D format" link of the 3D settings and of 3D groups (the label "labelAbout3DUrl" is built with it but stays hidden unless the host shows it) |
 * | "profile_group_id" | KvProfileSettingDlg | group id of the host's default profile, decimal |
 * | "profile_item_id" | KvProfileSettingDlg | profile id of the host's default profile, decimal |
 *
 * The two ids are used when the user deletes the last user profile in the
 * dialog while the model's KvProfileModel::defaultIndex() names a user profile
 * too: the dialog then selects the profile they name (nothing when either is
 * missing or not a number, or names no profile under a top-level group).
 *
 * @since 1.0
 */
class KVPROFILEHOST_EXPORT HxProductInfo
{
public:
    /// @return the process-wide instance; never null, owned by the library (do not delete it)
    static HxProductInfo *instance();

    /// @param key the parameter's name @return the value stored for key, or an empty string
    QString extendParam(const QString &key) const;
    /// Stores a parameter, replacing an earlier one. @param key the parameter's name @param value its text
    void setExtendParam(const QString &key, const QString &value);
    /// Forgets every stored parameter.
    void clearExtendParams();

private:
    HxProductInfo() = default;
    QHash<QString, QString> m_params;
};

#endif
