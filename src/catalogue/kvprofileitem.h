#ifndef KVPROFILEITEM_H
#define KVPROFILEITEM_H

#include "kvprofilemodelitem.h"
#include "kvprofiletypes.h"

struct CIInput;
struct COOutput;

/**
 * One output profile. The settings are public members named after the
 * database columns; the three 3D columns carry an "a" in front because an
 * identifier cannot begin with a digit.
 *
 * Note: the member `icon` (the stored file name) hides KvProfileModelItem::icon();
 * reach the pixmap through KvProfileModelItem (or showIcon()/iconLarge()).
 */
class KVPROFILE_EXPORT KvProfileItem : public KvProfileModelItem
{
    Q_OBJECT
public:
    explicit KvProfileItem(QObject *parent = nullptr);
    /// A fresh profile (id -1, no name, no model) with other's settings (see copy()).
    KvProfileItem(const KvProfileItem *other, QObject *parent);
    ~KvProfileItem() override;

    /// Copies description, icons, flags and every setting except the id;
    /// name, id, model and sequence stay. False (nothing changes) for null.
    bool copy(const KvProfileItem *other);
    /// Takes the host's current output settings and 3D values; both must be valid.
    bool adjustByOutput(const CIInput *input, const COOutput *output);

    bool is3DProfile() const { return (getFlags() & 1) != 0; }
    /// True exactly when the trimmed codec is "libx264".
    bool isCUDASupportVideoCodec(const QString &codec) const;
    /// As isCUDASupportVideoCodec(), but false for the profiles 37, 213, 265, 269, 270 and 287.
    bool isATISupportVideoCodec(const QString &codec) const;

    int profileID() const { return m_profileID; }
    void setProfileID(int id);

    /**
     * @brief The 3D output (a3d_output) as a named value.
     * @return KvProfileTypes::Output3D::Off for any stored value below 1; otherwise the
     *         stored value, which may be one the enum does not name
     * @since 1.1
     */
    KvProfileTypes::Output3D output3D() const
    {
        return a3d_output < 1 ? KvProfileTypes::Output3D::Off : static_cast<KvProfileTypes::Output3D>(a3d_output);
    }
    /**
     * @brief Sets the 3D output (a3d_output) from a named value.
     * @param output the 3D output; its depth and left/right switch stay in a3d_depth and a3d_switch_LR
     * @since 1.1
     */
    void setOutput3D(KvProfileTypes::Output3D output) { a3d_output = static_cast<int>(output); }

    ItemType itemType() const override { return Type_Item; }
    int preferredWidth(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    int preferredHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QPixmap showIcon() const override { return iconLarge(); }

private:
    int m_profileID = -1;

public:
    QString icon;
    QString icon_large;
    QString format_ext;
    QString format_name;
    int audio_format = 0;
    int a3d_output = 0;
    int a3d_depth = 0;
    bool a3d_switch_LR = false;
    QString video_codec_name;
    int width = 0;
    int height = 0;
    int keep_ori_frame_rate = 0;
    int frame_rate = 0;
    int video_bitrate = 0;
    int DisplayRatioWidth = 0;
    int DisplayRatioHeight = 0;
    QString audio_codec_name;
    int sample_rate = 0;
    int audio_bitrate = 0;
    int channel = 0;
    QString extra_param;
    QString video_codecs;
    QString resolutions;
    QString frame_rates;
    QString video_bitrates;
    QString audio_codecs;
    QString sample_rates;
    QString audio_bitrates;
    QString channels;
};

#endif
