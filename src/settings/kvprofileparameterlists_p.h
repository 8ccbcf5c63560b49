#ifndef KVPROFILEPARAMETERLISTS_P_H
#define KVPROFILEPARAMETERLISTS_P_H

// How the settings dialog turns a profile's value lists into combo rows and
// picks the row to show. Works on any QComboBox, so it is tested without the
// dialog. Not part of the public API.

#include "kvprofile_export.h"

#include <QString>
#include <QVariant>

#include <optional>

class QComboBox;
struct CIInput;
struct COOutput;
class KvProfileItem;

class KVPROFILE_EXPORT KvProfileParameterLists
{
public:
    /// Item role that keeps the untranslated source of a label the dialog
    /// translates, so that a language change can translate it again.
    static constexpr int SourceTextRole = Qt::UserRole + 1;

    enum class EntryForm {
        CodecEntries,   ///< id "$" name; data: the id as text
        NumberEntries,  ///< value "$" label; data: the value as integer (0 when no number)
        PlainEntries    ///< width "*" height; text and data alike
    };

    /// Appends one row per non-empty entry of the comma-separated list; an entry
    /// without "$" shows its value as its own label.
    static void appendEntries(QComboBox *combo, const QString &list, EntryForm form);
    /// Selects the row whose item data is value (exact, case-sensitive); none found leaves no selection.
    static void selectData(QComboBox *combo, const QVariant &value);
    /// As selectData(), but a value in no row becomes the edit text of the (editable) combo.
    static void selectDataOrEdit(QComboBox *combo, const QString &value);
    /// Translates again every row label that carries a SourceTextRole.
    static void retranslateLabels(QComboBox *combo);

    /// "%1*%2" and "%1:%2" with plain decimal integers.
    static QString sizeText(int width, int height);
    static QString ratioText(int width, int height);
    /// A codec id of a host record: 8-bit text up to its NUL, or the whole field when it has none.
    static QString hostCodec(const char (&field)[32]);

    // Each clears the combo and fills it from the profile's list; a given host
    // record preselects its value instead of the profile's. The video lists
    // stay empty for an audio-only profile; a null profile leaves them empty.
    static void fillVideoCodecs(QComboBox *combo, const KvProfileItem *profile, const COOutput *output);
    static void fillResolutions(QComboBox *combo, const KvProfileItem *profile, const COOutput *output);
    static void fillAspectRatios(QComboBox *combo, const KvProfileItem *profile, const COOutput *output);
    static void fillFrameRates(QComboBox *combo, const KvProfileItem *profile, const COOutput *output);
    static void fillVideoBitrates(QComboBox *combo, const KvProfileItem *profile, const COOutput *output);
    /// storedZoom: the zoom kept for a user profile (no value for a shipped one).
    static void fillZoomModes(QComboBox *combo, const KvProfileItem *profile, std::optional<int> storedZoom,
                              const CIInput *input);
    static void fillAudioCodecs(QComboBox *combo, const KvProfileItem *profile, const COOutput *output);
    static void fillSampleRates(QComboBox *combo, const KvProfileItem *profile, const COOutput *output);
    static void fillChannels(QComboBox *combo, const KvProfileItem *profile, const COOutput *output);
    static void fillAudioBitrates(QComboBox *combo, const KvProfileItem *profile, const COOutput *output);

    /// The four zoom modes, translated, row 0 selected.
    static void fillZoomModeChoices(QComboBox *combo);
    /// The ten anaglyph types, translated, each with its text as tool tip.
    static void fillAnaglyphTypes(QComboBox *combo);

private:
    KvProfileParameterLists() = delete;
};

#endif
