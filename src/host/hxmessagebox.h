#ifndef HXMESSAGEBOX_H
#define HXMESSAGEBOX_H

#include "kvprofilehost_export.h"

#include <QDialogButtonBox>
#include <QString>

class QWidget;

/**
 * Modal message boxes of the host. Each shows exactly the buttons passed,
 * makes defaultButton the default (NoButton, or a button not shown: none, so
 * Return presses nothing) and answers Escape and the window's close button
 * with escapeButton, even when that button is not shown. Returns the button
 * pressed. The text is shown as plain text, never as markup. Passing no
 * buttons at all shows a single Ok so that the box can be answered.
 *
 * @since 1.0
 */
class KVPROFILEHOST_EXPORT HxMessageBox
{
public:
    /**
     * Shows a warning.
     * @param parent the window the box is modal to (borrowed), or null
     * @param title the window title
     * @param text the message, shown as plain text
     * @param buttons the buttons shown
     * @param defaultButton the button Return presses
     * @param escapeButton the answer to Escape and to the window's close button
     * @return the button pressed
     */
    static QDialogButtonBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                                    QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok,
                                                    QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton,
                                                    QDialogButtonBox::StandardButton escapeButton = QDialogButtonBox::Cancel);
    /**
     * Asks a question.
     * @param parent the window the box is modal to (borrowed), or null
     * @param title the window title
     * @param text the message, shown as plain text
     * @param buttons the buttons shown
     * @param defaultButton the button Return presses
     * @param escapeButton the answer to Escape and to the window's close button
     * @return the button pressed
     */
    static QDialogButtonBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                                     QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Yes | QDialogButtonBox::No,
                                                     QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton,
                                                     QDialogButtonBox::StandardButton escapeButton = QDialogButtonBox::Cancel);
    /**
     * Shows a notice.
     * @param parent the window the box is modal to (borrowed), or null
     * @param title the window title
     * @param text the message, shown as plain text
     * @param buttons the buttons shown
     * @param defaultButton the button Return presses
     * @param escapeButton the answer to Escape and to the window's close button
     * @return the button pressed
     */
    static QDialogButtonBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                                        QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok,
                                                        QDialogButtonBox::StandardButton defaultButton = QDialogButtonBox::NoButton,
                                                        QDialogButtonBox::StandardButton escapeButton = QDialogButtonBox::Cancel);

private:
    HxMessageBox() = delete;
};

#endif
