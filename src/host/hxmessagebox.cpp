#include "hxmessagebox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QMessageBox>
#include <QPushButton>

namespace {

// QMessageBox only honours Escape and the window's close button through a
// button it shows; the host's boxes answer both with a button that may not be
// shown at all. Without a clicked button the caller maps the run to that
// escape button.
class EscapableMessageBox : public QMessageBox
{
public:
    EscapableMessageBox(Icon icon, const QString &title, const QString &text, QWidget *parent)
        : QMessageBox(icon, title, text, QMessageBox::NoButton, parent)
    {
    }

    /// Keeps every button from becoming the default, also the one Qt picks on showing.
    void setNoDefaultButton()
    {
        m_noDefault = true;
        const auto pushButtons = findChildren<QPushButton *>();
        for (QPushButton *button : pushButtons) {
            button->setAutoDefault(false);
            button->setDefault(false);
        }
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        // QDialogButtonBox makes its first accept button the default when it is shown.
        if (m_noDefault)
            setNoDefaultButton();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Cancel)) {
            event->accept();
            reject();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent *event) override
    {
        // Skip QMessageBox's handler, which refuses to close without an escape button.
        QDialog::closeEvent(event);
    }

private:
    bool m_noDefault = false;
};

QDialogButtonBox::StandardButton runMessageBox(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                               const QString &text, QDialogButtonBox::StandardButtons buttons,
                                               QDialogButtonBox::StandardButton defaultButton,
                                               QDialogButtonBox::StandardButton escapeButton)
{
    EscapableMessageBox box(icon, title, text, parent);
    // Texts often carry user-chosen names; never let them render as markup.
    box.setTextFormat(Qt::PlainText);

    QPushButton *def = nullptr;
    QPushButton *esc = nullptr;
    for (uint mask = QDialogButtonBox::FirstButton; mask <= QDialogButtonBox::LastButton; mask <<= 1) {
        if (!buttons.testFlag(static_cast<QDialogButtonBox::StandardButton>(mask)))
            continue;
        // QMessageBox and QDialogButtonBox share the values of their standard buttons.
        QPushButton *button = box.addButton(static_cast<QMessageBox::StandardButton>(mask));
        if (!button)
            continue;
        if (mask == uint(defaultButton))
            def = button;
        if (mask == uint(escapeButton))
            esc = button;
    }

    if (def)
        box.setDefaultButton(def);
    else
        box.setNoDefaultButton();
    if (esc)
        box.setEscapeButton(esc);

    box.exec();

    if (QAbstractButton *clicked = box.clickedButton())
        return static_cast<QDialogButtonBox::StandardButton>(box.standardButton(clicked));
    return escapeButton;
}

} // namespace

QDialogButtonBox::StandardButton HxMessageBox::warning(QWidget *parent, const QString &title, const QString &text,
                                                       QDialogButtonBox::StandardButtons buttons,
                                                       QDialogButtonBox::StandardButton defaultButton,
                                                       QDialogButtonBox::StandardButton escapeButton)
{
    return runMessageBox(QMessageBox::Warning, parent, title, text, buttons, defaultButton, escapeButton);
}

QDialogButtonBox::StandardButton HxMessageBox::question(QWidget *parent, const QString &title, const QString &text,
                                                        QDialogButtonBox::StandardButtons buttons,
                                                        QDialogButtonBox::StandardButton defaultButton,
                                                        QDialogButtonBox::StandardButton escapeButton)
{
    return runMessageBox(QMessageBox::Question, parent, title, text, buttons, defaultButton, escapeButton);
}

QDialogButtonBox::StandardButton HxMessageBox::information(QWidget *parent, const QString &title, const QString &text,
                                                           QDialogButtonBox::StandardButtons buttons,
                                                           QDialogButtonBox::StandardButton defaultButton,
                                                           QDialogButtonBox::StandardButton escapeButton)
{
    return runMessageBox(QMessageBox::Information, parent, title, text, buttons, defaultButton, escapeButton);
}
