// A host built without CMake: compiled and linked with pkg-config --cflags --libs alone.
#include <kvprofile_version.h>
#include <kvprofilemodel.h>
#include <kvprofilesettingdlg.h>
#include <kvprofilehost/hxresourcemgr.h>

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    HxResourceMgr::setZoomDPI(1.0);
    KvProfileModel model;
    KvProfileSettingDlg dialog;
    if (dialog.init(&model, model.groupModelIndex(model.groupAll()), nullptr, nullptr) != true)
        return 1;
    QTextStream(stdout) << "pkg-config host ok: KvProfile " << KVPROFILE_VERSION_STRING << ", Qt " << qVersion() << "\n";
    return 0;
}
