// Links the library against the converter's framework target and opens the picker on it.
#include <kvprofilebox.h>
#include <kvprofilemodel.h>
#include <hxresourcemgr.h>

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    HxResourceMgr::setZoomDPI(1.25);
    KvProfileModel model;
    KvProfileBox box;
    box.setProfileModel(&model, QModelIndex());
    QTextStream(stdout) << "own framework ok, zoom " << HxResourceMgr::getZoomDPI() << "\n";
    return 0;
}
