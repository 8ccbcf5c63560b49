#include "kvsqlvalue_p.h"

#include <QByteArray>
#include <QVariant>

#include <cmath>
#include <limits>

namespace {

// In brackets: SQLite takes a double-quoted name that matches no column for a
// text literal, so a missing column would read as its own name instead of failing.
QString quotedIdentifier(const QString &column)
{
    return QLatin1Char('[') + column + QLatin1Char(']');
}

// Measured as bytes: for a blob SQLite knows the size without making the value,
// so even zeroblob(400000000) costs nothing here.
QString tooLong(const QString &quoted)
{
    return QStringLiteral("length(CAST(%1 AS BLOB)) > %2").arg(quoted).arg(KvSqlValue::MaxBytes);
}

} // namespace

KvSqlValue::Reading KvSqlValue::fromInt64(qint64 value, int *out)
{
    const bool inRange = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    *out = inRange ? int(value) : 0;
    return inRange ? Read : OutOfRange;
}

KvSqlValue::Reading KvSqlValue::fromDouble(double value, int *out)
{
    *out = 0;
    // Compared before rounding: qRound64 of a value past qint64 is undefined.
    if (!std::isfinite(value) || value <= double(std::numeric_limits<int>::min()) - 0.5
        || value >= double(std::numeric_limits<int>::max()) + 0.5)
        return OutOfRange;
    return fromInt64(qRound64(value), out);
}

KvSqlValue::Reading KvSqlValue::fromText(const QByteArray &text, int *out)
{
    *out = 0;
    const QByteArray number = text.trimmed();
    if (number.isEmpty())
        return NotANumber;
    bool ok = false;
    // Past 64 characters no text is an int; the parse would only cost time.
    const qlonglong value = number.size() > 64 ? 0 : number.toLongLong(&ok, 10);
    if (ok)
        return fromInt64(value, out);
    // Many digits that overflow qlonglong are out of range, not "no number".
    const int digitsFrom = (number.startsWith('-') || number.startsWith('+')) ? 1 : 0;
    bool allDigits = number.size() > digitsFrom;
    for (int i = digitsFrom; i < number.size() && allDigits; ++i)
        allDigits = number.at(i) >= '0' && number.at(i) <= '9';
    return allDigits ? OutOfRange : NotANumber;
}

KvSqlValue::Reading KvSqlValue::toInt(const QVariant &value, int *out)
{
    *out = 0;
    if (value.isNull())
        return Null;
    switch (value.userType()) {
    case QMetaType::LongLong:
        return fromInt64(value.toLongLong(), out);
    case QMetaType::ULongLong: {
        const qulonglong number = value.toULongLong();
        return number > qulonglong(std::numeric_limits<int>::max()) ? OutOfRange : fromInt64(qint64(number), out);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
        return fromInt64(value.toLongLong(), out);
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble(), out);
    case QMetaType::QByteArray:
        return fromText(value.toByteArray(), out);
    default:
        // Blanks as QString knows them (a no-break space too), as ids were always read.
        return fromText(value.toString().trimmed().toUtf8(), out);
    }
}

QString KvSqlValue::describe(Reading reading, const QString &column, const QVariant &value)
{
    if (value.userType() == QMetaType::QByteArray && reading == NotANumber)
        return QStringLiteral("%1 holds a blob of %2 bytes, not an integer (read as 0)").arg(column).arg(value.toByteArray().size());
    QString shown = value.toString().left(40);
    // The check prints it: no control character reaches a terminal.
    for (QChar &c : shown) {
        if (!c.isPrint())
            c = QLatin1Char('?');
    }
    if (value.toString().size() > 40)
        shown += QStringLiteral("...");
    if (reading == OutOfRange)
        return QStringLiteral("%1 holds %2, outside the range of an integer (read as 0)").arg(column, shown);
    if (reading == NotANumber)
        return QStringLiteral("%1 holds \"%2\", not an integer (read as 0)").arg(column, shown);
    return QString();
}

QString KvSqlValue::boundedColumns(const QStringList &columns)
{
    QStringList selected;
    QStringList names;
    for (const QString &column : columns) {
        Q_ASSERT(!column.contains(QLatin1Char(']')));
        const QString quoted = quotedIdentifier(column);
        selected.append(QStringLiteral("CASE WHEN %1 THEN NULL ELSE %2 END AS %2").arg(tooLong(quoted), quoted));
        QString literal = column;
        literal.replace(QLatin1Char('\''), QLatin1String("''"));
        names.append(QStringLiteral("CASE WHEN %1 THEN '%2 ' ELSE '' END").arg(tooLong(quoted), literal));
    }
    selected.append(QStringLiteral("(%1) AS kv_oversized").arg(names.isEmpty() ? QStringLiteral("''") : names.join(QStringLiteral(" || "))));
    return selected.join(QStringLiteral(", "));
}

QStringList KvSqlValue::oversizedColumns(const QVariant &lastColumn)
{
    return lastColumn.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString KvSqlValue::oversizedText(const QString &column)
{
    return QStringLiteral("%1 holds more than %2 bytes").arg(column).arg(MaxBytes);
}
