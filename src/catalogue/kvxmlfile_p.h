#ifndef KVXMLFILE_P_H
#define KVXMLFILE_P_H

// Reading and writing of the library's XML files, shared by the zoom store,
// the profile files and the description files so they follow one convention:
// every value in the attribute "value" of an empty element, integers in
// decimal, declaration version 1.0 / UTF-8, indentation 4.

#include "kvprofile_export.h"
#include "kvprofilecatalogue.h"

#include <QHash>
#include <QLatin1String>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>

class QDomDocument;
class QDomElement;
class QXmlStreamWriter;

namespace KvXmlFile {

/// What a reader found on disk.
enum Result {
    Loaded,     ///< read to its end
    Missing,    ///< no file
    Unreadable, ///< present, but cannot be opened or is not well-formed XML
    TooDeep,    ///< well-formed as far as read, but nested deeper than MaxDepth
    Refused     ///< holds what none of the library's files holds (see ReadFault::reason), read no further
};

/// Deepest element nesting a reader follows; the library's files need three
/// levels, so anything near this is not one of them (and would cost time and
/// stack in whatever walks it).
constexpr int MaxDepth = 256;

/// Longest text a reader takes in one attribute or text node: far above any name, codec
/// list or parameter a profile needs, and a bound on what one element costs to hold.
constexpr int MaxValueLength = 64 * 1024;
/// Most "Profile" records a user profile file (or an export) may hold: one per id of the user block.
constexpr int MaxUserRecords = KvProfileCatalogue::MaxProfileID - KvProfileCatalogue::FirstUserProfileID + 1;
/// Most records the recent file and the zoom store may hold: one per profile id.
constexpr int MaxIdRecords = KvProfileCatalogue::MaxProfileID + 1;
/// No bound on the number of records.
constexpr int AnyRecords = -1;
/// The bound the readers of a file of root element root apply to its records (AnyRecords for
/// kinds without one); *tag, when given, receives the records' element name.
KVPROFILE_EXPORT int recordBound(const QString &root, QLatin1String *tag = nullptr);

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

/// Where a read stopped short of Loaded, for messages: the line and the parser's reason.
struct ReadFault {
    qint64 line = 0;
    QString reason;
};

/// Streams path and hands every element named tag below the root element (at
/// any depth, in document order) to onRecord, holding no more than the open
/// elements in memory. With descendants, a record takes the first element of
/// each name at any depth inside it rather than the first child. The root's
/// name goes to *rootName; *fault, when given, says where and why a read stopped. Records reach onRecord before the file is known to
/// be well-formed: a caller that must change nothing on failure collects them
/// and applies them only on Loaded.
///
/// A path that is there but is no regular file (a directory, a FIFO, a device) is Unreadable
/// without being opened, so a reader never blocks on one. Refused, read no further: a DOCTYPE
/// (none of the library's files has one, and its entities could make a small file cost
/// gigabytes), a text longer than MaxValueLength, more than maxRecords records.
KVPROFILE_EXPORT Result read(const QString &path, QLatin1String tag, const std::function<void(const Record &)> &onRecord,
                             QString *rootName = nullptr, bool descendants = false, ReadFault *fault = nullptr,
                             int maxRecords = AnyRecords);

/// read() in slices: a caller on the GUI thread reads a large file a few milliseconds
/// at a time, between event loop passes. The file stays open from the first slice
/// on, so a file renamed over it meanwhile does not mix into what is read.
class KVPROFILE_EXPORT RecordReader
{
public:
    RecordReader(const QString &path, QLatin1String tag, std::function<void(const Record &)> onRecord,
                 bool descendants = false, int maxRecords = AnyRecords);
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
    bool open();
    bool stop(Result result, const ReadFault &fault);
    bool takeStartElement();
    State *m_state;
    Result m_result = Loaded;
    QString m_rootName;
    ReadFault m_fault;
    bool m_done = false;
};

/// Missing, Loaded (with *rootName set), Unreadable, TooDeep or Refused for path, reading it to
/// its end; with a tag, more than maxRecords elements of that name are Refused as read() does.
/// *fault, when given, says where and why it stopped short of Loaded.
KVPROFILE_EXPORT Result probe(const QString &path, QString *rootName = nullptr, QLatin1String tag = QLatin1String(),
                              int maxRecords = AnyRecords, ReadFault *fault = nullptr);

/// Writes one of the library's files element by element through QXmlStreamWriter, without
/// holding the document: the declaration (version 1.0, UTF-8), the root, its records, and in
/// each record empty value elements, indented by 4. The bytes are those the library has always
/// written (QDom's escapes in attribute values), so files do not change from version to version.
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
    friend KVPROFILE_EXPORT bool saveStreamed(const QString &, const QString &, const std::function<void(Writer &)> &,
                                              QString *);
    class Output;
    Writer(Output *output, const QString &rootName);
    ~Writer();
    Q_DISABLE_COPY(Writer)
    bool finish();

    Output *m_output;
    std::unique_ptr<QXmlStreamWriter> m_xml;
};

/// Writes path atomically (QSaveFile) with root element rootName, whose records write() adds:
/// every write is checked, and the file is renamed over path only when all of it reached the
/// disk, so a full disk leaves the old file as it was. A path that is there but is no regular
/// file (a FIFO, a device, a directory) is refused untouched. False, with the reason in *error
/// when given, when nothing was replaced.
KVPROFILE_EXPORT bool saveStreamed(const QString &path, const QString &rootName, const std::function<void(Writer &)> &write,
                                   QString *error = nullptr);

/// Whether path is there and no regular file (a directory, a FIFO, a device): no reader opens
/// it, no save replaces it.
KVPROFILE_EXPORT bool isSpecialFile(const QString &path);

/// The zoom store's file from profile id -> zoom mode entries (ids below 1 left out), written
/// as saveStreamed() writes; for a caller that holds the file's lock.
KVPROFILE_EXPORT bool saveZoomStore(const QMap<int, int> &zoom, const QString &path, QString *error = nullptr);

/// Before the first overwrite of path: a non-empty regular file there that does not
/// load (Unreadable, TooDeep, Refused under the record bound of expectedRoot) or whose root element is not expectedRoot is copied
/// (or, failing that, renamed) to a free "<path>.unreadable-<yyyyMMdd-HHmmss>" name,
/// stored in *keptAsidePath. False only when such a file could not be kept.
KVPROFILE_EXPORT bool keepAside(const QString &path, const QString &expectedRoot, QString *keptAsidePath = nullptr);

/// Why a load could not use path as a file with root element expectedRoot, for the host's
/// warnings; empty when it loaded as one, is missing or is empty. result, rootName and fault
/// are what read() gave.
KVPROFILE_EXPORT QString unusableReason(const QString &path, Result result, const QString &rootName,
                                        const QString &expectedRoot, const ReadFault &fault);

/// text without the characters XML 1.0 cannot carry at all (C0 controls other than
/// tab, line feed and carriage return; U+FFFE, U+FFFF; unpaired surrogates). Written
/// raw they would make the whole file unreadable; escaped they would change how
/// existing files read, so the writers leave them out.
KVPROFILE_EXPORT QString xmlSafe(const QString &text);

/// The "value" of the first child element tag of parent; null when missing.
KVPROFILE_EXPORT QString textValue(const QDomElement &parent, const QString &tag);
/// Appends the empty element tag with the attribute "value" = xmlSafe(value).
KVPROFILE_EXPORT void appendText(QDomDocument &document, QDomElement &parent, const QString &tag, const QString &value);

} // namespace KvXmlFile

#endif
