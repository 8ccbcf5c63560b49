// kvprofile-demo: a small converter front end on the bundled sample catalogue.
#include "demooptions.h"
#include "demotranslations.h"
#include "demowindow.h"
#include "kvoffscreen.h"
#include "kvscreenshots.h"

#include "hxresourcemgr.h"
#include "hxproductinfo.h"
#include "kvprofilemodel.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

QString firstExisting(const QStringList &candidates)
{
    for (const QString &c : candidates)
        if (!c.isEmpty() && QFileInfo::exists(c))
            return c;
    return candidates.value(0);
}

QString dataDir()
{
    // Running from the build tree uses the sources' data; an installed demo uses the installed copy.
    return firstExisting({QStringLiteral(KVDEMO_SOURCE_DATA), QStringLiteral(KVDEMO_INSTALL_DATA)});
}

// The command line into options; false (after saying why on err) when the demo cannot run with them.
bool readOptions(QCoreApplication &app, bool offscreen, QTextStream &err, DemoOptions *optionsOut,
                 QStringList *translationsDirsOut)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Demo host of the KvProfile library."));
    parser.addHelpOption();
    QCommandLineOption dbOption(QStringLiteral("db"), QStringLiteral("Profile database (default: the sample catalogue)."), QStringLiteral("file"));
    QCommandLineOption setOption(QStringLiteral("set"), QStringLiteral("Profile set to load (default 1)."), QStringLiteral("n"), QStringLiteral("1"));
    QCommandLineOption configOption(QStringLiteral("config-dir"), QStringLiteral("Where the user profiles, recent list and zoom choices live."), QStringLiteral("dir"));
    QCommandLineOption zoomOption(QStringLiteral("zoom"), QStringLiteral("Screen zoom factor, e.g. 1.5."), QStringLiteral("factor"), QStringLiteral("1.0"));
    QCommandLineOption langOption(QStringLiteral("lang"), QStringLiteral("User interface language, e.g. de."), QStringLiteral("code"));
    QCommandLineOption shotOption(QStringLiteral("screenshot"), QStringLiteral("Render the windows into PNG files in dir, then exit."), QStringLiteral("dir"));
    parser.addOptions({dbOption, setOption, configOption, zoomOption, langOption, shotOption});
    parser.process(app);

    DemoOptions &options = *optionsOut;
    const QString data = dataDir();
    options.databasePath = parser.isSet(dbOption)
        ? parser.value(dbOption)
        : firstExisting({QStringLiteral(KVDEMO_BUILD_DB), QStringLiteral(KVDEMO_INSTALL_DATA) + QStringLiteral("/sample.db")});
    options.iconDir = data + QStringLiteral("/icons");
    options.previewDir = data + QStringLiteral("/previews");
    options.translationsDir = firstExisting({QStringLiteral(KVDEMO_BUILD_TRANSLATIONS), QStringLiteral(KVDEMO_INSTALL_DATA) + QStringLiteral("/translations")});
    // Installed, the sample catalogue's and the demo's own translations sit apart from the library's.
    *translationsDirsOut = QStringList{options.translationsDir,
                                      QStringLiteral(KVDEMO_INSTALL_DATA) + QStringLiteral("/sample/translations"),
                                      QStringLiteral(KVDEMO_INSTALL_DATA) + QStringLiteral("/demo/translations")};
    bool ok = false;
    options.profileSet = parser.value(setOption).toInt(&ok);
    if (!ok) {
        err << "kvprofile-demo: --set needs a number\n";
        return false;
    }
    options.zoom = parser.value(zoomOption).toDouble(&ok);
    if (!ok || options.zoom <= 0) {
        err << "kvprofile-demo: --zoom needs a positive number\n";
        return false;
    }
    options.screenshotDir = parser.value(shotOption);
    options.configDir = parser.isSet(configOption) ? parser.value(configOption)
                                                   : DemoWindow::defaultConfigDir(&options.configDirProblem);
    if (!options.screenshotDir.isEmpty() && !parser.isSet(configOption))
        options.configDir = options.screenshotDir + QStringLiteral("/config"); // keep the user's files out of screenshots
    options.language = parser.value(langOption);
    if (offscreen && options.screenshotDir.isEmpty()) {
        // An offscreen window nobody can see or close would run forever.
        err << "kvprofile-demo: no display; give --screenshot DIR to render the windows into PNG files\n";
        return false;
    }

    if (!options.screenshotDir.isEmpty()
        && (!QDir().mkpath(options.screenshotDir) || !QFileInfo(options.screenshotDir).isWritable())) {
        err << "kvprofile-demo: cannot write pictures into " << options.screenshotDir << "\n";
        return false;
    }
    return true;
}

