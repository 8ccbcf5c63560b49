#include "framework.h"
#include "hxdialogbase.h"
#include "modalanswerer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A derived dialog built the way the host's dialogs are: widgets in the
// client frame, then postCreateDerivedDialog() as the last step.
class ClientDialog : public HxDialogBase
{
public:
    explicit ClientDialog(bool hasCloseButton = true, QMenuBar *menuBar = nullptr, QWidget *parent = nullptr)
        : HxDialogBase(parent)
    {
        auto *outer = new QVBoxLayout(this);
        client = new QFrame(this);
        client->setObjectName(QStringLiteral("hxDialogExClient"));
        client->setFrameShadow(QFrame::Sunken);
        outer->addWidget(client);
        auto *inner = new QVBoxLayout(client);
        auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, client);
        inner->addWidget(box);
        connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
        Framework::customStyleNoEtchWin8(client);
        postCreateDerivedDialog(hasCloseButton, menuBar != nullptr, menuBar);
    }

    QFrame *client = nullptr;
};

} // namespace

class TestHxDialogBase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void postCreateFramesTheClientFrame();
    void withoutCloseButtonTheWindowHasNoCloseHint();
    void menuBarGoesIntoTheDialogLayout();
    void execReturnsTheResult_data();
    void execReturnsTheResult();
    void execSurvivesDeleteOnClose();
};

void TestHxDialogBase::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestHxDialogBase::postCreateFramesTheClientFrame()
{
    ClientDialog dialog;
    QVERIFY(dialog.isDerivedDialogCreated());
    QCOMPARE(dialog.client->frameShape(), QFrame::StyledPanel);
    QCOMPARE(dialog.client->frameShadow(), QFrame::Plain);
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);

    HxDialogBase bare;
    QVERIFY(!bare.isDerivedDialogCreated());
    bare.postCreateDerivedDialog(true, false, nullptr); // no client frame: nothing to frame, no crash
    QVERIFY(bare.isDerivedDialogCreated());
}

void TestHxDialogBase::withoutCloseButtonTheWindowHasNoCloseHint()
{
    ClientDialog dialog(false);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
}

void TestHxDialogBase::menuBarGoesIntoTheDialogLayout()
{
    auto *menuBar = new QMenuBar;
    ClientDialog dialog(true, menuBar);
    QCOMPARE(menuBar->parentWidget(), &dialog);
    QCOMPARE(dialog.layout()->menuBar(), menuBar);
}

void TestHxDialogBase::execReturnsTheResult_data()
{
    QTest::addColumn<bool>("pressOk");
    QTest::addColumn<int>("result");
    QTest::newRow("Ok accepts") << true << int(QDialog::Accepted);
    QTest::newRow("Escape rejects") << false << int(QDialog::Rejected);
}

void TestHxDialogBase::execReturnsTheResult()
{
    QFETCH(bool, pressOk);
    QFETCH(int, result);

    ModalAnswerer answerer;
    if (pressOk)
        answerer.press(QDialogButtonBox::Ok);
    else
        answerer.escape();

    ClientDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Profile Settings"));
    QCOMPARE(dialog.exec(), result);
    QCOMPARE(dialog.result(), result);
    QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Profile Settings")});
}

void TestHxDialogBase::execSurvivesDeleteOnClose()
{
    ModalAnswerer answerer;
    answerer.press(QDialogButtonBox::Ok);

    auto *dialog = new ClientDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<ClientDialog> guard(dialog);
    QCOMPARE(dialog->exec(), int(QDialog::Accepted));
    QTRY_VERIFY(guard.isNull());
}

QTEST_MAIN(TestHxDialogBase)
#include "tst_hxdialogbase.moc"
