// kvprofile-screenshots DB ICONDIR OUTDIR [--zoom F]
// Renders the picker and the settings dialog from a catalogue into PNG files.
#include "kvoffscreen.h"
#include "kvscreenshots.h"

#include "hxresourcemgr.h"
#include "kvprofilemodel.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>

// Turns command-line arguments into a loaded catalogue and a KvShotContext, then hands that
// context to the picker, dialog and look renderers in turn. The platform choice comes before
// QApplication, and the zoom is set before the model loads and before the renderers run. The model
// lives on this stack and the context only points to it, so it outlives the three calls. Written
// paths go to stdout and errors to stderr, so a script can read the file list cleanly.
int main(int argc, char **argv)
{
    // Renders into files only, so it never needs a display.
    kvUseOffscreenWithoutDisplay(argc, argv);
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the profile picker and settings dialog into PNG files."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("db"), QStringLiteral("profile database"));
    parser.addPositionalArgument(QStringLiteral("icons"), QStringLiteral("icon directory"));
    parser.addPositionalArgument(QStringLiteral("out"), QStringLiteral("output directory"));
    QCommandLineOption zoomOption(QStringLiteral("zoom"), QStringLiteral("zoom factor"), QStringLiteral("factor"), QStringLiteral("1.0"));
    QCommandLineOption setOption(QStringLiteral("set"), QStringLiteral("profile set"), QStringLiteral("n"), QStringLiteral("1"));
    parser.addOption(zoomOption);
    parser.addOption(setOption);
    // Exits the process itself on --help or an unknown option, so the checks below see only parsed
    // input.
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    QTextStream err(stderr);
    if (args.size() != 3) {
        err << "usage: kvprofile-screenshots DB ICONDIR OUTDIR [--zoom F] [--set N]\n";
        return 2;
    }
    bool ok = false;
    const double zoom = parser.value(zoomOption).toDouble(&ok);
    // Text such as "abc" clears ok, while "0" and "-1" parse but fail the range test.
    if (!ok || zoom <= 0) {
        err << "error: bad --zoom value\n";
        return 2;
    }
    HxResourceMgr::setZoomDPI(zoom);
    KvProfileModel model;
    QString error;
    if (!model.loadProfileFromDB(args.at(0), parser.value(setOption).toInt(), args.at(1), QString(), QString(), &error)) {
        err << "error: cannot load the catalogue: " << error << "\n";
        return 2;
    }
    QDir().mkpath(args.at(2));
    KvShotContext context;
    context.model = &model;
    context.outputDir = args.at(2);
    context.iconDir = args.at(1);
    context.zoom = zoom;
    QStringList files = renderPickerShots(context);
    files += renderDialogShots(context);
    files += renderLookShots(context);
    QTextStream out(stdout);
    for (const QString &f : files)
        out << f << "\n";
    // Status 1 means that no picture was written, and 2 that the arguments or the catalogue were
    // rejected.
    return files.isEmpty() ? 1 : 0;
}
