#ifndef DEMOTRANSLATIONS_H
#define DEMOTRANSLATIONS_H

#include <QString>
#include <QStringList>
#include <QTranslator>

/**
 * The catalogues a converter installs for its user's language: Qt's own texts
 * (standard buttons, file dialogs), the library's, the sample catalogue's and
 * the demo's. Removes what it installed when destroyed.
 */
class DemoTranslations
{
public:
    DemoTranslations();
    ~DemoTranslations();
    DemoTranslations(const DemoTranslations &) = delete;
    DemoTranslations &operator=(const DemoTranslations &) = delete;

    /// Loads the catalogues for lang ("de", "de_AT") from dir, Qt's from
    /// qtTranslationsDir(), and installs those found. Returns the base names
    /// of the catalogues that were not found ("qtbase", "kvprofile", ...).
    QStringList install(const QString &lang, const QString &dir);
    /// The same with each catalogue looked for in dirs, first to last: an installed
    /// converter keeps the library's, the catalogue's and its own in directories apart.
    QStringList install(const QString &lang, const QStringList &dirs);

    /// Where this Qt keeps its own .qm files (Debian: qt6-translations-l10n, qttranslations5-l10n).
    static QString qtTranslationsDir();

private:
    QTranslator m_qt;
    QTranslator m_library;
    QTranslator m_catalogue;
    QTranslator m_demo;
};

#endif
