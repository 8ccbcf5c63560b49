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

    void setLabelText(const QString &text);
    QString labelText() const;
    void setTextValue(const QString &text);
    QString textValue() const;
    /// Limits the text the user can enter; 255 by default.
    void setMaxInputLength(int length);
    int maxInputLength() const;

private:
    QLabel *m_label = nullptr;
    QLineEdit *m_edit = nullptr;
};

#endif
