#ifndef KVFILEINPUTFILTER_H
#define KVFILEINPUTFILTER_H

#include "kvprofile_export.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <memory>

class KvProfileDatabase;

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
     * Loads input set setId, replacing what an earlier load filled. The database is read on a
     * connection of the library's own, unique name; a database another process holds locked is
     * waited for for a quarter of a second at most, and a query doing far more work than any input
     * set needs is stopped.
     * @param dbPath the profile database, opened read-only
     * @param setId the input set
     * @param error when not null, receives why the load failed, naming the database: no such
     *        file, not an SQLite database, locked by another process, no input filter tables,
     *        no such input set, or a query that failed or went past the bounds. Cleared on success.
     * @return true when the set was loaded; false leaves the filter as it was
     */
    bool loadFileInputFilterFromDB(const QString &dbPath, int setId, QString *error = nullptr);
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
     * @return its patterns as the filter text gives them to the dialog and as
     *         isInputFileExtSupported() accepts them: trimmed, and only those of the form "*.ext",
     *         ext being letters, digits or "_-+~!#$%&=@^" and no dot. Wildcards ("*.mp?", "*.[a-z]"),
     *         other forms ("*mka"), extensions of several parts ("*.tar.gz", since a file's last
     *         suffix is tested) and empty parts are left out.
     */
    static QStringList dialogPatterns(const QString &patterns);

private:
    // The queries of one load, into this (empty) object; false with the reason in database.
    bool readInputSet(KvProfileDatabase &database, int setId);
    // One filter row: its usable patterns join the entries and the extensions.
    void addFilter(const QString &name, const QString &stored, bool audio);
    void appendInputFilter(QString &filter, const QString &entry) const;

    struct Filter {
        QString name;
        QString patterns; ///< dialog form: separated by single spaces
    };
    class Private;
    std::unique_ptr<Private> const d;
};

#endif
