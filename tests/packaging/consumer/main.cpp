// A minimal host: builds a catalogue and the picker against the installed package.
#include <kvprofilemodel.h>
#include <kvfileinputfilter.h>
#include <hxresourcemgr.h>

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    HxResourceMgr::setZoomDPI(1.0);
    KvProfileModel model;
    KvFileInputFilter filter;
    QTextStream(stdout) << "consumer ok: " << model.rowCount() << " groups\n";
    return 0;
}
