// kvprofile-host: the smallest converter on the installed sample catalogue.
//   kvprofile-host [--db FILE] [--set N] [--icons DIR] [--previews DIR] [--config-dir DIR]
#include "converter.h"

#include <hxresourcemgr.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QStandardPaths>
#include <QTextStream>

// Turns the command line into a ConverterPaths, has a Converter load its catalogue from those
// paths, and then runs the event loop. The exit code is 1 when the catalogue cannot be loaded,
// otherwise the event loop's own. The user's files are written from the window's close event, so a
// failed start, which never shows the window, writes none of them.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Set before the options are built: the default of --config-dir comes from AppConfigLocation,
    // whose path includes the application name.
    QApplication::setApplicationName(QStringLiteral("kvprofile-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A small converter front end on a KvProfile catalogue."));
    parser.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"), QStringLiteral("Profile database."), QStringLiteral("file"),
                                QStringLiteral(KVHOST_SAMPLE_DB));
    const QCommandLineOption set(QStringLiteral("set"), QStringLiteral("Profile set."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption icons(QStringLiteral("icons"), QStringLiteral("Icon directory."), QStringLiteral("dir"),
                                   QStringLiteral(KVHOST_ICONS_DIR));
    const QCommandLineOption previews(QStringLiteral("previews"), QStringLiteral("3D preview pictures."), QStringLiteral("dir"),
                                      QStringLiteral(KVHOST_PREVIEWS_DIR));
    const QCommandLineOption config(QStringLiteral("config-dir"), QStringLiteral("Where the user's profiles are kept."),
                                    QStringLiteral("dir"), QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    parser.addOptions({db, set, icons, previews, config});
    // Prints the help or a parse error and exits by itself, so the lines below see only options
    // that parsed.
    parser.process(app);

    HxResourceMgr::setZoomDPI(1.0);
    ConverterPaths paths;
    paths.database = parser.value(db);
    // Text that is not a number becomes 0, so "--set abc" asks the load for set 0.
    paths.profileSet = parser.value(set).toInt();
    paths.iconDir = parser.value(icons);
    paths.previewDir = parser.value(previews);
    paths.configDir = parser.value(config);

    Converter converter;
    if (!converter.start(paths)) {
        QTextStream(stderr) << "kvprofile-host: cannot load " << paths.database << "\n";
        return 1;
    }
    converter.show();
    return app.exec();
}
