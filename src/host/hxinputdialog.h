#ifndef HXINPUTDIALOG_H
#define HXINPUTDIALOG_H

#include "hxdialogbase.h"

#include <memory>

class QLabel;
class QLineEdit;

/**
 * Modal one-line text prompt (object names "labelText", "editText",
 * "buttonBox"). After exec(), textValue() is the entered text when
 * result() is QDialog::Accepted.
 */
class KVPROFILEHOST_EXPORT HxInputDialog : public HxDialogBase
{
    Q_OBJECT
public:
    explicit HxInputDialog(QWidget *parent = nullptr);
    ~HxInputDialog() override;

    /// The prompt above the line edit, shown as plain text.
    void setLabelText(const QString &text);
    QString labelText() const;
    /// The proposed text, selected so that typing replaces it; cut to maxInputLength().
    void setTextValue(const QString &text);
    /// The text in the line edit (as entered, not trimmed).
    QString textValue() const;
    /// Limits the text the user can enter (and cuts the current text); 255 by
    /// default, negative lengths count as 0.
    void setMaxInputLength(int length);
    int maxInputLength() const;

private:
    QLabel *m_label = nullptr;
    QLineEdit *m_edit = nullptr;
};

#endif
