/*
 * Loads four message catalogues into member translators and hooks them into the application, so
 * that a later install() replaces the texts of an earlier one in place. The single-directory
 * overload forwards to the list overload, which does the work and returns the base names it could
 * not load.
 */
#include "demotranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

DemoTranslations::DemoTranslations() = default;

DemoTranslations::~DemoTranslations()
{
    // Removing a translator that is not installed does nothing, so all four can be passed.
    for (QTranslator *t : {&m_demo, &m_catalogue, &m_library, &m_qt})
        QCoreApplication::removeTranslator(t);
}

QString DemoTranslations::qtTranslationsDir()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

QStringList DemoTranslations::install(const QString &lang, const QString &dir)
{
    return install(lang, QStringList{dir});
}

QStringList DemoTranslations::install(const QString &lang, const QStringList &dirs)
{
    const struct {
        QTranslator *translator;
        QString name;
        QStringList dirs;
    } catalogues[] = {
        // Qt's first: the translator installed last is asked first, so ours win over Qt's.
        {&m_qt, QStringLiteral("qtbase"), {qtTranslationsDir()}},
        {&m_library, QStringLiteral("kvprofile"), dirs},
        {&m_catalogue, QStringLiteral("kvprofile_catalogue"), dirs},
        {&m_demo, QStringLiteral("kvprofile_demo"), dirs},
    };
    QStringList missing;
    for (const auto &c : catalogues) {
        // Taken out before it is loaded again, so a second call for another language neither
        // installs it twice nor leaves it active when the new load fails.
        QCoreApplication::removeTranslator(c.translator);
        bool loaded = false;
        for (const QString &dir : c.dirs) {
            // "de_AT" falls back to "_de" and to the untranslated texts.
            if (c.translator->load(c.name + QLatin1Char('_') + lang, dir) && !c.translator->isEmpty()) {
                loaded = true;
                break;
            }
        }
        if (loaded)
            QCoreApplication::installTranslator(c.translator);
        else
            missing << c.name;
    }
    return missing;
}
