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
 *
 * @since 1.0
 */
class KVPROFILEHOST_EXPORT HxInputDialog : public HxDialogBase
{
    Q_OBJECT
public:
    /// Creates the prompt. @param parent the owning widget (QObject parent and window parent), or null
    explicit HxInputDialog(QWidget *parent = nullptr);
    /// Destroys the prompt.
    ~HxInputDialog() override;

    /// Sets the prompt above the line edit. @param text the prompt, shown as plain text
    void setLabelText(const QString &text);
    /// @return the prompt above the line edit
    QString labelText() const;
    /// Proposes a text, selected so that typing replaces it. @param text the text, cut to maxInputLength()
    void setTextValue(const QString &text);
    /// @return the text in the line edit (as entered, not trimmed)
    QString textValue() const;
    /**
     * Limits the text the user can enter (and cuts the current text).
     * @param length the most characters; 255 by default, negative lengths count as 0
     */
    void setMaxInputLength(int length);
    /// @return the most characters the user can enter
    int maxInputLength() const;

private:
    QLabel *m_label = nullptr;
    QLineEdit *m_edit = nullptr;
};

#endif
