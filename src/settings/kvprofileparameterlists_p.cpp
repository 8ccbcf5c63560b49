/*
 * Fills the settings combos from a profile's comma-separated value lists and picks the row to
 * show. The profile fillers share one course: clear the combo, stop there if the profile does not
 * qualify, append the rows, then select the host record's value if one is given and the profile's
 * otherwise. Each row keeps its value as item data and selection searches that data, so labels can
 * be translated without disturbing it. Labels set with a SourceTextRole can be translated again in
 * place by retranslateLabels().
 */
#include "kvprofileparameterlists_p.h"

#include "ciinput.h"
#include "cooutput.h"
#include "kvhostcodecfield.h"
#include "kvprofileitem.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <QStringList>

namespace {

// Has to equal the context in the QT_TRANSLATE_NOOP marks below, or the lookup finds no
// translation.
const char *const Context = "KvProfileSettingDlg";

// The marks only register the texts for translation; the constants hold the English source. This
// one is also compared with row labels in fillFrameRates(), so a new wording here has to match the
// profile lists.
const char *const KeepOriginalLabel = QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Keep Original");
const char *const MonoLabel = QT_TRANSLATE_NOOP("KvProfileSettingDlg", "1 Channel Mono");
const char *const StereoLabel = QT_TRANSLATE_NOOP("KvProfileSettingDlg", "2 Channels Stereo");
const char *const FiveOneLabel = QT_TRANSLATE_NOOP("KvProfileSettingDlg", "5.1 Channels");
const char *const AutoLabel = QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Auto");

// A fixed choice: code becomes the item data, text is the source that gets translated when the
// combo is filled.
struct CodedText {
    int code;
    const char *text;
};

// Table order is row order, not code order. Row 0, the default selection, is therefore code 1.
const CodedText ZoomModes[] = {
    {1, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Letterbox")},
    {5, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Medium")},
    {4, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Pan & Scan")},
    {0, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Full")},
};

// KvProfile3DPanel relies on these codes being 10 to 19, both for choosing the anaglyph mode and
// for the picture index; a further type needs its ranges extended too.
const CodedText AnaglyphTypes[] = {
    {10, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Red/cyan anaglyph, monochrome")},
    {11, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Red/cyan anaglyph, half color")},
    {12, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Red/cyan anaglyph, full color")},
    {13, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Red/cyan anaglyph, high quality Dubois")},
    {14, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Green/magenta anaglyph, monochrome")},
    {15, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Green/magenta anaglyph, half color")},
    {16, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Green/magenta anaglyph, full color")},
    {17, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Amber/blue anaglyph, monochrome")},
    {18, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Amber/blue anaglyph, half color")},
    {19, QT_TRANSLATE_NOOP("KvProfileSettingDlg", "Amber/blue anaglyph, full color")},
};

QString translated(const char *source)
{
    return QCoreApplication::translate(Context, source);
}

// Changes the label and keeps its source beside it; the row's value in Qt::UserRole stays, so the
// row is still found by selectData().
void setTranslatedLabel(QComboBox *combo, int row, const char *source)
{
    combo->setItemText(row, translated(source));
    combo->setItemData(row, QString::fromLatin1(source), KvProfileParameterLists::SourceTextRole);
}

// A null profile counts as no video profile, so the video fillers need no null check of their own.
bool isVideoProfile(const KvProfileItem *profile)
{
    return profile && profile->audio_format == 0;
}

} // namespace

// Appends to the rows already there, so callers clear the combo first. For example, "128000$128
// kbps" as a number entry becomes the label "128 kbps" with the integer 128000 as data.
void KvProfileParameterLists::appendEntries(QComboBox *combo, const QString &list, EntryForm form)
{
    // Empty entries (an empty list text, doubled commas) offer nothing to choose.
    const QStringList entries = list.split(QLatin1Char(','));
    for (const QString &entry : entries) {
        if (entry.isEmpty())
            continue;
        QString value = entry;
        QString label = entry;
        // Plain entries are not split, so a "$" in one stays in both label and data.
        if (form != EntryForm::PlainEntries) {
            // Only the first "$" separates; further ones belong to the label.
            const int dollar = entry.indexOf(QLatin1Char('$'));
            if (dollar >= 0) {
                value = entry.left(dollar);
                label = entry.mid(dollar + 1);
            }
        }
        // The number is stored as an integer, because the number fillers search for a number and
        // not for text.
        if (form == EntryForm::NumberEntries)
            combo->addItem(QIcon(), label, value.toInt());
        else
            combo->addItem(QIcon(), label, value);
    }
}

void KvProfileParameterLists::selectData(QComboBox *combo, const QVariant &value)
{
    // findData() gives -1 when nothing matches, and that index clears the selection, including the
    // row Qt selects by itself when an empty combo gets its first one.
    combo->setCurrentIndex(combo->findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void KvProfileParameterLists::selectDataOrEdit(QComboBox *combo, const QString &value)
{
    const int row = combo->findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row >= 0)
        combo->setCurrentIndex(row);
    else
        combo->setEditText(value);
}

void KvProfileParameterLists::retranslateLabels(QComboBox *combo)
{
    for (int row = 0; row < combo->count(); ++row) {
        const QVariant source = combo->itemData(row, SourceTextRole);
        // The sources were stored with fromLatin1(), so toLatin1() gives back the exact key. Rows
        // without a source, such as labels taken from a profile's list, keep their text.
        if (source.isValid())
            combo->setItemText(row, translated(source.toString().toLatin1().constData()));
    }
}

// The result is searched among the row data, so it has to be written just as the profile's
// resolution entries are: 1280 and 720 give "1280*720".
QString KvProfileParameterLists::sizeText(int width, int height)
{
    return QStringLiteral("%1*%2").arg(width).arg(height);
}

QString KvProfileParameterLists::ratioText(int width, int height)
{
    return QStringLiteral("%1:%2").arg(width).arg(height);
}

QString KvProfileParameterLists::hostCodec(const char (&field)[32])
{
    return KvHostCodecField::read(field);
}

void KvProfileParameterLists::fillVideoCodecs(QComboBox *combo, const KvProfileItem *profile,
                                              const COOutput *output)
{
    combo->clear();
    if (!isVideoProfile(profile))
        return;
    appendEntries(combo, profile->video_codecs, EntryForm::CodecEntries);
    selectData(combo, output ? hostCodec(output->videoCodec) : profile->video_codec_name);
}

void KvProfileParameterLists::fillResolutions(QComboBox *combo, const KvProfileItem *profile,
                                              const COOutput *output)
{
    combo->clear();
    if (!isVideoProfile(profile))
        return;
    appendEntries(combo, profile->resolutions, EntryForm::PlainEntries);
    // A size missing from the list, such as a custom one, appears as edit text.
    selectDataOrEdit(combo, output ? sizeText(output->width, output->height)
                                   : sizeText(profile->width, profile->height));
}

void KvProfileParameterLists::fillAspectRatios(QComboBox *combo, const KvProfileItem *profile,
                                               const COOutput *output)
{
    combo->clear();
    if (!isVideoProfile(profile))
        return;
    // "0:0" is what ratioText() makes of a ratio of 0 by 0, so such a profile or record selects
    // this row. A ratio other than the three offered goes into the edit text.
    combo->addItem(QIcon(), translated(AutoLabel), QStringLiteral("0:0"));
    combo->setItemData(0, QString::fromLatin1(AutoLabel), SourceTextRole);
    combo->addItem(QIcon(), QStringLiteral("4:3"), QStringLiteral("4:3"));
    combo->addItem(QIcon(), QStringLiteral("16:9"), QStringLiteral("16:9"));
    selectDataOrEdit(combo, output ? ratioText(output->displayRatioWidth, output->displayRatioHeight)
                                   : ratioText(profile->DisplayRatioWidth, profile->DisplayRatioHeight));
}

void KvProfileParameterLists::fillFrameRates(QComboBox *combo, const KvProfileItem *profile,
                                             const COOutput *output)
{
    combo->clear();
    if (!isVideoProfile(profile))
        return;
    appendEntries(combo, profile->frame_rates, EntryForm::NumberEntries);
    for (int row = 0; row < combo->count(); ++row) {
        // The label arrives in English from the profile's list, so it is compared with the source
        // text before being replaced by its translation. The other rates keep the list's labels.
        if (combo->itemText(row) == QLatin1String(KeepOriginalLabel))
            setTranslatedLabel(combo, row, KeepOriginalLabel);
    }
    selectData(combo, output ? output->frameRate : profile->frame_rate);
}

void KvProfileParameterLists::fillVideoBitrates(QComboBox *combo, const KvProfileItem *profile,
                                                const COOutput *output)
{
    combo->clear();
    if (!isVideoProfile(profile))
        return;
    appendEntries(combo, profile->video_bitrates, EntryForm::NumberEntries);
    selectData(combo, output ? output->videoBitrate : profile->video_bitrate);
}

void KvProfileParameterLists::fillZoomModes(QComboBox *combo, const KvProfileItem *profile,
                                            std::optional<int> storedZoom, const CIInput *input)
{
    combo->clear();
    if (!isVideoProfile(profile))
        return;
    for (const CodedText &mode : ZoomModes)
        combo->addItem(QIcon(), translated(mode.text), mode.code);
    // Later sources win: row 0, then the stored zoom, then the host record. A stored zoom of 4
    // selects row 2. A code missing from the table gives -1 and leaves no selection, even if an
    // earlier source had a match.
    int row = 0;
    if (storedZoom)
        row = combo->findData(*storedZoom);
    if (input)
        row = combo->findData(input->zoomMode);
    combo->setCurrentIndex(row);
}

void KvProfileParameterLists::fillAudioCodecs(QComboBox *combo, const KvProfileItem *profile,
                                              const COOutput *output)
{
    combo->clear();
    // The audio fillers ask only for a profile, so their lists are filled for video profiles as
    // well.
    if (!profile)
        return;
    appendEntries(combo, profile->audio_codecs, EntryForm::CodecEntries);
    selectData(combo, output ? hostCodec(output->audioCodec) : profile->audio_codec_name);
}

void KvProfileParameterLists::fillSampleRates(QComboBox *combo, const KvProfileItem *profile,
                                              const COOutput *output)
{
    combo->clear();
    if (!profile)
        return;
    appendEntries(combo, profile->sample_rates, EntryForm::NumberEntries);
    selectData(combo, output ? output->sampleRate : profile->sample_rate);
}

void KvProfileParameterLists::fillChannels(QComboBox *combo, const KvProfileItem *profile, const COOutput *output)
{
    combo->clear();
    if (!profile)
        return;
    appendEntries(combo, profile->channels, EntryForm::NumberEntries);
    for (int row = 0; row < combo->count(); ++row) {
        // Chosen by value, not by label: whatever the list calls 1, 2 and 6 channels is replaced
        // by a translatable label. Other counts keep theirs, as does an entry without a number,
        // whose data is 0.
        switch (combo->itemData(row).toInt()) {
        case 1: setTranslatedLabel(combo, row, MonoLabel); break;
        case 2: setTranslatedLabel(combo, row, StereoLabel); break;
        case 6: setTranslatedLabel(combo, row, FiveOneLabel); break;
        default: break;
        }
    }
    selectData(combo, output ? output->channels : profile->channel);
}

void KvProfileParameterLists::fillAudioBitrates(QComboBox *combo, const KvProfileItem *profile,
                                                const COOutput *output)
{
    combo->clear();
    if (!profile)
        return;
    appendEntries(combo, profile->audio_bitrates, EntryForm::NumberEntries);
    selectData(combo, output ? output->audioBitrate : profile->audio_bitrate);
}

// Needs no profile, unlike fillZoomModes(). The rows carry no SourceTextRole, so
// retranslateLabels() passes over them; filling again translates them but returns the selection to
// row 0.
void KvProfileParameterLists::fillZoomModeChoices(QComboBox *combo)
{
    combo->clear();
    for (const CodedText &mode : ZoomModes)
        combo->addItem(QIcon(), translated(mode.text), mode.code);
    combo->setCurrentIndex(0);
}

// Selects nothing itself; KvProfile3DPanel::setOutputType() picks the row by its code, so the
// combo has to be filled before that call.
void KvProfileParameterLists::fillAnaglyphTypes(QComboBox *combo)
{
    combo->clear();
    for (const CodedText &type : AnaglyphTypes) {
        const QString text = translated(type.text);
        combo->addItem(QIcon(), text, type.code);
        // addItem() appends, so the last row is the one just added. The tool tip is fixed in the
        // language of this call, like the label.
        combo->setItemData(combo->count() - 1, text, Qt::ToolTipRole);
    }
}
