#ifndef MODALANSWERER_H
#define MODALANSWERER_H

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QTimer;

/**
 * Answers modal dialogs the way a user would: whenever a modal dialog is
 * active it records the dialog's title, text, buttons and default button,
 * optionally fills its line edit, and clicks the requested button of its
 * button box (or presses a key, or closes the window). Answers are consumed
 * in order; the last one repeats. Never lets a test hang: a modal without an
 * answer, whose requested button is missing, or that its answer left open
 * for three seconds with no other dialog above it, is rejected.
 *
 * The text of a QMessageBox is its text() (and informative text on a second
 * line); of a dialog with a label named "labelText" (HxInputDialog) that
 * label's text; otherwise the visible labels' texts joined by newlines.
 */
class ModalAnswerer : public QObject
{
    Q_OBJECT
public:
    struct Answer {
        QDialogButtonBox::StandardButton button = QDialogButtonBox::Ok;
        QString text;          ///< typed into the dialog's QLineEdit first, when set
        bool typeText = false;
        bool pressEscape = false; ///< press Escape instead of a button
        bool closeWindow = false; ///< close the window (title-bar button) instead of a button
        int key = 0;           ///< press this key in the focus widget instead of a button, when not 0
    };

    explicit ModalAnswerer(QObject *parent = nullptr);
    ~ModalAnswerer() override;

    /// Queue a button press.
    ModalAnswerer &press(QDialogButtonBox::StandardButton button);
    /// Queue typing text into the line edit, then pressing button.
    ModalAnswerer &type(const QString &text, QDialogButtonBox::StandardButton button = QDialogButtonBox::Ok);
    /// Queue an Escape key press.
    ModalAnswerer &escape();
    /// Queue closing the dialog's window, as with its title-bar close button.
    ModalAnswerer &closeWindow();
    /// Queue a key press (e.g. Qt::Key_Return) in the dialog's focus widget.
    ModalAnswerer &key(Qt::Key key);
    /// Called with every dialog about to be answered, after its state is recorded.
    void setInspector(std::function<void(QDialog *)> inspector) { m_inspector = std::move(inspector); }

    int answeredCount() const { return m_titles.size(); }
    QStringList titles() const { return m_titles; }
    QStringList texts() const { return m_texts; }
    /// Buttons present in each answered dialog.
    QList<QDialogButtonBox::StandardButtons> buttons() const { return m_buttons; }
    /// Default button of each answered dialog (NoButton when none).
    QList<QDialogButtonBox::StandardButton> defaultButtons() const { return m_defaults; }

private:
    void poll();
    void record(QDialog *dialog);

    QTimer *m_timer;
    QList<Answer> m_answers;
    QStringList m_titles;
    QStringList m_texts;
    QList<QDialogButtonBox::StandardButtons> m_buttons;
    QList<QDialogButtonBox::StandardButton> m_defaults;
    QPointer<QWidget> m_lastAnswered;
    QElapsedTimer m_sinceAnswer;
    std::function<void(QDialog *)> m_inspector;
};

#endif
