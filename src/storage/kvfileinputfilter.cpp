#include "kvfileinputfilter.h"

#include "kvprofiledatabase.h"
#include "kvsqlvalue_p.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cstring>
#include <utility>

class KvFileInputFilter::Private
{
public:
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

KvFileInputFilter::KvFileInputFilter(QObject *parent)
    : QObject(parent)
    , d(new Private)
{
}

KvFileInputFilter::~KvFileInputFilter() = default;

Q_LOGGING_CATEGORY(lcInputFilter, "kvprofile.inputfilter")

namespace {

// The one form of pattern both the file dialog and isInputFileExtSupported() read alike:
// "*." and one extension, no wildcard in it and no further dot. The dialog would take
// "*.mp?" or "*.[a-z]" as wildcards and show files the extension test refuses, and the
// host tests the last suffix of a picked file, so "*.tar.gz" could never be accepted.
bool isExtensionCharacter(QChar c)
{
    if (c.unicode() > 0x7f)
        return false;
    const char latin = c.toLatin1();
    if ((latin >= 'a' && latin <= 'z') || (latin >= 'A' && latin <= 'Z') || (latin >= '0' && latin <= '9'))
        return true;
    return latin != '\0' && std::strchr("_-+~!#$%&=@^", latin) != nullptr;
}

bool isExtensionPattern(const QString &pattern)
{
    return pattern.size() > 2 && pattern.startsWith(QLatin1String("*."))
        && std::all_of(pattern.begin() + 2, pattern.end(), isExtensionCharacter);
}

void appendPatterns(QString &all, const QString &patterns)
{
    if (patterns.isEmpty())
        return;
    if (!all.isEmpty())
        all += QLatin1Char(' ');
    all += patterns;
}

} // namespace

namespace {

// Filters one set may list and rows the filter table may return for them: far
// beyond any open-file dialog, reached only by a runaway view.
constexpr int MaxInputFilters = 65536;

} // namespace

bool KvFileInputFilter::loadFileInputFilterFromDB(const QString &dbPath, int setId, QString *error)
{
    // Read apart from the members, so that a failed load changes nothing.
    KvFileInputFilter loaded;
    KvProfileDatabase database;
    bool ok = database.openDatabase(dbPath);
    if (ok) {
        database.limitQueryWork();
        ok = loaded.readInputSet(database, setId);
    }
    database.closeDatabase();
    if (!ok) {
        if (error)
            *error = database.errorText();
        return false;
    }
    // A load replaces what an earlier one filled, so loading again (or another set) never
    // accumulates entries.
    d->m_filters = std::move(loaded.d->m_filters);
    d->m_allPatterns = std::move(loaded.d->m_allPatterns);
    d->m_audioPatterns = std::move(loaded.d->m_audioPatterns);
    d->m_videoPatterns = std::move(loaded.d->m_videoPatterns);
    d->m_filterCount = loaded.d->m_filterCount;
    d->m_audioCount = loaded.d->m_audioCount;
    d->m_videoCount = loaded.d->m_videoCount;
    d->m_extensions = std::move(loaded.d->m_extensions);
    d->m_supportAllFiles = loaded.d->m_supportAllFiles;
    if (error)
        error->clear();
    return true;
}

bool KvFileInputFilter::readInputSet(KvProfileDatabase &database, int setId)
{
    if (!database.hasAnyTable({QStringLiteral("input_set"), QStringLiteral("input_set_filter"), QStringLiteral("input_filter")}))
        return database.fail(QStringLiteral("holds no input filter tables"));
    {
        QSqlQuery query(database.database());
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("select %1 from input_set where id=%2")
                            .arg(KvSqlValue::boundedColumns({QStringLiteral("support_allfiles")}))
                            .arg(setId)))
            return database.failedQuery(query);
        // An empty filter would look like a set that lists no types.
        if (!query.next()) {
            if (query.lastError().isValid())
                return database.failedQuery(query);
            return database.fail(QStringLiteral("has no input set %1").arg(setId));
        }
        int allFiles = 0;
        // A value read as no integer (out of range, a long blob) accepts nothing extra.
        KvSqlValue::toInt(query.value(0), &allFiles);
        d->m_supportAllFiles = allFiles != 0;
    }

    QStringList filterIds;
    {
        QSqlQuery query(database.database());
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("select %1 from input_set_filter where set_id=%2")
                            .arg(KvSqlValue::boundedColumns({QStringLiteral("filter_id")}))
                            .arg(setId)))
            return database.failedQuery(query);
        while (query.next()) {
            // Only ids we format ourselves go into the next statement.
            int id = 0;
            if (KvSqlValue::toInt(query.value(0), &id) != KvSqlValue::Read)
                continue;
            if (filterIds.size() >= MaxInputFilters)
                return database.fail(QStringLiteral("more input filters in set %1 than a filter can hold (%2)").arg(setId).arg(MaxInputFilters));
            filterIds.append(QString::number(id));
        }
        if (query.lastError().isValid())
            return database.failedQuery(query);
    }

    QSqlQuery query(database.database());
    query.setForwardOnly(true);
    const QStringList columns{QStringLiteral("name"), QStringLiteral("extern_fmt"), QStringLiteral("audio_fmt")};
    if (!query.exec(QStringLiteral("select %1 from input_filter where id in (%2)")
                        .arg(KvSqlValue::boundedColumns(columns), filterIds.join(QStringLiteral(", ")))))
        return database.failedQuery(query);
    while (query.next()) {
        if (d->m_filterCount >= MaxInputFilters)
            return database.fail(QStringLiteral("more input filters in set %1 than a filter can hold (%2)").arg(setId).arg(MaxInputFilters));
        const QStringList cut = KvSqlValue::oversizedColumns(query.value(int(columns.size())));
        if (!cut.isEmpty()) {
            qCWarning(lcInputFilter, "input_filter in set %d: %s; the filter is left out", setId,
                      qPrintable(KvSqlValue::oversizedText(cut.join(QStringLiteral(", ")))));
            continue;
        }
        int audio = 0;
        KvSqlValue::toInt(query.value(2), &audio);
        addFilter(query.value(0).toString(), query.value(1).toString(), audio != 0);
    }
    return !query.lastError().isValid() || database.failedQuery(query);
}

