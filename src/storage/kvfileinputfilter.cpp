#include "kvfileinputfilter.h"

#include "kvprofiledatabase.h"

#include <QCoreApplication>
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

namespace {

// Characters QFileDialog accepts between the parentheses of a filter entry; spaces separate
// the patterns there, so a pattern holds none, nor the stored separator ";".
bool isDialogPatternCharacter(QChar c)
{
    if (c.unicode() > 0x7f)
        return false;
    const char latin = c.toLatin1();
    if ((latin >= 'a' && latin <= 'z') || (latin >= 'A' && latin <= 'Z') || (latin >= '0' && latin <= '9'))
        return true;
    return std::strchr("_.,*?+#-[]@{}/!<>$%&=^~:|", latin) != nullptr && latin != '\0';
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
        if (!query.exec(QStringLiteral("select support_allfiles from input_set where id=%1").arg(setId)))
            return database.failedQuery(query);
        // An empty filter would look like a set that lists no types.
        if (!query.next()) {
            if (query.lastError().isValid())
                return database.failedQuery(query);
            return database.fail(QStringLiteral("has no input set %1").arg(setId));
        }
        d->m_supportAllFiles = query.value(0).toInt() != 0;
    }

    QStringList filterIds;
    {
        QSqlQuery query(database.database());
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("select filter_id from input_set_filter where set_id=%1").arg(setId)))
            return database.failedQuery(query);
        while (query.next()) {
            // Only ids we format ourselves go into the next statement.
            bool ok = false;
            const int id = query.value(0).toString().trimmed().toInt(&ok, 10);
            if (!ok)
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
    if (!query.exec(QStringLiteral("select name, extern_fmt, audio_fmt from input_filter where id in (%1)")
                        .arg(filterIds.join(QStringLiteral(", ")))))
        return database.failedQuery(query);
    while (query.next()) {
        if (d->m_filterCount >= MaxInputFilters)
            return database.fail(QStringLiteral("more input filters in set %1 than a filter can hold (%2)").arg(setId).arg(MaxInputFilters));
        const QString name = query.value(0).toString();
        const QString stored = query.value(1).toString();
        const int audio = query.value(2).toInt();
        // Qt's file dialog separates the patterns of one entry by spaces: the stored
        // "*.mp4;*.m4v" would be one pattern that matches no file.
        const QString patterns = dialogPatterns(stored).join(QLatin1Char(' '));
        d->m_filters.append({name, patterns});
        ++d->m_filterCount;
        appendPatterns(d->m_allPatterns, patterns);
        if (audio != 0) {
            appendPatterns(d->m_audioPatterns, patterns);
            ++d->m_audioCount;
        } else {
            appendPatterns(d->m_videoPatterns, patterns);
            ++d->m_videoCount;
        }
        QString bare = stored;
        bare.remove(QStringLiteral("*."));
        const QStringList parts = bare.split(QLatin1Char(';'));
        for (const QString &part : parts)
            d->m_extensions.insert(part.trimmed().toLower());
    }
    return !query.lastError().isValid() || database.failedQuery(query);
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
        if (pattern.isEmpty())
            continue;
        if (std::all_of(pattern.begin(), pattern.end(), isDialogPatternCharacter))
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
