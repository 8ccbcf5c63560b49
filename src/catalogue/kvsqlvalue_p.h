#ifndef KVSQLVALUE_P_H
#define KVSQLVALUE_P_H

// One reading of a catalogue database's values, shared by the loader, the
// input filter and `kvprofile check`, so that what the check reports is what
// the loader does. A database is outside input: a value may be a REAL far past
// any integer, a 64-bit number, or a blob of hundreds of megabytes that a view
// makes from nothing (zeroblob()). Every value is measured before it is read.

#include "kvprofile_export.h"

#include <QString>
#include <QStringList>

class QVariant;

struct KVPROFILE_EXPORT KvSqlValue
{
    /// Most bytes one value of a catalogue row may hold. Names, descriptions and
    /// choice lists of real catalogues stay below a few kilobytes; a row with a longer
    /// value is dropped.
    static constexpr int MaxBytes = 64 * 1024;
    /// Most bytes SQLite itself makes for one value or row on the catalogue's connections
    /// (SQLITE_LIMIT_LENGTH): past it a query fails with "string or blob too big", so that
    /// no view, sort or stored value can take the machine's memory before a value is
    /// measured. Rows of a real catalogue stay far below it.
    static constexpr int MaxSqliteBytes = 4 * 1024 * 1024;

    /// How an integer column's value read.
    enum Reading {
        Read,       ///< a whole number in the range of int (a REAL rounded)
        Null,       ///< SQL NULL: 0, as for every missing value
        NotANumber, ///< a text or blob that is not a whole number: 0
        OutOfRange  ///< a number past the range of int (64-bit values, 1e300): 0
    };

    /// value (as Qt's SQLite driver gives it) as an int into *out, 0 unless Read.
    static Reading toInt(const QVariant &value, int *out);
    static Reading fromInt64(qint64 value, int *out);
    static Reading fromDouble(double value, int *out);
    /// A stored text: a decimal whole number, blanks around it allowed.
    static Reading fromText(const QByteArray &text, int *out);
    /// Whether a reading is a problem `check` reports (NULL and numbers are not).
    static bool isFault(Reading reading) { return reading == NotANumber || reading == OutOfRange; }
    /// "column width holds 1e+300, outside the range of an integer (read as 0)" and the like.
    static QString describe(Reading reading, const QString &column, const QVariant &value);

    /**
     * The select list of a query that reads columns through Qt's driver, which copies
     * every value of a row when it steps to it: each column becomes NULL when its value
     * holds more than MaxBytes bytes, and one last column names the columns so cut,
     * separated by blanks ("" when none). The columns keep their names.
     */
    static QString boundedColumns(const QStringList &columns);
    /// The column names the last column of boundedColumns() lists.
    static QStringList oversizedColumns(const QVariant &lastColumn);
    /// "column name holds more than 65536 bytes".
    static QString oversizedText(const QString &column);
};

#endif