void KvFileInputFilter::addFilter(const QString &name, const QString &stored, bool audio)
{
    // Qt's file dialog separates the patterns of one entry by spaces: the stored
    // "*.mp4;*.m4v" would be one pattern that matches no file.
    const QStringList usable = dialogPatterns(stored);
    // An entry without patterns would show every file in the dialog.
    if (usable.isEmpty()) {
        qCWarning(lcInputFilter, "input filter \"%s\" has no pattern of the form *.ext; it is left out", qPrintable(name));
        return;
    }
    const QString patterns = usable.join(QLatin1Char(' '));
    d->m_filters.append({name, patterns});
    ++d->m_filterCount;
    appendPatterns(d->m_allPatterns, patterns);
    if (audio) {
        appendPatterns(d->m_audioPatterns, patterns);
        ++d->m_audioCount;
    } else {
        appendPatterns(d->m_videoPatterns, patterns);
        ++d->m_videoCount;
    }
    for (const QString &pattern : usable)
        d->m_extensions.insert(pattern.mid(2).toLower());
}

QString KvFileInputFilter::openFileInputfilterString() const
{
    QString filter;
    auto entry = [](const QString &name, const QString &patterns) {
        return dialogFilterName(name) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    };
    if (d->m_filterCount > 1)
        appendInputFilter(filter, entry(tr("All Supported Files"), d->m_allPatterns));
    if (!d->m_audioPatterns.isEmpty() && d->m_audioCount > 1)
        appendInputFilter(filter, entry(tr("Supported Audio Files"), d->m_audioPatterns));
    if (!d->m_videoPatterns.isEmpty() && d->m_videoCount > 1)
        appendInputFilter(filter, entry(tr("Supported Video Files"), d->m_videoPatterns));
    for (const Filter &f : d->m_filters) {
        const QByteArray source = f.name.toUtf8();
        appendInputFilter(filter, entry(QCoreApplication::translate("KvProfile_InputFilter", source.constData()), f.patterns));
    }
    // Qt's "*" rather than "*.*", which hides files without an extension that the set accepts.
    if (d->m_supportAllFiles)
        appendInputFilter(filter, entry(tr("All Files"), QStringLiteral("*")));
    return filter;
}

QString KvFileInputFilter::dialogFilterName(const QString &name)
{
    // ";;" (and a line break in a one-entry text) separates entries, the last parenthesis
    // opens the patterns: a name holding them would add or break entries.
    QString clean;
    clean.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char(';') || c == QLatin1Char('(') || c == QLatin1Char(')'))
            continue;
        const bool lineBreak = c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator;
        clean.append(lineBreak ? QChar(QLatin1Char(' ')) : c);
    }
    return clean;
}

QStringList KvFileInputFilter::dialogPatterns(const QString &patterns)
{
    QStringList result;
    const QStringList parts = patterns.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        const QString pattern = part.trimmed();
        if (isExtensionPattern(pattern))
            result.append(pattern);
    }
    return result;
}

bool KvFileInputFilter::isInputFileExtSupported(const QString &ext) const
{
    if (ext.compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0
        || ext.compare(QLatin1String("dll"), Qt::CaseInsensitive) == 0)
        return false;
    if (d->m_supportAllFiles)
        return true;
    return d->m_extensions.contains(ext.toLower());
}

void KvFileInputFilter::appendInputFilter(QString &filter, const QString &entry) const
{
    if (!filter.isEmpty())
        filter += QStringLiteral(";;");
    filter += entry;
}