// Installs the translations of options.language; says on err which of the needed ones are missing.
void installTranslations(DemoTranslations &translations, const DemoOptions &options,
                         const QStringList &translationsDirs, QTextStream &err)
{
    if (!options.language.isEmpty()) {
        const QStringList missing = translations.install(options.language, translationsDirs);
        // The catalogue's, the demo's and Qt's own translations are optional: a missing one leaves those texts as stored.
        if (missing.contains(QLatin1String("kvprofile")))
            err << "kvprofile-demo: no library translation for \"" << options.language << "\" in "
                << options.translationsDir << "\n";
        if (missing.contains(QLatin1String("qtbase")))
            err << "kvprofile-demo: no Qt translation for \"" << options.language << "\" in "
                << DemoTranslations::qtTranslationsDir() << "; Qt's standard buttons stay English\n";
    }
}

// Renders the demo's windows into options.screenshotDir and lists the files on stdout; the exit code.
int renderScreenshots(DemoWindow &window, const DemoOptions &options, QTextStream &err)
{
    window.show();
    QApplication::processEvents();
    QStringList files;
    const QString mainShot = options.screenshotDir + QStringLiteral("/demo-main@%1x.png").arg(options.zoom, 0, 'f', 1);
    if (window.grab().save(mainShot))
        files << mainShot;
    KvShotContext context;
    context.model = window.model();
    context.outputDir = options.screenshotDir;
    context.iconDir = options.iconDir;
    context.zoom = options.zoom;
    files += renderPickerShots(context);
    files += renderDialogShots(context);
    files += renderLookShots(context);
    window.hide();
    QTextStream out(stdout);
    for (const QString &f : files)
        out << f << "\n";
    if (files.size() >= 6)
        return 0;
    err << "kvprofile-demo: only " << files.size() << " pictures could be made in " << options.screenshotDir << "\n";
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    const bool offscreen = kvUseOffscreenWithoutDisplay(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kvprofile-demo"));
    QApplication::setOrganizationName(QStringLiteral("KvProfile"));

    QTextStream err(stderr);
    DemoOptions options;
    QStringList translationsDirs;
    if (!readOptions(app, offscreen, err, &options, &translationsDirs))
        return 2;

    HxResourceMgr::setZoomDPI(options.zoom);
    HxProductInfo::instance()->setExtendParam(QStringLiteral("about3DUrl"), QStringLiteral("https://en.wikipedia.org/wiki/Stereoscopy"));

    DemoTranslations translations;
    installTranslations(translations, options, translationsDirs, err);

    DemoWindow window(options);
    // On the screen the window opens at once and the catalogue arrives from a worker thread.
    if (options.screenshotDir.isEmpty()) {
        QObject::connect(&window, &DemoWindow::catalogueLoaded, &app, [](bool loaded) {
            if (!loaded)
                QCoreApplication::exit(1);
        });
        window.loadCatalogueInBackground();
    } else if (!window.loadCatalogue()) {
        return 1;
    }

    if (!options.screenshotDir.isEmpty())
        return renderScreenshots(window, options, err);

    window.show();
    return app.exec();
}
