/*
 * Answers modal dialogs while the test itself is blocked inside them. The test queues answers
 * first; a timer then looks for an active modal dialog, records its title, text and buttons, shows
 * it to the inspector if one is set, and plays the next answer. The recorded lists grow together,
 * so one index means the same dialog in each. A dialog that meets an empty queue, or stays open
 * after its answer, is rejected so that the test does not hang.
 */
#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

constexpr qint64 StuckDialogMs = 3000;

// Message boxes give their own text, other dialogs the label named "labelText". Failing that, the
// non-empty labels that are not hidden are joined, one per line.
QString dialogText(QDialog *dialog)
{
    if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
        QString text = box->text();
        if (!box->informativeText().isEmpty())
            text += QLatin1Char('\n') + box->informativeText();
        return text;
    }
    if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("labelText")))
        return label->text();
    QString text;
    const auto labels = dialog->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label->isHidden() || label->text().isEmpty())
            continue;
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += label->text();
    }
    return text;
}

// Keys go to the dialog itself when none of its widgets has the focus.
QWidget *keyTarget(QDialog *dialog)
{
    QWidget *focus = dialog->focusWidget();
    return focus && focus->window() == dialog ? focus : dialog;
}

} // namespace

ModalAnswerer::ModalAnswerer(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    // The timer keeps firing in the nested event loop of an open dialog, which is why polling
    // works while the calling test code waits.
    m_timer->setInterval(20);
    connect(m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_timer->start();
}

ModalAnswerer::~ModalAnswerer() = default;

// Only queues the answer; poll() plays it later. Returning the object lets a test chain several
// answers in the order the dialogs will appear.
ModalAnswerer &ModalAnswerer::press(QDialogButtonBox::StandardButton button)
{
    Answer a;
    a.button = button;
    m_answers.append(a);
    return *this;
}

ModalAnswerer &ModalAnswerer::type(const QString &text, QDialogButtonBox::StandardButton button)
{
    Answer a;
    a.button = button;
    a.text = text;
    a.typeText = true;
    m_answers.append(a);
    return *this;
}

ModalAnswerer &ModalAnswerer::escape()
{
    Answer a;
    a.pressEscape = true;
    m_answers.append(a);
    return *this;
}

ModalAnswerer &ModalAnswerer::closeWindow()
{
    Answer a;
    a.closeWindow = true;
    m_answers.append(a);
    return *this;
}

ModalAnswerer &ModalAnswerer::key(Qt::Key key)
{
    Answer a;
    a.key = key;
    m_answers.append(a);
    return *this;
}

void ModalAnswerer::record(QDialog *dialog)
{
    m_titles.append(dialog->windowTitle());
    m_texts.append(dialogText(dialog));

    QDialogButtonBox::StandardButtons present;
    // NoButton stays recorded when the dialog has no button box or no default button, so the lists
    // keep equal length.
    QDialogButtonBox::StandardButton def = QDialogButtonBox::NoButton;
    if (QDialogButtonBox *box = dialog->findChild<QDialogButtonBox *>()) {
        present = box->standardButtons();
        const auto buttons = box->buttons();
        for (QAbstractButton *b : buttons) {
            auto *pb = qobject_cast<QPushButton *>(b);
            if (pb && pb->isDefault())
                def = box->standardButton(pb);
        }
    }
    m_buttons.append(present);
    m_defaults.append(def);
}

void ModalAnswerer::poll()
{
    // Forgets a dialog that has closed, so the same object shown again counts as new and gets an
    // answer of its own.
    if (m_lastAnswered && !m_lastAnswered->isVisible())
        m_lastAnswered.clear();
    QWidget *modal = QApplication::activeModalWidget();
    auto *dialog = qobject_cast<QDialog *>(modal);
    if (!dialog || !dialog->isVisible())
        return;
    if (dialog == m_lastAnswered) {
        // The answer did not close it and nothing else opened: do not hang the test.
        if (m_sinceAnswer.elapsed() > StuckDialogMs) {
            qWarning("ModalAnswerer: dialog \"%s\" still open after its answer; rejecting it",
                     qPrintable(dialog->windowTitle()));
            m_lastAnswered.clear();
            dialog->reject();
        }
        return;
    }
    // Must be set before the answer is played: a click can open another dialog whose event loop
    // calls poll() again before this call returns.
    m_lastAnswered = dialog;
    m_sinceAnswer.start();
    // Recorded before anything is pressed, since the answer may close or change the dialog.
    record(dialog);
    if (m_inspector)
        m_inspector(dialog);

    // Nothing queued: the test did not expect this dialog; never leave it hanging.
    if (m_answers.isEmpty()) {
        dialog->reject();
        return;
    }
    // The last answer is not removed: with "Yes" and "No" queued, the first dialog gets Yes and
    // every later one No.
    const Answer answer = m_answers.size() > 1 ? m_answers.takeFirst() : m_answers.first();

    // Typing does not end the answer; the button chosen along with the text is pressed further
    // down.
    if (answer.typeText) {
        if (auto *edit = dialog->findChild<QLineEdit *>()) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, answer.text);
        }
    }
    if (answer.pressEscape) {
        QTest::keyClick(keyTarget(dialog), Qt::Key_Escape);
        return;
    }
    if (answer.closeWindow) {
        dialog->close();
        return;
    }
    if (answer.key != 0) {
        QTest::keyClick(keyTarget(dialog), Qt::Key(answer.key));
        return;
    }
    if (QDialogButtonBox *box = dialog->findChild<QDialogButtonBox *>()) {
        if (QAbstractButton *b = box->button(answer.button)) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    // Reached when the dialog does not offer the wanted button; rejecting it keeps the test
    // running.
    dialog->reject();
}
