/*
 * Describes the fields of a profile in one table, so that XML reading and writing, database
 * import, copying and comparing share one list of names and conversions. Each entry pairs an XML
 * element and an optional column with a getter and a setter, either for text or for int. The
 * lookups find an entry by name; the conversion methods then branch on its kind and go through
 * those accessors. The table is constant and holds no profile, so the caller passes one in each
 * time.
 */
#include "kvprofilefield_p.h"

#include "kvprofileitem.h"
#include "kvsqlvalue_p.h"

#include <iterator>

namespace {

// The member is a template argument, not a captured value, so each field gets an ordinary function
// whose address fits the table's function pointers.
template<QString KvProfileItem::*Member>
QString textOf(const KvProfileItem &p)
{
    return p.*Member;
}
template<QString KvProfileItem::*Member>
void setTextOf(KvProfileItem &p, const QString &value)
{
    p.*Member = value;
}
template<int KvProfileItem::*Member>
int integerOf(const KvProfileItem &p)
{
    return p.*Member;
}
template<int KvProfileItem::*Member>
void setIntegerOf(KvProfileItem &p, int value)
{
    p.*Member = value;
}
template<bool KvProfileItem::*Member>
int booleanOf(const KvProfileItem &p)
{
    return p.*Member ? 1 : 0;
}
template<bool KvProfileItem::*Member>
void setBooleanOf(KvProfileItem &p, int value)
{
    // Only 1 counts as true: 2 or -1 stores false, and booleanOf() then gives back 0.
    p.*Member = value == 1;
}

// The three builders fill the accessor pair of their kind and leave the other pair null, so code
// must check kind before calling through an entry. Text uses the first pair; Integer and Boolean
// share the second.
template<QString KvProfileItem::*Member>
constexpr KvProfileField text(const char *element, const char *column, int flags = KvProfileField::NoFlag)
{
    return {element, column, KvProfileField::Text, flags, &textOf<Member>, &setTextOf<Member>, nullptr, nullptr};
}
template<int KvProfileItem::*Member>
constexpr KvProfileField integer(const char *element, const char *column, int flags = KvProfileField::NoFlag)
{
    return {element, column, KvProfileField::Integer, flags, nullptr, nullptr, &integerOf<Member>, &setIntegerOf<Member>};
}
template<bool KvProfileItem::*Member>
constexpr KvProfileField boolean(const char *element, const char *column, int flags = KvProfileField::NoFlag)
{
    return {element, column, KvProfileField::Boolean, flags, nullptr, nullptr, &booleanOf<Member>, &setBooleanOf<Member>};
}

// The node part of the record lives behind accessors of KvProfileModelItem.
QString nameOf(const KvProfileItem &p) { return p.nativeName(); }
void setNameOf(KvProfileItem &p, const QString &value) { p.setNativeName(value); }
QString descriptionOf(const KvProfileItem &p) { return p.nativeDescription(); }
void setDescriptionOf(KvProfileItem &p, const QString &value) { p.setNativeDescription(value); }
int flagsOf(const KvProfileItem &p) { return p.getFlags(); }
void setFlagsOf(KvProfileItem &p, int value) { p.setFlags(value); }

using F = KvProfileField;
using P = KvProfileItem;

// In the order of the profile element. Columns as in profile_item; the import
// leaves the flags and the 3D columns to the set SQL files.
const KvProfileField Fields[] = {
    {"ProfileName", "name", F::Text, F::NotCopied | F::TrimmedFromDatabase, &nameOf, &setNameOf, nullptr, nullptr},
    text<&P::icon>("ProfileIcon", "icon", F::SmallPicture),
    text<&P::icon_large>("ProfileIconLarge", "icon_large", F::LargePicture),
    {"Description", "description", F::Text, F::TrimmedFromDatabase, &descriptionOf, &setDescriptionOf, nullptr, nullptr},
    {"Flags", "flags", F::Integer, F::NotImported, nullptr, nullptr, &flagsOf, &setFlagsOf},
    text<&P::format_ext>("FormatExt", "format_ext"),
    text<&P::format_name>("FormatName", "format_name"),
    integer<&P::audio_format>("AudioFormat", "audio_format"),
    integer<&P::a3d_output>("A3DOutput", "3d_output", F::NotImported),
    integer<&P::a3d_depth>("A3DDepth", "3d_depth", F::NotImported),
    boolean<&P::a3d_switch_LR>("A3DSwitchLR", "3d_switch_LR", F::NotImported),
    text<&P::video_codec_name>("VideoCodecName", "video_codec_name"),
    integer<&P::width>("Width", "width"),
    integer<&P::height>("Height", "height"),
    integer<&P::keep_ori_frame_rate>("KeepOriFrameRate", "keep_ori_frame_rate"),
    integer<&P::frame_rate>("FrameRate", "frame_rate"),
    integer<&P::video_bitrate>("VideoBitRate", "video_bitrate"),
    integer<&P::DisplayRatioWidth>("DisplayRatioWidth", nullptr),
    integer<&P::DisplayRatioHeight>("DisplayRatioHeight", nullptr),
    text<&P::audio_codec_name>("AudioCodecName", "audio_codec_name"),
    integer<&P::sample_rate>("SampleRate", "sample_rate"),
    integer<&P::audio_bitrate>("AudioBitRate", "audio_bitrate"),
    integer<&P::channel>("Channel", "channel"),
    text<&P::extra_param>("ExtraParam", "extra_param"),
    text<&P::resolutions>("Resolutions", "resolutions"),
    text<&P::frame_rates>("FrameRates", "frame_rates"),
    text<&P::video_codecs>("VideoCodecs", "video_codecs"),
    text<&P::video_bitrates>("VideoBitRates", "video_bitrates"),
    text<&P::sample_rates>("SampleRates", "sample_rates"),
    text<&P::channels>("Channels", "channels"),
    text<&P::audio_codecs>("AudioCodecs", "audio_codecs"),
    text<&P::audio_bitrates>("AudioBitRates", "audio_bitrates"),
};

} // namespace

