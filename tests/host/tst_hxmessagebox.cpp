#include "hxmessagebox.h"
#include "modalanswerer.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

using Button = QDialogButtonBox::StandardButton;
using Buttons = QDialogButtonBox::StandardButtons;

class TestHxMessageBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void boxShowsPassedButtonsAndReturnsAnswer_data();
    void boxShowsPassedButtonsAndReturnsAnswer();
    void markupInTextIsShownLiterally();
    void boxWithoutButtonsOffersOk();
    void boxIsModalOverItsParent();
};

enum class Kind { Warning, Question, Information };
enum class Action { Press, Escape, Close, Return };
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Action)
// Qt 5 registers the flags type only, not the enum.
Q_DECLARE_METATYPE(QDialogButtonBox::StandardButton)

static Button runBox(Kind kind, QWidget *parent, const QString &title, const QString &text, Buttons buttons,
                     Button def, Button esc)
{
    switch (kind) {
    case Kind::Warning:
        return HxMessageBox::warning(parent, title, text, buttons, def, esc);
    case Kind::Question:
        return HxMessageBox::question(parent, title, text, buttons, def, esc);
    case Kind::Information:
        break;
    }
    return HxMessageBox::information(parent, title, text, buttons, def, esc);
}

void TestHxMessageBox::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestHxMessageBox::boxShowsPassedButtonsAndReturnsAnswer_data()
{
    QTest::addColumn<Kind>("kind");
    // Flags travel as int: Qt 5 has no meta-type for QDialogButtonBox::StandardButtons.
    QTest::addColumn<int>("buttonBits");
    QTest::addColumn<Button>("defaultButton");
    QTest::addColumn<Button>("escapeButton");
    QTest::addColumn<Action>("action");
    QTest::addColumn<Button>("pressed");
    QTest::addColumn<Button>("expected");

    const int yesNo = int(Button::Yes | Button::No);
    const int yesNoCancel = yesNo | int(Button::Cancel);
    const int okCancel = int(Button::Ok | Button::Cancel);
    const int ok = int(Button::Ok);

    QTest::newRow("delete question answered Yes")
        << Kind::Warning << yesNo << Button::Yes << Button::Cancel << Action::Press << Button::Yes << Button::Yes;
    QTest::newRow("delete question answered No")
        << Kind::Warning << yesNo << Button::Yes << Button::Cancel << Action::Press << Button::No << Button::No;
    QTest::newRow("delete question escaped gives the hidden Cancel")
        << Kind::Warning << yesNo << Button::Yes << Button::Cancel << Action::Escape << Button::NoButton
        << Button::Cancel;
    QTest::newRow("delete question closed gives the hidden Cancel")
        << Kind::Warning << yesNo << Button::Yes << Button::Cancel << Action::Close << Button::NoButton
        << Button::Cancel;
    QTest::newRow("save query answered Cancel")
        << Kind::Question << yesNoCancel << Button::Yes << Button::Cancel << Action::Press << Button::Cancel
        << Button::Cancel;
    QTest::newRow("save query answered No")
        << Kind::Question << yesNoCancel << Button::Yes << Button::Cancel << Action::Press << Button::No
        << Button::No;
    QTest::newRow("save query escaped")
        << Kind::Question << yesNoCancel << Button::Yes << Button::Cancel << Action::Escape << Button::NoButton
        << Button::Cancel;
    QTest::newRow("Return presses the default button")
        << Kind::Question << yesNoCancel << Button::Yes << Button::Cancel << Action::Return << Button::NoButton
        << Button::Yes;
    QTest::newRow("notice without default answered Ok")
        << Kind::Information << ok << Button::NoButton << Button::Cancel << Action::Press
        << Button::Ok << Button::Ok;
    QTest::newRow("notice escaped gives the hidden Cancel")
        << Kind::Information << ok << Button::NoButton << Button::Cancel << Action::Escape
        << Button::NoButton << Button::Cancel;
    QTest::newRow("notice closed gives the hidden Cancel")
        << Kind::Information << ok << Button::NoButton << Button::Cancel << Action::Close
        << Button::NoButton << Button::Cancel;
    QTest::newRow("name clash answered Ok")
        << Kind::Warning << okCancel << Button::Ok << Button::Cancel << Action::Press << Button::Ok << Button::Ok;
    QTest::newRow("name clash escaped gives the shown Cancel")
        << Kind::Warning << okCancel << Button::Ok << Button::Cancel << Action::Escape << Button::NoButton
        << Button::Cancel;
    QTest::newRow("escape button No shown and escaped")
        << Kind::Question << yesNo << Button::No << Button::No << Action::Escape << Button::NoButton << Button::No;
    QTest::newRow("default not among the buttons leaves none")
        << Kind::Warning << yesNo << Button::Ok << Button::Cancel << Action::Press << Button::No << Button::No;
}

