#ifndef DEMOOPTIONS_H
#define DEMOOPTIONS_H

#include <QString>

/// Command-line choices of the demo.
struct DemoOptions
{
    QString databasePath;
    QString iconDir;
    QString previewDir;
    QString configDir;
    QString configDirProblem; ///< why there is no configDir (empty configDir only)
    QString translationsDir;
    QString language;
    QString screenshotDir;
    int profileSet = 1;
    int inputSet = 1;
    double zoom = 1.0;
};

#endif
