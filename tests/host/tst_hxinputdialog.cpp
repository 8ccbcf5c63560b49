#include "hxinputdialog.h"
#include "modalanswerer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

class TestHxInputDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void formCarriesNamedWidgetsAndOkCancel();
    void answerDecidesResultAndText_data();
    void answerDecidesResultAndText();
    void returnInTheEditAccepts();
    void typingStopsAtTheLengthLimit_data();
    void typingStopsAtTheLengthLimit();
    void proposedTextLongerThanTheLimitIsCut();
};

void TestHxInputDialog::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestHxInputDialog::formCarriesNamedWidgetsAndOkCancel()
{
    HxInputDialog dialog;
    QVERIFY(dialog.isDerivedDialogCreated());
    QVERIFY(dialog.findChild<QFrame *>(QStringLiteral("hxDialogExClient")));
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("labelText"));
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("editText"));
    auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(label);
    QVERIFY(edit);
    QVERIFY(box);
    QCOMPARE(box->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(dialog.maxInputLength(), 255);
    QCOMPARE(edit->maxLength(), 255);

    dialog.setLabelText(QStringLiteral("Please input the new profile's name:"));
    dialog.setTextValue(QStringLiteral("MP4 Video"));
    QCOMPARE(label->text(), QStringLiteral("Please input the new profile's name:"));
    QCOMPARE(dialog.labelText(), label->text());
    QCOMPARE(edit->text(), QStringLiteral("MP4 Video"));
    QCOMPARE(dialog.textValue(), QStringLiteral("MP4 Video"));
}

enum class Answer { TypeAndOk, TypeAndCancel, Ok, Escape, Close };
Q_DECLARE_METATYPE(Answer)

void TestHxInputDialog::answerDecidesResultAndText_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");

    QTest::newRow("typed name accepted with Ok") << Answer::TypeAndOk << int(QDialog::Accepted)
                                                 << QStringLiteral("My phone profile");
    QTest::newRow("proposal accepted untouched") << Answer::Ok << int(QDialog::Accepted)
                                                 << QStringLiteral("MP4 Video");
    QTest::newRow("typed name cancelled") << Answer::TypeAndCancel << int(QDialog::Rejected)
                                          << QStringLiteral("My phone profile");
    QTest::newRow("Escape rejects") << Answer::Escape << int(QDialog::Rejected) << QStringLiteral("MP4 Video");
    QTest::newRow("closing the window rejects") << Answer::Close << int(QDialog::Rejected)
                                                << QStringLiteral("MP4 Video");
}

void TestHxInputDialog::answerDecidesResultAndText()
{
    QFETCH(Answer, answer);
    QFETCH(int, result);
    QFETCH(QString, text);

    ModalAnswerer answerer;
    switch (answer) {
    case Answer::TypeAndOk:
        answerer.type(QStringLiteral("My phone profile"), QDialogButtonBox::Ok);
        break;
    case Answer::TypeAndCancel:
        answerer.type(QStringLiteral("My phone profile"), QDialogButtonBox::Cancel);
        break;
    case Answer::Ok:
        answerer.press(QDialogButtonBox::Ok);
        break;
    case Answer::Escape:
        answerer.escape();
        break;
    case Answer::Close:
        answerer.closeWindow();
        break;
    }

    HxInputDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Save As..."));
    dialog.setLabelText(QStringLiteral("Please input the new profile's name:"));
    dialog.setTextValue(QStringLiteral("MP4 Video"));

    QCOMPARE(dialog.exec(), result);
    QCOMPARE(dialog.result(), result);
    QCOMPARE(dialog.textValue(), text);
    QCOMPARE(answerer.answeredCount(), 1);
    QCOMPARE(answerer.titles().first(), QStringLiteral("Save As..."));
    QCOMPARE(answerer.texts().first(), QStringLiteral("Please input the new profile's name:"));
    QCOMPARE(answerer.defaultButtons().first(), QDialogButtonBox::Ok);
}

void TestHxInputDialog::returnInTheEditAccepts()
{
    ModalAnswerer answerer;
    answerer.key(Qt::Key_Return);
    HxInputDialog dialog;
    dialog.setTextValue(QStringLiteral("Kept"));
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.textValue(), QStringLiteral("Kept"));
}

void TestHxInputDialog::typingStopsAtTheLengthLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("kept");

    QTest::newRow("default limit cuts 300 characters to 255") << -1 << 300 << 255;
    QTest::newRow("default limit keeps exactly 255") << -1 << 255 << 255;
    QTest::newRow("limit 10 cuts 20 characters") << 10 << 20 << 10;
    QTest::newRow("limit 10 keeps 9 characters") << 10 << 9 << 9;
}

void TestHxInputDialog::typingStopsAtTheLengthLimit()
{
    QFETCH(int, limit);
    QFETCH(int, typed);
    QFETCH(int, kept);

    QString text;
    for (int i = 0; i < typed; ++i)
        text += QLatin1Char(char('a' + i % 26));

    ModalAnswerer answerer;
    answerer.type(text, QDialogButtonBox::Ok);
    HxInputDialog dialog;
    if (limit >= 0)
        dialog.setMaxInputLength(limit);
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(dialog.textValue(), text.left(kept));
}

void TestHxInputDialog::proposedTextLongerThanTheLimitIsCut()
{
    HxInputDialog dialog;
    dialog.setTextValue(QString(300, QLatin1Char('x')));
    QCOMPARE(dialog.textValue().size(), 255);
    dialog.setMaxInputLength(8);
    QCOMPARE(dialog.textValue(), QString(8, QLatin1Char('x')));
    dialog.setMaxInputLength(-5);
    QCOMPARE(dialog.maxInputLength(), 0);
}

QTEST_MAIN(TestHxInputDialog)
#include "tst_hxinputdialog.moc"
