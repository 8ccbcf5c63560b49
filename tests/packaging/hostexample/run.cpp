// Drives the host example as a user would: open the picker, run the settings dialog on the
// current profile, save it under a new name, close; then checks what the files hold.
#include "converter.h"
#include "modalanswerer.h"

#include <hxresourcemgr.h>
#include <kvprofilebox.h>
#include <kvprofileitem.h>
#include <kvprofilemodel.h>
#include <kvprofilesettingdlg.h>
#include <kvprofileusergroup.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>

namespace {

int failures = 0;

void expect(bool condition, const QString &what)
{
    if (!condition) {
        QTextStream(stderr) << "FAILED: " << what << "\n";
        ++failures;
    }
}

ConverterPaths samplePaths(const QString &configDir)
{
    ConverterPaths paths;
    paths.database = QStringLiteral(KVHOST_SAMPLE_DB);
    paths.iconDir = QStringLiteral(KVHOST_ICONS_DIR);
    paths.previewDir = QStringLiteral(KVHOST_PREVIEWS_DIR);
    paths.configDir = configDir;
    return paths;
}

QStringList userProfileNames(KvProfileModel *model)
{
    QStringList names;
    KvProfileUserGroup *user = model->groupUserDefined();
    for (int i = 0; user && i < user->itemCount(); ++i)
        names.append(user->item(i)->nativeName());
    return names;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    HxResourceMgr::setZoomDPI(1.0);
    QTemporaryDir config;
    expect(config.isValid(), QStringLiteral("a scratch configuration directory"));
    const QString name = QStringLiteral("Example Save As");

    {
        Converter converter;
        expect(converter.start(samplePaths(config.path())), QStringLiteral("start-up loads the installed sample"));
        converter.show();
        expect(QTest::qWaitForWindowExposed(&converter), QStringLiteral("the window shows"));
        KvProfileItem *first = converter.model()->profileByModelIndex(converter.box()->currentItemIndex());
        expect(first != nullptr, QStringLiteral("the box has a current profile"));
        if (!first)
            return 1;
        // The records follow the current profile, so the dialog opens on its values.
        expect(converter.output().width == first->width && converter.output().sampleRate == first->sample_rate,
               QStringLiteral("the host records hold the current profile's values"));

        // The picker opens and closes.
        converter.box()->showPopup();
        QWidget *popup = QApplication::activePopupWidget();
        expect(popup != nullptr, QStringLiteral("the picker's popup opens"));
        if (popup)
            QTest::keyClick(popup, Qt::Key_Escape);

        // The dialog: press Save As once it is up, name the copy, then OK. Any other modal
        // (a notice the example did not expect) is answered and fails the run below.
        ModalAnswerer answerer;
        bool savedAs = false;
        answerer.setInspector([&savedAs](QDialog *dialog) {
            if (savedAs || !qobject_cast<KvProfileSettingDlg *>(dialog))
                return;
            savedAs = true;
            if (auto *saveAs = dialog->findChild<QAbstractButton *>(QStringLiteral("btnProfileSaveAs")))
                QTimer::singleShot(0, saveAs, [saveAs] { saveAs->click(); });
        });
        answerer.key(Qt::Key_Shift).type(name, QDialogButtonBox::Ok).press(QDialogButtonBox::Ok);
        expect(converter.editProfile(), QStringLiteral("the settings dialog is accepted"));
        expect(answerer.titles() == (QStringList{answerer.titles().value(0), QStringLiteral("Save As..."), answerer.titles().value(0)}),
               QStringLiteral("the dialog, its Save As question, the dialog again: ") + answerer.titles().join(QStringLiteral(" | ")));
        expect(userProfileNames(converter.model()).contains(name), QStringLiteral("Save As adds the user profile"));
        KvProfileItem *chosen = converter.model()->profileByModelIndex(converter.box()->currentItemIndex());
        expect(chosen && chosen->nativeName() == name, QStringLiteral("the box follows the dialog to the new profile"));
        expect(converter.shutDown(), QStringLiteral("shut-down writes the files"));
    }
    for (const char *file : {"userprofiles.xml", "recentprofiles.xml", "profileext.data"})
        expect(QFileInfo(config.filePath(QLatin1String(file))).isFile(), QStringLiteral("%1 is written").arg(QLatin1String(file)));

    // The next start finds the saved profile and the recent pick.
    {
        Converter again;
        expect(again.start(samplePaths(config.path())), QStringLiteral("the second start-up loads"));
        expect(userProfileNames(again.model()).contains(name), QStringLiteral("the saved profile loads again"));
    }

    QTextStream(stdout) << (failures == 0 ? "host example ok\n" : "host example failed\n");
    return failures == 0 ? 0 : 1;
}