void TestHxMessageBox::boxShowsPassedButtonsAndReturnsAnswer()
{
    QFETCH(Kind, kind);
    QFETCH(int, buttonBits);
    const Buttons buttons(QFlag{buttonBits});
    QFETCH(Button, defaultButton);
    QFETCH(Button, escapeButton);
    QFETCH(Action, action);
    QFETCH(Button, pressed);
    QFETCH(Button, expected);

    ModalAnswerer answerer;
    switch (action) {
    case Action::Press:
        answerer.press(pressed);
        break;
    case Action::Escape:
        answerer.escape();
        break;
    case Action::Close:
        answerer.closeWindow();
        break;
    case Action::Return:
        answerer.key(Qt::Key_Return);
        break;
    }

    const QString title = QStringLiteral("Title of %1").arg(QLatin1String(QTest::currentDataTag()));
    const QString text = QStringLiteral("Delete user defined profile \"My MP4\", are you sure?");
    const Button result = runBox(kind, nullptr, title, text, buttons, defaultButton, escapeButton);

    QCOMPARE(result, expected);
    QCOMPARE(answerer.answeredCount(), 1);
    QCOMPARE(answerer.titles().first(), title);
    QCOMPARE(answerer.texts().first(), text);
    QCOMPARE(answerer.buttons().first(), buttons);
    const Button shownDefault = buttons.testFlag(defaultButton) ? defaultButton : Button::NoButton;
    QCOMPARE(answerer.defaultButtons().first(), shownDefault);
}

void TestHxMessageBox::markupInTextIsShownLiterally()
{
    ModalAnswerer answerer;
    answerer.press(Button::Ok);
    Qt::TextFormat format = Qt::RichText;
    QString shown;
    answerer.setInspector([&](QDialog *dialog) {
        if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            format = label->textFormat();
            shown = label->text();
        }
    });

    const QString text = QStringLiteral("The name <b>x</b> exists");
    QCOMPARE(HxMessageBox::information(nullptr, QStringLiteral("Notice"), text, Button::Ok), Button::Ok);
    QCOMPARE(shown, text);
    QCOMPARE(format, Qt::PlainText);
}

void TestHxMessageBox::boxWithoutButtonsOffersOk()
{
    ModalAnswerer answerer;
    answerer.press(Button::Ok);
    const Button result = HxMessageBox::warning(nullptr, QStringLiteral("Notice"), QStringLiteral("Done"),
                                                Buttons(), Button::NoButton, Button::Cancel);
    QCOMPARE(result, Button::Ok);
    QCOMPARE(answerer.buttons().first(), Buttons(Button::Ok));
}

void TestHxMessageBox::boxIsModalOverItsParent()
{
    QWidget parent;
    parent.setWindowTitle(QStringLiteral("Host"));
    parent.show();

    ModalAnswerer answerer;
    answerer.press(Button::Yes);
    QWidget *boxParent = nullptr;
    bool modal = false;
    answerer.setInspector([&](QDialog *dialog) {
        boxParent = dialog->parentWidget();
        modal = dialog->isModal();
    });

    QCOMPARE(HxMessageBox::question(&parent, QStringLiteral("Profile Settings"), QStringLiteral("Save?")),
             Button::Yes);
    QCOMPARE(boxParent, &parent);
    QVERIFY(modal);
    // The box was a stack object of the call: nothing is left under the parent.
    QVERIFY(parent.findChildren<QMessageBox *>().isEmpty());
}

QTEST_MAIN(TestHxMessageBox)
#include "tst_hxmessagebox.moc"
