#ifndef DESCRIPTIONLINT_H
#define DESCRIPTIONLINT_H

// The strict reading of the description files that build-db and check share: every
// finding names file, line and column, and what was read is handed on to the build,
// so the build writes exactly what the linter looked at.

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace KvTool {

struct Finding {
    enum Severity { Warning, Error };
    QString file;
    qint64 line = 0;   ///< 0 when the finding has no place in a file
    qint64 column = 0; ///< 0 when unknown
    Severity severity = Error;
    QString message;

    /// "file:line:column: error: message", the form compilers use, so editors can jump to it.
    QString text() const;
    /// file, line (null when none), column, severity and message.
    QJsonObject json() const;
};

struct DescribedGroup {
    int id = 0;
    QString name;
    QHash<QString, int> numbers; ///< the optional numeric elements given ("GroupFlags", "GroupOsRestraint")
    qint64 line = 0;
};

struct DescribedProfile {
    int position = 0;       ///< from 1, the id the import gives
    int id = -1;            ///< "ProfileId", -1 when not given
    QString name;
    QList<int> groups;      ///< the known groups "Groups" names, each once, in order
    QHash<QString, int> numbers; ///< the numeric elements the import leaves out, as given
    qint64 line = 0;
};

struct DescribedChildren {
    int parent = 0;
    QList<int> children;
    int position = 0; ///< the children stand after this many of the parent's own profiles
    qint64 line = 0;
};

struct DescribedLeftOut {
    int group = 0;
    QString profile;
};

struct DescribedSet {
    int id = 0;
    QList<int> visible;
    QList<int> hidden;
    QList<DescribedLeftOut> leftOut;
    qint64 line = 0;
};

struct DescribedFilter {
    int id = 0;
    QString name;
    QString patterns;
    int audio = 0;
};

struct DescribedInputSet {
    int id = 0;
    QString name;
    int allFiles = 0;
    QList<int> filters;
};

struct Description {
    QList<DescribedGroup> groups;
    QList<DescribedProfile> profiles;
    QList<DescribedChildren> children;
    QList<DescribedSet> sets;
    QList<DescribedFilter> filters;
    QList<DescribedInputSet> inputSets;
    QList<Finding> findings;

    int count(Finding::Severity severity) const;
};

/// Reads and lints the groups and profiles files and, when setsPath is not empty, the sets file.
Description lintDescriptions(const QString &groupsPath, const QString &profilesPath, const QString &setsPath);

/// The names of candidates nearest to name (a typo or a case slip), for "did you mean"; empty when none is close.
QString nearestName(const QString &name, const QStringList &candidates);

/// The element names of the sets file, for the help texts.
QString setsFileSummary();

} // namespace KvTool

#endif
