#include "kvfileinputfilter.h"

#include "kvprofiledatabase.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QVariant>

KvFileInputFilter::KvFileInputFilter(QObject *parent)
    : QObject(parent)
{
}

KvFileInputFilter::~KvFileInputFilter() = default;

bool KvFileInputFilter::loadFileInputFilterFromDB(const QString &dbPath, int setId)
{
    KvProfileDatabase database;
    if (!database.openDatabase(dbPath))
        return false;

    m_filterCount = 0;
    m_audioCount = 0;
    m_videoCount = 0;
    {
        QSqlQuery query(database.database());
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select support_allfiles from input_set where id=%1").arg(setId));
        if (query.next())
            m_supportAllFiles = query.value(0).toInt() != 0;
    }

    QStringList filterIds;
    {
        QSqlQuery query(database.database());
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select filter_id from input_set_filter where set_id=%1").arg(setId));
        while (query.next()) {
            // Only ids we format ourselves go into the next statement.
            bool ok = false;
            const int id = query.value(0).toString().trimmed().toInt(&ok, 10);
            if (ok)
                filterIds.append(QString::number(id));
        }
    }

    {
        QSqlQuery query(database.database());
        query.setForwardOnly(true);
        query.exec(QStringLiteral("select name, extern_fmt, audio_fmt from input_filter where id in (%1)")
                       .arg(filterIds.join(QStringLiteral(", "))));
        while (query.next()) {
            const QString name = query.value(0).toString();
            const QString patterns = query.value(1).toString();
            const int audio = query.value(2).toInt();
            m_names.append(name);
            m_patternsByName.insert(name, patterns);
            ++m_filterCount;
            if (!m_allPatterns.isEmpty())
                m_allPatterns += QStringLiteral("; ");
            m_allPatterns += patterns;
            if (audio != 0) {
                if (!m_audioPatterns.isEmpty())
                    m_audioPatterns += QStringLiteral("; ");
                m_audioPatterns += patterns;
                ++m_audioCount;
            } else {
                if (!m_videoPatterns.isEmpty())
                    m_videoPatterns += QStringLiteral("; ");
                m_videoPatterns += patterns;
                ++m_videoCount;
            }
            QString bare = patterns;
            bare.remove(QStringLiteral("*."));
            const QStringList parts = bare.split(QLatin1Char(';'));
            for (const QString &part : parts)
                m_extensions.insert(part.trimmed().toLower());
        }
    }
    database.closeDatabase();
    return true;
}

QString KvFileInputFilter::openFileInputfilterString() const
{
    QString filter;
    const QString open = QStringLiteral(" (");
    const QChar close = QLatin1Char(')');
    if (m_filterCount > 1)
        appendInputFilter(filter, tr("All Supported Files") + open + m_allPatterns + close);
    if (!m_audioPatterns.isEmpty() && m_audioCount > 1)
        appendInputFilter(filter, tr("Supported Audio Files") + open + m_audioPatterns + close);
    if (!m_videoPatterns.isEmpty() && m_videoCount > 1)
        appendInputFilter(filter, tr("Supported Video Files") + open + m_videoPatterns + close);
    for (const QString &name : m_names) {
        const QByteArray source = name.toUtf8();
        appendInputFilter(filter, QCoreApplication::translate("KvProfile_InputFilter", source.constData()) + open
                                      + m_patternsByName.value(name) + close);
    }
    if (m_supportAllFiles)
        appendInputFilter(filter, tr("All Files") + QStringLiteral(" (*.*)"));
    return filter;
}

bool KvFileInputFilter::isInputFileExtSupported(const QString &ext) const
{
    if (ext.compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0
        || ext.compare(QLatin1String("dll"), Qt::CaseInsensitive) == 0)
        return false;
    if (m_supportAllFiles)
        return true;
    return m_extensions.contains(ext.toLower());
}

void KvFileInputFilter::appendInputFilter(QString &filter, const QString &entry) const
{
    if (!filter.isEmpty())
        filter += QStringLiteral(";;");
    filter += entry;
}
