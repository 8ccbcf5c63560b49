#ifndef KVPROFILEITEM_H
#define KVPROFILEITEM_H

#include "kvprofilemodelitem.h"
#include "kvprofiletypes.h"

#include <memory>

struct CIInput;
struct COOutput;

/**
 * @brief One output profile (encoding preset) of the catalogue.
 *
 * The settings are public members named after the database columns; the
 * three 3D columns carry an "a" in front because an identifier cannot begin
 * with a digit. The eight choice lists (#video_codecs ... #channels) are the
 * raw texts the settings dialog offers: comma-separated entries, each
 * "value$label" (resolutions: plain "width*height").
 *
 * Note: the member `icon` (the stored file name) hides KvProfileModelItem::icon();
 * reach the pixmap through KvProfileModelItem (or showIcon()/iconLarge()).
 *
 * Ownership: a profile of a catalogue has the KvProfileModel as its QObject
 * parent (create it with `new KvProfileItem(model)` before
 * KvProfileModel::addUserProfile()); a temporary profile, such as the one a
 * host hands to KvProfileSettingDlg::getUserSettings(), may have none.
 *
 * @since 1.0
 */
class KVPROFILE_EXPORT KvProfileItem : public KvProfileModelItem
{
    Q_OBJECT
public:
    /**
     * Creates an empty profile: id -1, empty texts, every setting 0.
     * @param parent the QObject parent (the catalogue model for a profile of a catalogue), or null
     */
    explicit KvProfileItem(QObject *parent = nullptr);
    /**
     * Creates a fresh profile (id -1, no name, no model) with other's settings (see copy()).
     * @param other the profile to copy (borrowed; null gives an empty profile)
     * @param parent the QObject parent, or null
     */
    KvProfileItem(const KvProfileItem *other, QObject *parent);
    /// Destroys the profile; a profile still listed by a catalogue must leave it first.
    ~KvProfileItem() override;

    /**
     * Copies description, icons, flags and every setting except the id;
     * name, id, model and sequence stay.
     * @param other the profile to copy from (borrowed)
     * @return true; false (nothing changes) for null
     */
    bool copy(const KvProfileItem *other);
    /**
     * Takes the host's current output settings (every field of COOutput) and the 3D values of
     * CIInput, whether or not CIInput::Flag3DInForce is set. Names, icons, format, choice lists,
     * flags and id stay. Neither record is kept.
     * @param input the host's input record (borrowed)
     * @param output the host's output record (borrowed)
     * @return true; false (nothing changes) when either is null
     */
    bool adjustByOutput(const CIInput *input, const COOutput *output);

    /// @return whether bit 0 of the flags word (3D content) is set
    bool is3DProfile() const { return (getFlags() & 1) != 0; }
    /**
     * Whether the picker draws the CUDA badge (KvProfileModel::setCUDAIcon()) for a codec.
     * @param codec a video codec id, normally this profile's #video_codec_name
     * @return true exactly when the trimmed codec is "libx264" (case-sensitive)
     */
    bool isCUDASupportVideoCodec(const QString &codec) const;
    /**
     * Whether the picker draws the ATI badge (KvProfileModel::setATIIcon()) for a codec.
     * @param codec a video codec id, normally this profile's #video_codec_name
     * @return as isCUDASupportVideoCodec(), but false for the profiles 37, 213, 265, 269, 270 and 287
     */
    bool isATISupportVideoCodec(const QString &codec) const;

    /// @return the profile's id: database ids for shipped profiles, 10000 and up for user profiles, -1 for none
    int profileID() const;
    /**
     * Sets the id and tells the model, whose id lookups follow.
     * @param id the id; the model reaches only ids 0..65534
     */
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

    /// @return Type_Item
    ItemType itemType() const override { return Type_Item; }
    int preferredWidth(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    int preferredHeight(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintItem(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    /// @return the large icon
    QPixmap showIcon() const override { return iconLarge(); }

private:
    class Private;
    std::unique_ptr<Private> const d;

public:
    QString icon;               ///< file name of the small icon, relative to the icon directory
    QString icon_large;         ///< file name of the large icon, relative to the icon directory
    QString format_ext;         ///< output file extension
    QString format_name;        ///< output container format name
    int audio_format = 0;       ///< non-zero: audio-only output (the video settings do not apply)
    /// 3D output type ("3d_output"): 0 (and below) off, 1 side by side (full width), 2 side by side
    /// (half width), 3 top and bottom (full height), 4 top and bottom (half height); 10..19 anaglyphs:
    /// red/cyan 10 monochrome, 11 half colour, 12 full colour, 13 Dubois; green/magenta 14 monochrome,
    /// 15 half colour, 16 full colour; amber/blue 17 monochrome, 18 half colour, 19 full colour.
    int a3d_output = 0;
    int a3d_depth = 0;          ///< 3D depth ("3d_depth"), 1..50 when 3D is on
    bool a3d_switch_LR = false; ///< exchange the left and right views ("3d_switch_LR")
    QString video_codec_name;   ///< encoder name of the video codec, for instance "libx264"
    int width = 0;              ///< output width in pixels
    int height = 0;             ///< output height in pixels
    int keep_ori_frame_rate = 0; ///< keep the source frame rate; kept for the host, not read by the library
    int frame_rate = 0;         ///< output frame rate, a value of #frame_rates
    int video_bitrate = 0;      ///< video bitrate, a value of #video_bitrates
    int DisplayRatioWidth = 0;  ///< display aspect ratio, width term (0 with #DisplayRatioHeight 0: automatic)
    int DisplayRatioHeight = 0; ///< display aspect ratio, height term
    QString audio_codec_name;   ///< encoder name of the audio codec
    int sample_rate = 0;        ///< audio sample rate in Hz
    int audio_bitrate = 0;      ///< audio bitrate in bit/s
    int channel = 0;            ///< audio channel count (6 for 5.1)
    QString extra_param;        ///< extra encoder parameters; kept for the host, not read by the library
    QString video_codecs;       ///< choices for #video_codec_name: "id$name,..."
    QString resolutions;        ///< choices for #width and #height: "width*height,..."
    QString frame_rates;        ///< choices for #frame_rate: "value$label,..."
    QString video_bitrates;     ///< choices for #video_bitrate: "value$label,..."
    QString audio_codecs;       ///< choices for #audio_codec_name: "id$name,..."
    QString sample_rates;       ///< choices for #sample_rate: "value$label,..."
    QString audio_bitrates;     ///< choices for #audio_bitrate: "value$label,..."
    QString channels;           ///< choices for #channel: "value$label,..."
};

#endif