// Points into the static table, so the pointers stay valid for the whole run and nobody frees
// them. Walking from here to end() visits the fields in profile element order.
const KvProfileField *KvProfileField::begin()
{
    return std::begin(Fields);
}

const KvProfileField *KvProfileField::end()
{
    return std::end(Fields);
}

int KvProfileField::count()
{
    return int(std::size(Fields));
}

const KvProfileField *KvProfileField::byElement(QLatin1String element)
{
    // A linear search with an exact, case-sensitive match: "width" does not find "Width". An
    // unknown name gives null, which the caller must check.
    for (const KvProfileField &field : Fields) {
        if (field.elementName() == element)
            return &field;
    }
    return nullptr;
}

const KvProfileField *KvProfileField::byColumn(QLatin1String column)
{
    for (const KvProfileField &field : Fields) {
        // The display ratio fields have a null column and exist in XML only; they are skipped
        // here, so no column name leads to them.
        if (field.column && field.columnName() == column)
            return &field;
    }
    return nullptr;
}

QString KvProfileField::xmlValue(const KvProfileItem &profile) const
{
    // Text goes out as stored, with no XML escaping here. A Boolean is written as "1" or "0",
    // since its getter returns an int.
    if (kind == Text)
        return text(profile);
    // The 32-bit field widened, so negative values keep their sign.
    return QString::number(static_cast<qlonglong>(integer(profile)));
}

void KvProfileField::setFromXml(KvProfileItem &profile, const QString &value) const
{
    // Text is kept untrimmed. Numbers are read as decimal whatever their prefix, so "010" gives
    // 10, while "", "abc" and "3000000000" (beyond int) all give 0 rather than an error. A Boolean
    // therefore becomes false on unreadable input.
    if (kind == Text)
        setText(profile, value);
    else
        setInteger(profile, value.toInt(nullptr, 10));
}

void KvProfileField::setFromDatabase(KvProfileItem &profile, const QVariant &value) const
{
    if (kind == Text) {
        setText(profile, has(TrimmedFromDatabase) ? value.toString().trimmed() : value.toString());
        return;
    }
    // QVariant::toInt() cuts 64-bit values to 32 bits and rounds any REAL, 1e300 included.
    int number = 0;
    // The result of the conversion is not checked; number starts at 0 so that it has a defined
    // value even if nothing is written to it.
    KvSqlValue::toInt(value, &number);
    setInteger(profile, number);
}

QVariant KvProfileField::databaseValueFromXml(const QString &value) const
{
    // Parses numbers as setFromXml() does, but needs no profile. A Boolean is not narrowed here:
    // "2" stays 2 in the returned value, and becomes false only when setFromDatabase() passes it
    // to the setter.
    if (kind == Text)
        return value;
    return value.toInt(nullptr, 10);
}

void KvProfileField::copy(KvProfileItem &profile, const KvProfileItem &other) const
{
    // Copies one field whatever its flags say. NotCopied is not looked at here, so a caller that
    // wants to honour it must test has() first.
    if (kind == Text)
        setText(profile, text(other));
    else
        setInteger(profile, integer(other));
}

bool KvProfileField::equal(const KvProfileItem &a, const KvProfileItem &b) const
{
    // Compares the stored values, not their XML form. Text must match exactly, case and spaces
    // included, though a null string equals an empty one.
    return kind == Text ? text(a) == text(b) : integer(a) == integer(b);
}
