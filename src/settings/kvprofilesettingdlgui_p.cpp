#include "kvprofilesettingdlg_p.h"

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
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include <utility>

namespace {

QLabel *makeLabel(const char *name, QWidget *parent, bool parameterLabel)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (parameterLabel)
        label->setMinimumWidth(96);
    return label;
}

QComboBox *makeParameterCombo(const char *name, QWidget *parent, bool expanding)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setMinimumWidth(static_cast<int>(160 * qMax(1.0, HxResourceMgr::getZoomDPI())));
    if (expanding)
        combo->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    return combo;
}

QRadioButton *makeRadio(const char *name, QWidget *parent)
{
    auto *radio = new QRadioButton(parent);
    radio->setObjectName(QLatin1String(name));
    return radio;
}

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
    dialog->setObjectName(QStringLiteral("KvProfileSettingDlg"));
    dialog->resize(568, 638);

    verticalLayout_4 = new QVBoxLayout(dialog);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    verticalLayout_4->setSpacing(0);
    verticalLayout_4->setContentsMargins(0, 0, 0, 0);

    hxDialogExClient = new QFrame(dialog);
    hxDialogExClient->setObjectName(QStringLiteral("hxDialogExClient"));
    verticalLayout_7 = new QVBoxLayout(hxDialogExClient);
    verticalLayout_7->setObjectName(QStringLiteral("verticalLayout_7"));
    // The platform's dialog margins around the client; the rows inside line up with them.
    const QStyle *style = dialog->style();
    verticalLayout_7->setSpacing(style->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, dialog));
    verticalLayout_7->setContentsMargins(style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, dialog),
                                         style->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, dialog),
                                         style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, dialog),
                                         style->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, dialog));

    // Profile row
    frmProfileBackGround = new QFrame(hxDialogExClient);
    frmProfileBackGround->setObjectName(QStringLiteral("frmProfileBackGround"));
    frmProfileBackGround->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    horizontalLayout = new QHBoxLayout(frmProfileBackGround);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    label = makeLabel("label", frmProfileBackGround, false);
    horizontalLayout->addWidget(label);
    cmbProfile = new KvProfileBox(frmProfileBackGround);
    cmbProfile->setObjectName(QStringLiteral("cmbProfile"));
    cmbProfile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    horizontalLayout->addWidget(cmbProfile);
    btnProfileSaveAs = new QPushButton(frmProfileBackGround);
    btnProfileSaveAs->setObjectName(QStringLiteral("btnProfileSaveAs"));
    horizontalLayout->addWidget(btnProfileSaveAs);
    btnProfileDelete = new QPushButton(frmProfileBackGround);
    btnProfileDelete->setObjectName(QStringLiteral("btnProfileDelete"));
    horizontalLayout->addWidget(btnProfileDelete);
    verticalLayout_7->addWidget(frmProfileBackGround);

    frmMiddleContent = new QFrame(hxDialogExClient);
    frmMiddleContent->setObjectName(QStringLiteral("frmMiddleContent"));
    verticalLayout_2 = new QVBoxLayout(frmMiddleContent);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);

    // Video settings; row 2 of the grid stays empty.
    groupBox = new QGroupBox(frmMiddleContent);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    gridLayout_2 = new QGridLayout(groupBox);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    label_2 = makeLabel("label_2", groupBox, true);
    gridLayout_2->addWidget(label_2, 0, 0);
    cmbVideoCodecs = makeParameterCombo("cmbVideoCodecs", groupBox, true);
    gridLayout_2->addWidget(cmbVideoCodecs, 0, 1);
    label_4 = makeLabel("label_4", groupBox, true);
    gridLayout_2->addWidget(label_4, 0, 2);
    cmbFrameRates = makeParameterCombo("cmbFrameRates", groupBox, true);
    gridLayout_2->addWidget(cmbFrameRates, 0, 3);
    label_3 = makeLabel("label_3", groupBox, true);
    gridLayout_2->addWidget(label_3, 1, 0);
    cmbResolutions = makeParameterCombo("cmbResolutions", groupBox, true);
    cmbResolutions->setEditable(true);
    gridLayout_2->addWidget(cmbResolutions, 1, 1);
    label_10 = makeLabel("label_10", groupBox, true);
    gridLayout_2->addWidget(label_10, 1, 2);
    cmbOutputAspectRatio = makeParameterCombo("cmbOutputAspectRatio", groupBox, false);
    cmbOutputAspectRatio->setEditable(true);
    gridLayout_2->addWidget(cmbOutputAspectRatio, 1, 3);
    label_5 = makeLabel("label_5", groupBox, true);
    gridLayout_2->addWidget(label_5, 3, 0);
    cmbVideoBitrates = makeParameterCombo("cmbVideoBitrates", groupBox, true);
    gridLayout_2->addWidget(cmbVideoBitrates, 3, 1);
    label_12 = makeLabel("label_12", groupBox, false);
    gridLayout_2->addWidget(label_12, 3, 2);
    cmbZoomMode = new QComboBox(groupBox);
    cmbZoomMode->setObjectName(QStringLiteral("cmbZoomMode"));
    gridLayout_2->addWidget(cmbZoomMode, 3, 3);
    verticalLayout_2->addWidget(groupBox);

    // Audio settings
    groupBox_2 = new QGroupBox(frmMiddleContent);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    gridLayout = new QGridLayout(groupBox_2);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    label_6 = makeLabel("label_6", groupBox_2, true);
    gridLayout->addWidget(label_6, 0, 0);
    cmbAudioCodecs = makeParameterCombo("cmbAudioCodecs", groupBox_2, true);
    gridLayout->addWidget(cmbAudioCodecs, 0, 1);
    label_7 = makeLabel("label_7", groupBox_2, true);
    gridLayout->addWidget(label_7, 0, 2);
    cmbSampleRates = makeParameterCombo("cmbSampleRates", groupBox_2, true);
    gridLayout->addWidget(cmbSampleRates, 0, 3);
    label_8 = makeLabel("label_8", groupBox_2, true);
    gridLayout->addWidget(label_8, 1, 0);
    cmbChannels = makeParameterCombo("cmbChannels", groupBox_2, true);
    gridLayout->addWidget(cmbChannels, 1, 1);
    label_9 = makeLabel("label_9", groupBox_2, true);
    gridLayout->addWidget(label_9, 1, 2);
    cmbAudioBitrates = makeParameterCombo("cmbAudioBitrates", groupBox_2, true);
    gridLayout->addWidget(cmbAudioBitrates, 1, 3);
    verticalLayout_2->addWidget(groupBox_2);

    // 3D settings
    groupBox_3 = new QGroupBox(frmMiddleContent);
    groupBox_3->setObjectName(QStringLiteral("groupBox_3"));
    gridLayout_3 = new QGridLayout(groupBox_3);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    chk3DEnable = new QCheckBox(groupBox_3);
    chk3DEnable->setObjectName(QStringLiteral("chk3DEnable"));
    gridLayout_3->addWidget(chk3DEnable, 0, 0);

    frm3DSettings = new QFrame(groupBox_3);
    frm3DSettings->setObjectName(QStringLiteral("frm3DSettings"));
    verticalLayout_6 = new QVBoxLayout(frm3DSettings);
    verticalLayout_6->setObjectName(QStringLiteral("verticalLayout_6"));
    verticalLayout_6->setContentsMargins(0, 0, 0, 0);
    radio3DAnaglyph = makeRadio("radio3DAnaglyph", frm3DSettings);
    verticalLayout_6->addWidget(radio3DAnaglyph);
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    cmb3DAnaglyph = new QComboBox(frm3DSettings);
    cmb3DAnaglyph->setObjectName(QStringLiteral("cmb3DAnaglyph"));
    horizontalLayout_3->addWidget(cmb3DAnaglyph);
    verticalLayout_6->addLayout(horizontalLayout_3);
    labelAnaglyphType = new QLabel(frm3DSettings);
    labelAnaglyphType->setObjectName(QStringLiteral("labelAnaglyphType"));
    labelAnaglyphType->setBuddy(cmb3DAnaglyph);
    labelAnaglyphType->hide();
    radio3DSplitScreen = makeRadio("radio3DSplitScreen", frm3DSettings);
    verticalLayout_6->addWidget(radio3DSplitScreen);
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    verticalLayout_5 = new QVBoxLayout();
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    radio3DSideHalf = makeRadio("radio3DSideHalf", frm3DSettings);
    verticalLayout_5->addWidget(radio3DSideHalf);
    radio3DSide = makeRadio("radio3DSide", frm3DSettings);
    verticalLayout_5->addWidget(radio3DSide);
    radioTopBottomHalf = makeRadio("radioTopBottomHalf", frm3DSettings);
    verticalLayout_5->addWidget(radioTopBottomHalf);
    radioTopBottom = makeRadio("radioTopBottom", frm3DSettings);
    verticalLayout_5->addWidget(radioTopBottom);
    horizontalLayout_2->addLayout(verticalLayout_5);
    verticalLayout_6->addLayout(horizontalLayout_2);
    horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    label_11 = new QLabel(frm3DSettings);
    label_11->setObjectName(QStringLiteral("label_11"));
    horizontalLayout_4->addWidget(label_11);
    slider3DDepth = new QSlider(Qt::Horizontal, frm3DSettings);
    slider3DDepth->setObjectName(QStringLiteral("slider3DDepth"));
    slider3DDepth->setRange(1, 50);
    horizontalLayout_4->addWidget(slider3DDepth);
    spin3DDepth = new QSpinBox(frm3DSettings);
    spin3DDepth->setObjectName(QStringLiteral("spin3DDepth"));
    spin3DDepth->setRange(1, 50);
    horizontalLayout_4->addWidget(spin3DDepth);
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_6->addLayout(horizontalLayout_4);
    chk3DSwitchLR = new QCheckBox(frm3DSettings);
    chk3DSwitchLR->setObjectName(QStringLiteral("chk3DSwitchLR"));
    verticalLayout_6->addWidget(chk3DSwitchLR);
    gridLayout_3->addWidget(frm3DSettings, 1, 0, 2, 1);

    gridLayout_3->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
    label3DPreview = new QLabel(groupBox_3);
    label3DPreview->setObjectName(QStringLiteral("label3DPreview"));
    gridLayout_3->addWidget(label3DPreview, 1, 2);
    labelAbout3DUrl = new QLabel(groupBox_3);
    labelAbout3DUrl->setObjectName(QStringLiteral("labelAbout3DUrl"));
    labelAbout3DUrl->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    labelAbout3DUrl->setOpenExternalLinks(true);
    gridLayout_3->addWidget(labelAbout3DUrl, 2, 2);
    verticalLayout_2->addWidget(groupBox_3);

    // Help
    groupBox_4 = new QGroupBox(frmMiddleContent);
    groupBox_4->setObjectName(QStringLiteral("groupBox_4"));
    verticalLayout = new QVBoxLayout(groupBox_4);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    lblNotice = new QTextEdit(groupBox_4);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lblNotice->setReadOnly(true);
    lblNotice->setFrameShape(QFrame::NoFrame);
    lblNotice->setFrameShadow(QFrame::Plain);
    lblNotice->setMinimumHeight(80);
    lblNotice->setMaximumHeight(80);
    // The help follows the focus; as a Tab stop of its own it would only show its own (empty) help.
    lblNotice->setFocusPolicy(Qt::ClickFocus);
    verticalLayout->addWidget(lblNotice);
    verticalLayout_2->addWidget(groupBox_4);
    verticalLayout_7->addWidget(frmMiddleContent);

    frmButtonBoxBackGround = new QFrame(hxDialogExClient);
    frmButtonBoxBackGround->setObjectName(QStringLiteral("frmButtonBoxBackGround"));
    verticalLayout_3 = new QVBoxLayout(frmButtonBoxBackGround);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setContentsMargins(0, 0, 0, 0);
    buttonBox = new QDialogButtonBox(frmButtonBoxBackGround);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                  | QDialogButtonBox::RestoreDefaults);
    verticalLayout_3->addWidget(buttonBox);
    verticalLayout_7->addWidget(frmButtonBoxBackGround);

    verticalLayout_4->addWidget(hxDialogExClient);

    retranslateUi(dialog);

    // The video grid is read row by row, so Zoom Mode follows Video Bitrate.
    QWidget *const tabChain[] = {cmbProfile, btnProfileSaveAs, btnProfileDelete, cmbVideoCodecs, cmbFrameRates,
                                 cmbResolutions, cmbOutputAspectRatio, cmbVideoBitrates, cmbZoomMode,
                                 cmbAudioCodecs, cmbSampleRates, cmbChannels, cmbAudioBitrates, chk3DEnable,
                                 radio3DAnaglyph, cmb3DAnaglyph, radio3DSplitScreen, radio3DSideHalf, radio3DSide,
                                 radioTopBottomHalf, radioTopBottom, slider3DDepth, spin3DDepth, chk3DSwitchLR,
                                 lblNotice, buttonBox};
    for (size_t i = 1; i < sizeof tabChain / sizeof tabChain[0]; ++i)
        QWidget::setTabOrder(tabChain[i - 1], tabChain[i]);

    // Each label names its control for screen readers and gives it its mnemonic place.
    const std::pair<QLabel *, QWidget *> buddies[] = {
        {label, cmbProfile},         {label_2, cmbVideoCodecs},       {label_3, cmbResolutions},
        {label_10, cmbOutputAspectRatio}, {label_4, cmbFrameRates},  {label_5, cmbVideoBitrates},
        {label_12, cmbZoomMode},     {label_6, cmbAudioCodecs},       {label_7, cmbSampleRates},
        {label_8, cmbChannels},      {label_9, cmbAudioBitrates},     {label_11, slider3DDepth},
    };
    for (const auto &pair : buddies)
        pair.first->setBuddy(pair.second);

    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QMetaObject::connectSlotsByName(dialog);
}

