#ifndef KVFILEINPUTFILTER_H
#define KVFILEINPUTFILTER_H

#include "kvprofile_export.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

/**
 * File-type filter for the host's open-file dialog and the accepted-extension
 * test, built from the input set tables of the profile database
 * ("input_set", "input_set_filter", "input_filter").
 *
 * @since 1.0
 */
class KVPROFILE_EXPORT KvFileInputFilter : public QObject
{
    Q_OBJECT
public:
    /// Creates an empty filter. @param parent the QObject parent, or null
    explicit KvFileInputFilter(QObject *parent = nullptr);
    /// Destroys the filter.
    ~KvFileInputFilter() override;

    /**
     * Loads an input set from the SQLite catalogue.
     * @param dbPath the SQLite catalogue (opened read-only) @param setId the input set
     * @return true; false (nothing changed) when the database cannot be opened
     */
    bool loadFileInputFilterFromDB(const QString &dbPath, int setId);
    /// @return the filter text for QFileDialog, entries separated by ";;"
    QString openFileInputfilterString() const;
    /// @param ext an extension, without the dot @return whether it is an accepted input; "exe" and "dll" never are
    bool isInputFileExtSupported(const QString &ext) const;

    /**
     * @param name a stored filter name
     * @return name without the characters a file dialog reads as filter syntax (";", "(", ")",
     *         line breaks), as it appears in the filter text
     */
    static QString dialogFilterName(const QString &name);
    /**
     * @param patterns a stored pattern text ("*.mp4;*.m4v")
     * @return its patterns as the filter text gives them to the dialog: trimmed, without empty
     *         parts and without parts the dialog cannot parse
     */
    static QStringList dialogPatterns(const QString &patterns);

private:
    void appendInputFilter(QString &filter, const QString &entry) const;

    struct Filter {
        QString name;
        QString patterns; ///< dialog form: separated by single spaces
    };
    QList<Filter> m_filters;
    QString m_allPatterns;
    QString m_audioPatterns;
    QString m_videoPatterns;
    int m_filterCount = 0;
    int m_audioCount = 0;
    int m_videoCount = 0;
    QSet<QString> m_extensions;
    bool m_supportAllFiles = false;
};

#endif
