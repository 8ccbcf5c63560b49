#include "kvprofilesettingdlgui_p.h"

#include "kvprofilebox.h"
#include "kvprofilesettingshelp_p.h"

#include "hxresourcemgr.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QTextEdit>


namespace {

// The parameter labels are at least 96 pixels (zoomed) wide. A label held at
// that floor cuts off a longer translation ("Seitenverhältnis:"), so each
// column of labels grows to its longest text and the dialog's minimum width by
// what the label columns grew; in English nothing grows. The Video and Audio
// boxes' label columns get one width, so their fields line up as one table.
void fitLabelsToTexts(QDialog *dialog, const KvProfileSettingDlgUi &ui)
{
    const int floor = static_cast<int>(HxResourceMgr::getZoomDPI() * 96);
    const auto fitColumn = [floor](std::initializer_list<QLabel *> column) {
        int width = floor;
        for (QLabel *label : column) {
            // Measured from the text: the label's size hint already includes its minimum width.
            const QMargins margins = label->contentsMargins();
            const int text = label->fontMetrics().size(Qt::TextSingleLine | Qt::TextShowMnemonic, label->text()).width()
                + margins.left() + margins.right() + 2 * label->margin();
            width = qMax(width, text);
        }
        for (QLabel *label : column)
            label->setMinimumWidth(width);
        return width - floor;
    };
    const int grown = fitColumn({ui.label_2, ui.label_3, ui.label_5, ui.label_6, ui.label_8})
        + fitColumn({ui.label_4, ui.label_10, ui.label_7, ui.label_9});
    dialog->setMinimumWidth(ui.baseMinimumWidth + grown);
}

// New texts reach an outer layout's size hints only through the posted layout
// requests of the frames and group boxes between; refresh them now, innermost first.
void refreshSizeHints(QWidget *widget)
{
    const QList<QWidget *> children = widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (child->isWindow())
            continue;
        refreshSizeHints(child);
        if (QLayout *layout = child->layout()) {
            layout->invalidate();
            child->updateGeometry();
        }
    }
}

} // namespace

void KvProfileSettingDlgUi::fitToTexts(QDialog *dialog)
{
    fitLabelsToTexts(dialog, *this);
    refreshSizeHints(dialog);
    // The rows with the platform's margins may need more than the form's width even in English.
    dialog->setMinimumWidth(qMax(dialog->minimumWidth(), dialog->layout()->minimumSize().width()));
}

void KvProfileSettingDlgUi::setupUi(QDialog *dialog)
{
    // The form reads the video grid row by row (Zoom Mode follows Video Bitrate)
    // and keeps the help out of the Tab chain: the help follows the focus, and as
    // a stop of its own it would only show its own (empty) help.
    Ui_KvProfileSettingDlg::setupUi(dialog);

    // The platform's dialog margins around the client (a layout on a frame would get
    // the smaller ones of a child widget); the rows inside line up with them.
    const QStyle *style = dialog->style();
    verticalLayout_7->setSpacing(style->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, dialog));
    verticalLayout_7->setContentsMargins(style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, dialog),
                                         style->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, dialog),
                                         style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, dialog),
                                         style->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, dialog));

    // The fields widen with the zoom as their texts do; below zoom 1 they keep the form's width.
    const double zoom = qMax(1.0, HxResourceMgr::getZoomDPI());
    for (QComboBox *combo : {cmbVideoCodecs, cmbFrameRates, cmbResolutions, cmbOutputAspectRatio, cmbVideoBitrates,
                             cmbAudioCodecs, cmbSampleRates, cmbChannels, cmbAudioBitrates})
        combo->setMinimumWidth(static_cast<int>(combo->minimumWidth() * zoom));

    labelAnaglyphType = new QLabel(frm3DSettings);
    labelAnaglyphType->setObjectName(QStringLiteral("labelAnaglyphType"));
    labelAnaglyphType->setBuddy(cmb3DAnaglyph);
    labelAnaglyphType->hide();

    retranslateCodeTexts();
}

