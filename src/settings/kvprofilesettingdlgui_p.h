#ifndef KVPROFILESETTINGDLGUI_P_H
#define KVPROFILESETTINGDLGUI_P_H

// The widget set of KvProfileSettingDlg: the form of kvprofilesettingdlg.ui and
// what depends on the zoom or on the translated texts. Not part of the public API.

#include "ui_kvprofilesettingdlg.h"

#include <QString>

class QDialog;
class QLabel;

class KvProfileSettingDlgUi : public Ui_KvProfileSettingDlg
{
public:
    // The generated form leaves its pointers unset until setupUi(); null until then.
    KvProfileSettingDlgUi() : Ui_KvProfileSettingDlg() {}

    /// Creates the form's widgets as children of dialog, then widens the fields by the zoom.
    void setupUi(QDialog *dialog);
    /// Sets the fixed texts (context "KvProfileSettingDlg"), those of the form and those set in code.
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

    // Names the anaglyph combo for screen readers (Qt names a combo box by its
    // current text unless a label is its buddy); the radio above names it on screen.
    QLabel *labelAnaglyphType = nullptr;

private:
    // The texts that are not the form's: names of the combos' own line edits,
    // the help as descriptions, the labels' Alt+letters.
    void retranslateCodeTexts();
};

#endif
