#ifndef KVXMLFILE_P_H
#define KVXMLFILE_P_H

// Reading and writing of the library's XML files, shared by the zoom store,
// the profile files and the description files so they follow one convention:
// every value in the attribute "value" of an empty element, integers in
// decimal, declaration version 1.0 / UTF-8, indentation 4.

#include "kvprofile_export.h"

#include <QHash>
#include <QLatin1String>
#include <QString>

#include <functional>

class QDomDocument;
class QDomElement;
class QIODevice;

namespace KvXmlFile {

/// What a reader found on disk.
enum Result {
    Loaded,     ///< read to its end
    Missing,    ///< no file
    Unreadable, ///< present, but cannot be opened or is not well-formed XML
    TooDeep     ///< well-formed as far as read, but nested deeper than MaxDepth
};

/// Deepest element nesting a reader follows; the library's files need three
/// levels, so anything near this is not one of them (and would cost time and
/// stack in whatever walks it).
constexpr int MaxDepth = 256;

/// One element a reader collected: the "value" of its first child element of
/// each name (a null text for a child without the attribute).
class KVPROFILE_EXPORT Record
{
public:
    bool contains(QLatin1String tag) const { return m_values.contains(QString(tag)); }
    /// The value of tag; a null text when there is no such child or attribute.
    QString text(QLatin1String tag) const { return m_values.value(QString(tag)); }
    /// The value of tag read as a decimal integer; 0 when missing or not a number.
    int integer(QLatin1String tag) const { return toInteger(text(tag)); }
    /// The decimal conversion every reader applies.
    static int toInteger(const QString &value) { return value.toInt(nullptr, 10); }
    /// Used by the reader: keeps the first value of each tag.
    void insert(const QString &tag, const QString &value)
    {
        if (!m_values.contains(tag))
            m_values.insert(tag, value);
    }
    /// The line of the element's start tag, for messages about it.
    qint64 line() const { return m_line; }
    void setLine(qint64 line) { m_line = line; }

private:
    QHash<QString, QString> m_values;
    qint64 m_line = 0;
};

/// Streams path and hands every element named tag below the root element (at
/// any depth, in document order) to onRecord, holding no more than the open
/// elements in memory. With descendants, a record takes the first element of
/// each name at any depth inside it rather than the first child. The root's
/// name goes to *rootName; *fault, when given, says where and why a read stopped. Records reach onRecord before the file is known to
/// be well-formed: a caller that must change nothing on failure collects them
/// and applies them only on Loaded.
/// Where a read stopped short of Loaded, for messages: the line and the parser's reason.
struct ReadFault {
    qint64 line = 0;
    QString reason;
};

KVPROFILE_EXPORT Result read(const QString &path, QLatin1String tag, const std::function<void(const Record &)> &onRecord,
                             QString *rootName = nullptr, bool descendants = false, ReadFault *fault = nullptr);

/// read() in slices: a caller on the GUI thread reads a large file a few milliseconds
/// at a time, between event loop passes. The file stays open from the first slice
/// on, so a file renamed over it meanwhile does not mix into what is read.
class KVPROFILE_EXPORT RecordReader
{
public:
    RecordReader(const QString &path, QLatin1String tag, std::function<void(const Record &)> onRecord,
                 bool descendants = false);
    ~RecordReader();
    /// Reads on for about milliseconds (to the end when negative); true once the read has ended.
    bool readFor(qint64 milliseconds);
    /// Meaningful once readFor() returned true.
    Result result() const { return m_result; }
    QString rootName() const { return m_rootName; }
    ReadFault fault() const { return m_fault; }

private:
    Q_DISABLE_COPY(RecordReader)
    struct State;
    State *m_state;
    Result m_result = Loaded;
    QString m_rootName;
    ReadFault m_fault;
    bool m_done = false;
};

/// Missing, Loaded (with *rootName set), Unreadable or TooDeep for path, reading it to its end.
KVPROFILE_EXPORT Result probe(const QString &path, QString *rootName = nullptr);

/// Parses path into a DOM document (no namespace processing); false when it is missing,
/// cannot be opened or does not parse.
KVPROFILE_EXPORT bool read(const QString &path, QDomDocument &document);

/// Puts the UTF-8 declaration in front of the root and writes the document with indentation 4
/// through QSaveFile: either the whole file is replaced or the old one stays untouched.
KVPROFILE_EXPORT bool save(QDomDocument &document, const QString &path);

/// Writes one of the library's files element by element, byte for byte as save() writes the
/// same document built as a DOM tree (declaration, indentation 4, the same escapes), without
/// holding the document: the root, its records, and in each record empty value elements.
class KVPROFILE_EXPORT Writer
{
public:
    /// Opens the record element tag (one level below the root).
    void beginRecord(const QString &tag);
    /// Appends the empty element tag with the attribute "value" = xmlSafe(value) to the open record.
    void value(const QString &tag, const QString &value);
    /// The same with value in decimal.
    void value(const QString &tag, int value);
    void endRecord();

private:
    friend KVPROFILE_EXPORT bool saveStreamed(const QString &, const QString &, const std::function<void(Writer &)> &);
    Writer(QIODevice *device, const QString &rootName);
    void write(const QString &text);
    bool finish();

    QIODevice *m_device;
    QString m_root;
    QString m_buffer;
    QString m_record;
    bool m_rootOpen = false;
    bool m_recordEmpty = true;
    bool m_failed = false;
};

/// Writes path atomically (QSaveFile) with root element rootName, whose records write() adds.
KVPROFILE_EXPORT bool saveStreamed(const QString &path, const QString &rootName, const std::function<void(Writer &)> &write);

/// Before the first overwrite of path: a non-empty regular file there that does not
/// load (Unreadable, TooDeep) or whose root element is not expectedRoot is copied
/// (or, failing that, renamed) to a free "<path>.unreadable-<yyyyMMdd-HHmmss>" name,
/// stored in *keptAsidePath. False only when such a file could not be kept.
KVPROFILE_EXPORT bool keepAside(const QString &path, const QString &expectedRoot, QString *keptAsidePath = nullptr);

/// Why a load could not use path as a file with root element expectedRoot, for the host's
/// warnings; empty when it loaded as one, is missing, or is empty or a directory (nothing a
/// save would keep aside). result, rootName and fault are what read() gave.
KVPROFILE_EXPORT QString unusableReason(const QString &path, Result result, const QString &rootName,
                                        const QString &expectedRoot, const ReadFault &fault);

/// text without the characters XML 1.0 cannot carry at all (C0 controls other than
/// tab, line feed and carriage return; U+FFFE, U+FFFF; unpaired surrogates). Written
/// raw they would make the whole file unreadable; escaped they would change how
/// existing files read, so the writers leave them out.
KVPROFILE_EXPORT QString xmlSafe(const QString &text);

/// The "value" of the first child element tag of parent; null when missing.
KVPROFILE_EXPORT QString textValue(const QDomElement &parent, const QString &tag);
/// textValue() read as a decimal integer; 0 when missing or not a number.
KVPROFILE_EXPORT int intValue(const QDomElement &parent, const QString &tag);
/// Appends the empty element tag with the attribute "value" = xmlSafe(value).
KVPROFILE_EXPORT void appendText(QDomDocument &document, QDomElement &parent, const QString &tag, const QString &value);
/// Appends the empty element tag with value in decimal.
KVPROFILE_EXPORT void appendInt(QDomDocument &document, QDomElement &parent, const QString &tag, int value);

} // namespace KvXmlFile

#endif