void KvProfileSettingDlgUi::retranslateUi(QDialog *dialog)
{
    Ui_KvProfileSettingDlg::retranslateUi(dialog);
    retranslateCodeTexts();
}

void KvProfileSettingDlgUi::retranslateCodeTexts()
{
    // Controls without a label of their own.
    cmbResolutions->lineEdit()->setAccessibleName(
        QCoreApplication::translate("KvProfileSettingDlg", "Resolution (width*height)"));
    cmbOutputAspectRatio->lineEdit()->setAccessibleName(
        QCoreApplication::translate("KvProfileSettingDlg", "Aspect ratio (width:height)"));
    labelAnaglyphType->setText(QCoreApplication::translate("KvProfileSettingDlg", "Anaglyph type"));

    describeFields();
    assignMnemonics();
}

void KvProfileSettingDlgUi::describeFields()
{
    QWidget *const fields[] = {cmbProfile, cmbVideoCodecs, cmbResolutions, cmbOutputAspectRatio, cmbFrameRates,
                               cmbVideoBitrates, cmbZoomMode, cmbAudioCodecs, cmbSampleRates, cmbChannels,
                               cmbAudioBitrates, chk3DEnable, radio3DAnaglyph, cmb3DAnaglyph, radio3DSideHalf,
                               radio3DSide, radioTopBottomHalf, radioTopBottom, slider3DDepth, spin3DDepth,
                               chk3DSwitchLR};
    for (QWidget *field : fields) {
        const QString notice = KvProfileSettingsHelp::noticeFor(field->objectName());
        field->setAccessibleDescription(notice);
        // In an editable combo the keyboard is in its line edit.
        if (auto *combo = qobject_cast<QComboBox *>(field)) {
            if (QLineEdit *edit = combo->lineEdit())
                edit->setAccessibleDescription(notice);
        }
    }
    describeSplitScreen();
}

QString KvProfileSettingDlgUi::splitScreenNotice() const
{
    for (QRadioButton *radio : {radio3DSideHalf, radio3DSide, radioTopBottomHalf, radioTopBottom}) {
        if (radio->isChecked())
            return KvProfileSettingsHelp::noticeFor(radio->objectName());
    }
    return QString();
}

void KvProfileSettingDlgUi::describeSplitScreen()
{
    const QString notice = splitScreenNotice();
    if (radio3DSplitScreen->accessibleDescription() != notice)
        radio3DSplitScreen->setAccessibleDescription(notice);
}

namespace {

// The letter after a single "&" of text (the mnemonic Qt shows), or a null character.
QChar mnemonicOf(const QString &text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toUpper();
        ++i;
    }
    return QChar();
}

// text with "&" before its first letter not in taken, word starts tried first;
// the letter is added to taken. A text that has a mnemonic already keeps it.
QString withMnemonic(const QString &text, QString &taken)
{
    const QChar own = mnemonicOf(text);
    if (!own.isNull()) {
        taken.append(own);
        return text;
    }
    for (const bool wordStartsOnly : {true, false}) {
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (!c.isLetterOrNumber() || taken.contains(c.toUpper()))
                continue;
            if (wordStartsOnly && i > 0 && text.at(i - 1).isLetterOrNumber())
                continue;
            taken.append(c.toUpper());
            return text.left(i) + QLatin1Char('&') + text.mid(i);
        }
    }
    return text;
}

} // namespace

void KvProfileSettingDlgUi::assignMnemonics()
{
    QString taken;
    const auto buttons = buttonBox->buttons();
    for (QAbstractButton *button : buttons) {
        const QChar letter = mnemonicOf(button->text());
        if (!letter.isNull())
            taken.append(letter);
    }
    // In the order the keyboard meets the fields, so the first fields get their initials.
    QLabel *const labels[] = {label, label_2, label_4, label_3, label_10, label_5, label_12,
                              label_6, label_7, label_8, label_9, label_11};
    for (QLabel *fieldLabel : labels)
        fieldLabel->setText(withMnemonic(fieldLabel->text(), taken));
}
