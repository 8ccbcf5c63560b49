#ifndef KVFILEINPUTFILTER_H
#define KVFILEINPUTFILTER_H

#include "kvprofile_export.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

/**
 * File-type filter for the host's open-file dialog and the accepted-extension
 * test, built from the input set tables of the profile database.
 */
class KVPROFILE_EXPORT KvFileInputFilter : public QObject
{
    Q_OBJECT
public:
    explicit KvFileInputFilter(QObject *parent = nullptr);
    ~KvFileInputFilter() override;

    /// Loads input set setId; false (nothing changed) when the database cannot be opened.
    bool loadFileInputFilterFromDB(const QString &dbPath, int setId);
    /// Filter text for QFileDialog, entries separated by ";;".
    QString openFileInputfilterString() const;
    /// Whether ext (without the dot) is an accepted input; "exe" and "dll" never are.
    bool isInputFileExtSupported(const QString &ext) const;

    /// name without the characters a file dialog reads as filter syntax (";", "(", ")",
    /// line breaks), as it appears in the filter text.
    static QString dialogFilterName(const QString &name);
    /// The patterns of a stored pattern text ("*.mp4;*.m4v") as the filter text gives them to
    /// the dialog: trimmed, without empty parts and without parts the dialog cannot parse.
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
