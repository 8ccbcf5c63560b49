#ifndef KVPROFILESETTINGDLG_P_H
#define KVPROFILESETTINGDLG_P_H

// The widget set of KvProfileSettingDlg, built in code the way a form
// compiler would lay it out. Not part of the public API.

#include <QString>

class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpacerItem;
class QSpinBox;
class QTextEdit;
class QVBoxLayout;
class KvProfileBox;

class KvProfileSettingDlgUi
{
public:
    /// Creates every widget as a child of dialog, with object names, cells and fixed settings.
    void setupUi(QDialog *dialog);
    /// Sets the fixed texts (context "KvProfileSettingDlg").
    void retranslateUi(QDialog *dialog);

    /// The parameter labels and the dialog at the widths the form asks for, or at what
    /// the current texts need when that is more; again after every language change.
    void fitToTexts(QDialog *dialog);

    /// Each field's help notice as its accessible description (a screen reader
    /// reads it with the field); again after every language change.
    void describeFields();
    /// The notice of the split-screen button that is checked (empty for none):
    /// what "Split Screen" is explained by, as help and as description.
    QString splitScreenNotice() const;
    void describeSplitScreen();
    /// Alt+letter for every field label: the letters of the current texts,
    /// word starts first, none taken twice nor by the button box.
    void assignMnemonics();

    /// The dialog's minimum width before its labels grow to longer translations.
    int baseMinimumWidth = 0;

    QVBoxLayout *verticalLayout_4 = nullptr;
    QFrame *hxDialogExClient = nullptr;
    QVBoxLayout *verticalLayout_7 = nullptr;

    QFrame *frmProfileBackGround = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *label = nullptr;
    KvProfileBox *cmbProfile = nullptr;
    QPushButton *btnProfileSaveAs = nullptr;
    QPushButton *btnProfileDelete = nullptr;

    QFrame *frmMiddleContent = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;

    QGroupBox *groupBox = nullptr;
    QGridLayout *gridLayout_2 = nullptr;
    QLabel *label_2 = nullptr;
    QComboBox *cmbVideoCodecs = nullptr;
    QLabel *label_4 = nullptr;
    QComboBox *cmbFrameRates = nullptr;
    QLabel *label_3 = nullptr;
    QComboBox *cmbResolutions = nullptr;
    QLabel *label_10 = nullptr;
    QComboBox *cmbOutputAspectRatio = nullptr;
    QLabel *label_5 = nullptr;
    QComboBox *cmbVideoBitrates = nullptr;
    QLabel *label_12 = nullptr;
    QComboBox *cmbZoomMode = nullptr;

    QGroupBox *groupBox_2 = nullptr;
    QGridLayout *gridLayout = nullptr;
    QLabel *label_6 = nullptr;
    QComboBox *cmbAudioCodecs = nullptr;
    QLabel *label_7 = nullptr;
    QComboBox *cmbSampleRates = nullptr;
    QLabel *label_8 = nullptr;
    QComboBox *cmbChannels = nullptr;
    QLabel *label_9 = nullptr;
    QComboBox *cmbAudioBitrates = nullptr;

    QGroupBox *groupBox_3 = nullptr;
    QGridLayout *gridLayout_3 = nullptr;
    QCheckBox *chk3DEnable = nullptr;
    QFrame *frm3DSettings = nullptr;
    QVBoxLayout *verticalLayout_6 = nullptr;
    QRadioButton *radio3DAnaglyph = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QComboBox *cmb3DAnaglyph = nullptr;
    // Names the anaglyph combo for screen readers (Qt names a combo box by its
    // current text unless a label is its buddy); the radio above names it on screen.
    QLabel *labelAnaglyphType = nullptr;
    QRadioButton *radio3DSplitScreen = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QVBoxLayout *verticalLayout_5 = nullptr;
    QRadioButton *radio3DSideHalf = nullptr;
    QRadioButton *radio3DSide = nullptr;
    QRadioButton *radioTopBottomHalf = nullptr;
    QRadioButton *radioTopBottom = nullptr;
    QHBoxLayout *horizontalLayout_4 = nullptr;
    QLabel *label_11 = nullptr;
    QSlider *slider3DDepth = nullptr;
    QSpinBox *spin3DDepth = nullptr;
    QCheckBox *chk3DSwitchLR = nullptr;
    QLabel *label3DPreview = nullptr;
    QLabel *labelAbout3DUrl = nullptr;

    QGroupBox *groupBox_4 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QTextEdit *lblNotice = nullptr;

    QFrame *frmButtonBoxBackGround = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};

#endif
