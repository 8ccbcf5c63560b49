#ifndef KVPROFILEFIELD_P_H
#define KVPROFILEFIELD_P_H

// The one list of the profile record's persisted fields. Every reader and
// writer of a profile (the profile element of the XML files, the catalogue
// database, the import, KvProfileItem::copy and the check tool) walks this
// table, so a new field is one line in kvprofilefield.cpp plus its test.
// The profile id is not in it: each format keeps it its own way.

#include "kvprofile_export.h"

#include <QLatin1String>
#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

class KvProfileItem;

struct KVPROFILE_EXPORT KvProfileField
{
    enum Kind {
        Text,    ///< text, stored as held
        Integer, ///< decimal integer; 0 when missing or not a number
        Boolean  ///< integer 1 or 0; true only for exactly 1
    };
    enum Flag {
        NoFlag = 0,
        NotCopied = 0x1,         ///< KvProfileItem::copy leaves it (the name)
        TrimmedFromDatabase = 0x2, ///< white space cut at both ends on database load
        NotImported = 0x4,       ///< the XML import writes no value for it
        SmallPicture = 0x8,      ///< file name of the small icon: the loaders also load the picture
        LargePicture = 0x10      ///< file name of the large icon
    };

    const char *element; ///< element of the profile body, e.g. "FormatExt"
    const char *column;  ///< profile_item column, or nullptr when the field has none
    Kind kind;
    int flags;
    QString (*text)(const KvProfileItem &);
    void (*setText)(KvProfileItem &, const QString &);
    int (*integer)(const KvProfileItem &); ///< Boolean fields as 1 or 0
    void (*setInteger)(KvProfileItem &, int);

    /// The table, in the order of the profile element (rows "ProfileName" .. "AudioBitRates").
    static const KvProfileField *begin();
    static const KvProfileField *end();
    static int count();
    /// The field of element, or nullptr.
    static const KvProfileField *byElement(QLatin1String element);
    /// The field of a database column, or nullptr.
    static const KvProfileField *byColumn(QLatin1String column);

    bool has(Flag flag) const { return (flags & flag) != 0; }
    QLatin1String elementName() const { return QLatin1String(element); }
    QLatin1String columnName() const { return QLatin1String(column); }

    /// The "value" text the XML files hold for this field of profile.
    QString xmlValue(const KvProfileItem &profile) const;
    /// Sets the field from an XML "value" text (a null text when the element or attribute is missing).
    void setFromXml(KvProfileItem &profile, const QString &value) const;
    /// Sets the field from a database value (trimmed when the field says so; an integer out of range is 0).
    void setFromDatabase(KvProfileItem &profile, const QVariant &value) const;
    /// What the import binds for an XML "value" text: an int for numbers, the text (null stays null) otherwise.
    QVariant databaseValueFromXml(const QString &value) const;
    /// Copies this field from other into profile.
    void copy(KvProfileItem &profile, const KvProfileItem &other) const;
    /// Whether the field holds the same value in both profiles.
    bool equal(const KvProfileItem &a, const KvProfileItem &b) const;
};

/// Where the fields' columns sit in the result of one query: resolved once per
/// query, so a row is filled without a lookup by name.
class KvProfileFieldColumns
{
public:
    /// indexOf(column) gives the column's position in the result, or -1; fields
    /// without a column in the result are left alone by fill().
    template<typename IndexOf>
    explicit KvProfileFieldColumns(const IndexOf &indexOf)
    {
        for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field) {
            if (!field->column)
                continue;
            const int index = indexOf(field->columnName());
            if (index >= 0)
                m_columns.emplace_back(field, index);
        }
    }
    /// Sets every resolved field of profile from valueAt(position), a QVariant.
    template<typename ValueAt>
    void fill(KvProfileItem &profile, const ValueAt &valueAt) const
    {
        for (const auto &column : m_columns)
            column.first->setFromDatabase(profile, valueAt(column.second));
    }
    int size() const { return int(m_columns.size()); }

private:
    std::vector<std::pair<const KvProfileField *, int>> m_columns;
};

#endif
