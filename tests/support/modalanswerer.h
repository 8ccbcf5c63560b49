#ifndef MODALANSWERER_H
#define MODALANSWERER_H

#include <QDialogButtonBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QTimer;

/**
 * Answers modal dialogs the way a user would: whenever a modal dialog is
 * active it records the dialog's title and text, optionally fills its line
 * edit, and clicks the requested button of its button box. Answers are
 * consumed in order; the last one repeats. Never lets a test hang: a modal
 * without an answer is rejected.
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
    };

    explicit ModalAnswerer(QObject *parent = nullptr);
    ~ModalAnswerer() override;

    /// Queue a button press.
    ModalAnswerer &press(QDialogButtonBox::StandardButton button);
    /// Queue typing text into the line edit, then pressing button.
    ModalAnswerer &type(const QString &text, QDialogButtonBox::StandardButton button = QDialogButtonBox::Ok);
    /// Queue an Escape key press.
    ModalAnswerer &escape();

    int answeredCount() const { return m_titles.size(); }
    QStringList titles() const { return m_titles; }
    QStringList texts() const { return m_texts; }
    /// Buttons present in each answered dialog.
    QList<QDialogButtonBox::StandardButtons> buttons() const { return m_buttons; }
    /// Default button of each answered dialog (NoButton when none).
    QList<QDialogButtonBox::StandardButton> defaultButtons() const { return m_defaults; }

private:
    void poll();

    QTimer *m_timer;
    QList<Answer> m_answers;
    QStringList m_titles;
    QStringList m_texts;
    QList<QDialogButtonBox::StandardButtons> m_buttons;
    QList<QDialogButtonBox::StandardButton> m_defaults;
    QPointer<QWidget> m_lastAnswered;
};

#endif