void KvProfileSettingDlgUi::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("KvProfileSettingDlg", "Profile Settings"));
    label->setText(QCoreApplication::translate("KvProfileSettingDlg", "Profile:"));
    btnProfileSaveAs->setText(QCoreApplication::translate("KvProfileSettingDlg", "Save as..."));
    btnProfileSaveAs->setToolTip(QCoreApplication::translate("KvProfileSettingDlg", "Save current profile settings as user defined."));
    btnProfileDelete->setText(QCoreApplication::translate("KvProfileSettingDlg", "Delete"));
    btnProfileDelete->setToolTip(QCoreApplication::translate("KvProfileSettingDlg", "Delete user defined profile."));
    groupBox->setTitle(QCoreApplication::translate("KvProfileSettingDlg", "Video Settings"));
    label_2->setText(QCoreApplication::translate("KvProfileSettingDlg", "Encoder:"));
    label_3->setText(QCoreApplication::translate("KvProfileSettingDlg", "Resolution:"));
    label_10->setText(QCoreApplication::translate("KvProfileSettingDlg", "Aspect Ratio:"));
    label_4->setText(QCoreApplication::translate("KvProfileSettingDlg", "Frame Rate:"));
    label_5->setText(QCoreApplication::translate("KvProfileSettingDlg", "Video Bitrate:"));
    label_12->setText(QCoreApplication::translate("KvProfileSettingDlg", "Zoom Mode:"));
    groupBox_2->setTitle(QCoreApplication::translate("KvProfileSettingDlg", "Audio Settings"));
    label_6->setText(QCoreApplication::translate("KvProfileSettingDlg", "Encoder:"));
    label_7->setText(QCoreApplication::translate("KvProfileSettingDlg", "Sample Rate:"));
    label_8->setText(QCoreApplication::translate("KvProfileSettingDlg", "Channels:"));
    label_9->setText(QCoreApplication::translate("KvProfileSettingDlg", "Audio Bitrate:"));
    groupBox_3->setTitle(QCoreApplication::translate("KvProfileSettingDlg", "3D Settings"));
    chk3DEnable->setText(QCoreApplication::translate("KvProfileSettingDlg", "Enable 3D Settings"));
    radio3DAnaglyph->setText(QCoreApplication::translate("KvProfileSettingDlg", "Anaglyph"));
    radio3DSplitScreen->setText(QCoreApplication::translate("KvProfileSettingDlg", "Split Screen"));
    radio3DSideHalf->setText(QCoreApplication::translate("KvProfileSettingDlg", "Side by Side(Half-Width)"));
    radio3DSide->setText(QCoreApplication::translate("KvProfileSettingDlg", "Side by Side(Full)"));
    radioTopBottomHalf->setText(QCoreApplication::translate("KvProfileSettingDlg", "Top and Bottom(Half-Height)"));
    radioTopBottom->setText(QCoreApplication::translate("KvProfileSettingDlg", "Top and Bottom(Full)"));
    label_11->setText(QCoreApplication::translate("KvProfileSettingDlg", "Depth:"));
    chk3DSwitchLR->setText(QCoreApplication::translate("KvProfileSettingDlg", "Switch Left Right"));
    label3DPreview->setText(QCoreApplication::translate("KvProfileSettingDlg", "3D Preview"));
    labelAbout3DUrl->setText(QCoreApplication::translate("KvProfileSettingDlg", "Learn more about 3D format"));
    groupBox_4->setTitle(QCoreApplication::translate("KvProfileSettingDlg", "Help"));

    // Controls without a label of their own.
    cmbResolutions->lineEdit()->setAccessibleName(
        QCoreApplication::translate("KvProfileSettingDlg", "Resolution (width*height)"));
    cmbOutputAspectRatio->lineEdit()->setAccessibleName(
        QCoreApplication::translate("KvProfileSettingDlg", "Aspect ratio (width:height)"));
    cmb3DAnaglyph->setAccessibleName(QCoreApplication::translate("KvProfileSettingDlg", "Anaglyph type"));
    slider3DDepth->setAccessibleName(QCoreApplication::translate("KvProfileSettingDlg", "3D depth"));
    spin3DDepth->setAccessibleName(QCoreApplication::translate("KvProfileSettingDlg", "3D depth value"));
    lblNotice->setAccessibleName(QCoreApplication::translate("KvProfileSettingDlg", "Help"));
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
