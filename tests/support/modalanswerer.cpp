#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

ModalAnswerer::ModalAnswerer(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(20);
    connect(m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_timer->start();
}

ModalAnswerer::~ModalAnswerer() = default;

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

void ModalAnswerer::poll()
{
    if (m_lastAnswered && !m_lastAnswered->isVisible())
        m_lastAnswered.clear();
    QWidget *modal = QApplication::activeModalWidget();
    auto *dialog = qobject_cast<QDialog *>(modal);
    if (!dialog || !dialog->isVisible() || dialog == m_lastAnswered)
        return;
    // Only answer dialogs that are modal on top of the test's own dialogs:
    // the owner test decides which dialog is "under test" by queuing answers.
    if (m_answers.isEmpty()) {
        m_lastAnswered = dialog;
        m_titles.append(dialog->windowTitle());
        m_texts.append(QString());
        m_buttons.append({});
        m_defaults.append(QDialogButtonBox::NoButton);
        dialog->reject();
        return;
    }
    const Answer answer = m_answers.size() > 1 ? m_answers.takeFirst() : m_answers.first();
    m_lastAnswered = dialog;

    QString text;
    const auto labels = dialog->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (!label->text().isEmpty() && label->objectName() != QLatin1String("qt_msgboxex_icon_label")) {
            if (!text.isEmpty())
                text += QLatin1Char('\n');
            text += label->text();
        }
    }
    m_titles.append(dialog->windowTitle());
    m_texts.append(text);

    QDialogButtonBox *box = dialog->findChild<QDialogButtonBox *>();
    QDialogButtonBox::StandardButtons present;
    QDialogButtonBox::StandardButton def = QDialogButtonBox::NoButton;
    if (box) {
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

    if (answer.typeText) {
        if (auto *edit = dialog->findChild<QLineEdit *>()) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, answer.text);
        }
    }
    if (answer.pressEscape) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        return;
    }
    if (box) {
        if (QAbstractButton *b = box->button(answer.button)) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    dialog->reject();
}
