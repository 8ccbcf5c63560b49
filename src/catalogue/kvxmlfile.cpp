/*
 * Streams the library's small XML formats in and out without holding a whole document. A read runs
 * from read() or a sliced RecordReader into readFor(), which opens the file on its first call,
 * collects values into pending records and hands them to the callback; whatever ends it goes
 * through stop(), which fixes result and fault. A save runs from saveStreamed() through a Writer
 * into Output, which buffers one record, adjusts its escapes and passes the bytes to a QSaveFile
 * that replaces the target on commit. keepAside() belongs before a save, because it judges and
 * copies the very file the save replaces.
 */
#include "kvxmlfile_p.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <QXmlStreamReader>

#include <vector>

namespace KvXmlFile {

namespace {

// Shared by the stream reader, the Writer and the DOM helpers. With another name here, files
// already on disk would read as null texts.
const QString ValueAttribute = QStringLiteral("value");

// Judges one UTF-16 unit alone. Surrogates are left to xmlSafe(), since whether one is allowed
// depends on its neighbour.
bool isForbidden(char16_t c)
{
    return (c < 0x20 && c != 0x9 && c != 0xA && c != 0xD) || c == 0xFFFE || c == 0xFFFF;
}

} // namespace

// What must survive from one readFor() slice to the next: the open file, the parser's position and
// the unfinished records.
struct RecordReader::State {
    QString path;
    // A view that owns no characters, so the text behind it has to outlive the reader.
    QLatin1String tag;
    std::function<void(const Record &)> onRecord;
    bool descendants = false;
    int maxRecords = AnyRecords;
    // Counted only when maxRecords is not negative; nested records count like outer ones.
    int records = 0;
    QFile file;
    QXmlStreamReader xml;
    bool opened = false;
    // Records are handed on in the order their start tags appear, so one nested
    // inside another waits until the outermost is complete.
    struct Open {
        int depth;
        // A position in pending, not a pointer, because pending may move its records as it grows.
        std::size_t index;
    };
    std::vector<Record> pending;
    // A stack with the innermost open record at the back. Its entries leave at their end tags,
    // while their records stay in pending.
    std::vector<Open> open;
    // 1 at the root, 0 outside it.
    int depth = 0;
};

// Only stores the arguments. The file is touched by the first readFor(), so a missing file shows
// as a result, not here.
RecordReader::RecordReader(const QString &path, QLatin1String tag, std::function<void(const Record &)> onRecord,
                           bool descendants, int maxRecords)
    : m_state(new State)
{
    m_state->path = path;
    m_state->tag = tag;
    m_state->onRecord = std::move(onRecord);
    m_state->descendants = descendants;
    m_state->maxRecords = maxRecords;
}

RecordReader::~RecordReader()
{
    delete m_state;
}

// Returns true so that readFor() can end with "return stop(...)"; takeStartElement() and its
// "false means stop" negate it.
bool RecordReader::stop(Result result, const ReadFault &fault)
{
    m_result = result;
    m_fault = fault;
    m_done = true;
    return true;
}

// False once the read has ended (the file is missing, no regular file or cannot be opened).
bool RecordReader::open()
{
    State &s = *m_state;
    s.opened = true;
    const QFileInfo info(s.path);
    if (!info.exists()) {
        stop(Missing, ReadFault());
        return false;
    }
    // Opening a FIFO blocks until someone writes to it, and a device may never end.
    if (!info.isFile()) {
        stop(Unreadable, {0, QStringLiteral("not a file")});
        return false;
    }
    s.file.setFileName(s.path);
    if (!s.file.open(QIODevice::ReadOnly)) {
        stop(Unreadable, {0, s.file.errorString()});
        return false;
    }
    s.xml.setDevice(&s.file);
    // Without namespace processing, a prefix that was never declared is no error.
    s.xml.setNamespaceProcessing(false);
    return true;
}

// Takes the start element the reader is on; false when the read has to stop there.
bool RecordReader::takeStartElement()
{
    State &s = *m_state;
    QXmlStreamReader &xml = s.xml;
    // The root makes depth 1, so 256 nested levels pass and the 257th ends the read.
    if (++s.depth > MaxDepth)
        return !stop(TooDeep, {xml.lineNumber(), QStringLiteral("elements nested deeper than %1 levels").arg(MaxDepth)});
    const QXmlStreamAttributes attributes = xml.attributes();
    for (const QXmlStreamAttribute &attribute : attributes) {
        // Covers each attribute of each element, the root's included, not only "value". Exactly
        // 65536 characters still pass.
        if (attribute.value().size() > MaxValueLength)
            return !stop(Refused, {xml.lineNumber(), QStringLiteral("a value longer than %1 characters").arg(MaxValueLength)});
    }
    const auto name = xml.name();
    // The root gives its name and nothing else: it is no record even when it is called like tag.
    if (s.depth == 1) {
        m_rootName = name.toString();
        return true;
    }
    // Runs before this element may open a record of its own, so a nested record is entered as a
    // child of the outer one but never as a child of itself.
    if (!s.open.empty()) {
        // A child without the attribute is stored with a null text, so contains() still finds it.
        const QString value = attributes.hasAttribute(ValueAttribute) ? attributes.value(ValueAttribute).toString()
                                                                      : QString();
        const QString key = name.toString();
        for (const State::Open &o : s.open) {
            // For a record at depth 2, an element at depth 3 is a child and is taken; one at depth
            // 4 is taken only with descendants. One element may go into several open records, and
            // insert() keeps the first of each name.
            if (s.depth == o.depth + 1 || (s.descendants && s.depth > o.depth))
                s.pending[o.index].insert(key, value);
        }
    }
    if (name == s.tag) {
        // A bound of 2 lets two records in and refuses the file at the third start tag; a bound of
        // 0 refuses the first.
        if (s.maxRecords >= 0 && ++s.records > s.maxRecords)
            return !stop(Refused, {xml.lineNumber(),
                                   QStringLiteral("more than %1 \"%2\" elements").arg(s.maxRecords).arg(s.tag)});
        // The size before emplace_back() is the index the new record gets, so these two lines must
        // keep their order.
        s.open.push_back({s.depth, s.pending.size()});
        s.pending.emplace_back();
        s.pending.back().setLine(xml.lineNumber());
    }
    return true;
}

bool RecordReader::readFor(qint64 milliseconds)
{
    if (m_done)
        return true;
    State &s = *m_state;
    // A failed open() has already set the result, so the read counts as ended.
    if (!s.opened && !open())
        return true;
    QElapsedTimer clock;
    clock.start();
    QXmlStreamReader &xml = s.xml;
    // Starts again with each slice. The clock is first asked at the 256th pass, so even a slice of
    // 0 milliseconds moves 255 tokens on, unless the read ends sooner.
    int tokens = 0;
    while (!xml.atEnd()) {
        // The clock is asked now and then only: a token costs far less than reading it.
        if (milliseconds >= 0 && (++tokens & 0xFF) == 0 && clock.elapsed() >= milliseconds)
            return false;
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // Stopped before any entity it declares is expanded.
            return stop(Refused, {xml.lineNumber(), QStringLiteral("a DOCTYPE declaration, which none of the library's files has")});
        case QXmlStreamReader::StartElement:
            if (!takeStartElement())
                return true;
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::Comment:
            // No record keeps texts or comments, but the parser holds each one while it is
            // current, so their length is bounded too.
            if (xml.text().size() > MaxValueLength)
                return stop(Refused, {xml.lineNumber(), QStringLiteral("a text longer than %1 characters").arg(MaxValueLength)});
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (xml.processingInstructionData().size() > MaxValueLength)
                return stop(Refused, {xml.lineNumber(), QStringLiteral("a text longer than %1 characters").arg(MaxValueLength)});
            break;
        case QXmlStreamReader::EndElement:
            // Compared before depth goes down: an end tag has the same depth as its start tag.
            if (!s.open.empty() && s.open.back().depth == s.depth) {
                s.open.pop_back();
                // With record A at depth 2 and B inside it at depth 4, B's end delivers nothing;
                // A's end delivers A, then B.
                if (s.open.empty()) {
                    for (const Record &record : s.pending)
                        s.onRecord(record);
                    s.pending.clear();
                }
            }
            --s.depth;
            break;
        default:
            break;
        }
    }
    // atEnd() is also true after a parser error, so the two are told apart here. A document cut
    // short is such an error, and records completed before it have already been delivered.
    if (!xml.hasError())
        return stop(Loaded, ReadFault());
    return stop(Unreadable, {xml.lineNumber(), xml.errorString()});
}

int recordBound(const QString &root, QLatin1String *tag)
{
    if (root == QLatin1String("UserProfileSet")) {
        if (tag)
            *tag = QLatin1String("Profile");
        return MaxUserRecords;
    }
    if (root == QLatin1String("RecentUsedProfileSet") || root == QLatin1String("UsedProfileZoom")) {
        if (tag)
            *tag = root == QLatin1String("UsedProfileZoom") ? QLatin1String("Item") : QLatin1String("Profile");
        return MaxIdRecords;
    }
    if (tag)
        *tag = QLatin1String();
    // The empty tag set above matches no element, so a reader given it collects and counts
    // nothing.
    return AnyRecords;
}

Result read(const QString &path, QLatin1String tag, const std::function<void(const Record &)> &onRecord,
            QString *rootName, bool descendants, ReadFault *fault, int maxRecords)
{
    RecordReader reader(path, tag, onRecord, descendants, maxRecords);
    reader.readFor(-1);
    if (rootName)
        *rootName = reader.rootName();
    // Left untouched on Loaded and Missing, so the caller should pass in a fresh fault.
    if (fault && reader.result() != Loaded && reader.result() != Missing)
        *fault = reader.fault();
    return reader.result();
}

// The callback drops each record; the tag serves only to count them against maxRecords.
Result probe(const QString &path, QString *rootName, QLatin1String tag, int maxRecords, ReadFault *fault)
{
    return read(path, tag, [](const Record &) {}, rootName, false, fault, maxRecords);
}

namespace {

// QXmlStreamWriter writes a few characters of attribute values otherwise than QDom, which
// wrote every file of earlier versions: "&#9;", "&#10;", "&#13;" where QDom wrote "&#x9;",
// "&#xa;", "&#xd;", and "&gt;" where QDom kept ">" (it escapes one only after "]]"). Each of
// them can only be one of the writer's escapes, since a "&" of the text itself is "&amp;".
QByteArray asEarlierVersionsWrote(const QByteArray &written)
{
    static const struct {
        QByteArray from;
        QByteArray to;
    } Escapes[] = {{QByteArrayLiteral("&#9;"), QByteArrayLiteral("&#x9;")},
                   {QByteArrayLiteral("&#10;"), QByteArrayLiteral("&#xa;")},
                   {QByteArrayLiteral("&#13;"), QByteArrayLiteral("&#xd;")}};
    static const QByteArray Gt = QByteArrayLiteral("&gt;");
    if (!written.contains('&'))
        return written;
    QByteArray result;
    result.reserve(written.size());
    const char *data = written.constData();
    const int size = int(written.size());
    for (int i = 0; i < size; ++i) {
        if (data[i] != '&') {
            result += data[i];
            continue;
        }
        // Wraps the remaining bytes without copying them, so looking ahead at each "&" stays
        // cheap.
        const QByteArray rest = QByteArray::fromRawData(data + i, size - i);
        bool replaced = false;
        for (const auto &escape : Escapes) {
            if (rest.startsWith(escape.from)) {
                result += escape.to;
                // One less than the escape's length, as the loop adds the last step: "&#9;" has 4
                // bytes, so i moves by 3 and then by 1.
                i += int(escape.from.size()) - 1;
                replaced = true;
                break;
            }
        }
        if (replaced)
            continue;
        if (rest.startsWith(Gt)) {
            // Looks at what has been put out so far: "a&gt;b" becomes "a>b", "]]&gt;" stays, and
            // in "]]&gt;&gt;" only the second one turns into ">".
            const bool afterBrackets = result.endsWith("]]");
            result += afterBrackets ? Gt : QByteArray(">");
            i += int(Gt.size()) - 1;
            continue;
        }
        result += '&';
    }
    return result;
}

} // namespace

// Collects what the stream writer writes and hands it on, after each record, to the file,
// checking every write: a full disk shows here, not only (or never) at the commit.
class Writer::Output : public QIODevice
{
public:
    explicit Output(QIODevice *target)
        : m_target(target)
    {
        open(QIODevice::WriteOnly);
    }
    // Called between records or at the end, so no escape is ever split over two conversions.
    bool flushToTarget()
    {
        if (!m_pending.isEmpty()) {
            const QByteArray bytes = asEarlierVersionsWrote(m_pending);
            m_pending.clear();
            // A short write counts as failed. The failure sticks: later records are dropped
            // unwritten and every further call returns false.
            m_failed = m_failed || m_target->write(bytes) != bytes.size();
        }
        return !m_failed;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        // Accepts everything, so the stream writer notices no disk fault; m_failed carries it to
        // finish().
        m_pending.append(data, int(size));
        return size;
    }

private:
    // Not owned; it has to outlive this device.
    QIODevice *m_target;
    QByteArray m_pending;
    bool m_failed = false;
};

Writer::Writer(Output *output, const QString &rootName)
    : m_output(output)
    , m_xml(std::make_unique<QXmlStreamWriter>(output))
{
    m_xml->setAutoFormatting(true);
    m_xml->setAutoFormattingIndent(4);
    m_xml->writeStartDocument(QStringLiteral("1.0"));
    m_xml->writeStartElement(rootName);
}

// Defined here, where QXmlStreamWriter is a complete type, as the unique_ptr needs. It does not
// finish the document; finish() does.
Writer::~Writer() = default;

void Writer::beginRecord(const QString &tag)
{
    m_xml->writeStartElement(tag);
}

void Writer::value(const QString &tag, const QString &value)
{
    // The stream writer keeps the empty element open until the next write, which is why the
    // attribute can follow.
    m_xml->writeEmptyElement(tag);
    m_xml->writeAttribute(ValueAttribute, xmlSafe(value));
}

void Writer::value(const QString &tag, int value)
{
    // Without "this->" the parameter would hide the method of the same name.
    this->value(tag, QString::number(static_cast<qlonglong>(value)));
}

void Writer::endRecord()
{
    m_xml->writeEndElement();
    // The result can be ignored, since a failure is remembered and finish() reports it.
    m_output->flushToTarget();
}

bool Writer::finish()
{
    // Closes every element still open, the root among them.
    m_xml->writeEndDocument();
    return m_output->flushToTarget() && !m_xml->hasError();
}

bool saveStreamed(const QString &path, const QString &rootName, const std::function<void(Writer &)> &write,
                  QString *error)
{
    const auto failed = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Renamed over, a FIFO or a device would become a plain file; a directory cannot be replaced.
    if (isSpecialFile(path))
        return failed(QStringLiteral("%1: not a file").arg(path));
    QSaveFile file(path);
    // Unbuffered: each write reaches the file at once and reports a full disk itself.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Unbuffered))
        return failed(QStringLiteral("%1: cannot be written: %2").arg(path, file.errorString()));
    Writer::Output output(&file);
    bool written = false;
    {
        Writer writer(&output, rootName);
        write(writer);
        written = writer.finish();
    }
    // Asks the file as well, for an error that the writes themselves did not report.
    if (!written || file.error() != QFileDevice::NoError) {
        // Taken before cancelWriting(), so that the message gives the write's own error.
        const QString reason = file.errorString();
        file.cancelWriting();
        return failed(QStringLiteral("%1: cannot be written: %2").arg(path, reason));
    }
    // Until this rename, path still holds its old content.
    if (!file.commit())
        return failed(QStringLiteral("%1: cannot be written: %2").arg(path, file.errorString()));
    if (error)
        error->clear();
    return true;
}

bool isSpecialFile(const QString &path)
{
    // isFile() follows symbolic links: a link to a FIFO or a device is special too.
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

bool saveZoomStore(const QMap<int, int> &zoom, const QString &path, QString *error)
{
    return saveStreamed(
        path, QStringLiteral("UsedProfileZoom"),
        [&zoom](Writer &writer) {
            // QMap iterates by ascending id, so equal maps give equal files.
            for (auto it = zoom.cbegin(); it != zoom.cend(); ++it) {
                // Ids below 1 are no profile a later run could match.
                if (it.key() < 1)
                    continue;
                writer.beginRecord(QStringLiteral("Item"));
                writer.value(QStringLiteral("ProfileID"), it.key());
                writer.value(QStringLiteral("Zoom"), it.value());
                writer.endRecord();
            }
        },
        error);
}

bool keepAside(const QString &path, const QString &expectedRoot, QString *keptAsidePath)
{
    if (keptAsidePath)
        keptAsidePath->clear();
    const QFileInfo info(path);
    // A directory or an empty file holds nothing to lose (and the save refuses a special file).
    if (!info.isFile() || info.size() == 0)
        return true;
    QString root;
    QLatin1String tag;
    // Supplies both the records' tag and their limit, so a well-formed file with too many records
    // is kept aside as well.
    const int bound = recordBound(expectedRoot, &tag);
    const Result result = probe(path, &root, tag, bound);
    // Missing means the file went away after the check above.
    if (result == Missing || (result == Loaded && root == expectedRoot))
        return true;
    const QString base = path + QStringLiteral(".unreadable-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = base;
    // The name is exact to the second, so further copies within one second get "-1", "-2" and so
    // on.
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = base + QLatin1Char('-') + QString::number(n);
    // Copy first, so the original stays in place should the save fail; rename
    // still works for a file we may not read.
    if (!QFile::copy(path, aside) && !QFile::rename(path, aside))
        return false;
    if (keptAsidePath)
        *keptAsidePath = aside;
    return true;
}

QString unusableReason(const QString &path, Result result, const QString &rootName, const QString &expectedRoot,
                       const ReadFault &fault)
{
    if (result == Missing)
        return QString();
    // Looks at the disk again, because Unreadable alone does not tell a directory or an empty file
    // from broken XML.
    const QFileInfo info(path);
    if (!info.isFile())
        return QStringLiteral("not a file");
    // The parser fails on an empty file, yet it holds nothing the user could miss, so no warning
    // is given.
    if (info.size() == 0)
        return QString();
    switch (result) {
    case Loaded:
        if (rootName == expectedRoot)
            return QString();
        return QStringLiteral("root element \"%1\", not \"%2\"").arg(rootName, expectedRoot);
    case TooDeep:
        return QStringLiteral("nested too deeply (line %1: %2)").arg(fault.line).arg(fault.reason);
    case Refused:
        return QStringLiteral("refused (line %1: %2)").arg(fault.line).arg(fault.reason);
    case Missing:
    case Unreadable:
        break;
    }
    if (fault.line > 0)
        return QStringLiteral("not well-formed XML (line %1: %2)").arg(fault.line).arg(fault.reason);
    return QStringLiteral("cannot be read: %1").arg(fault.reason);
}

QString xmlSafe(const QString &text)
{
    const int size = int(text.size());
    int i = 0;
    // Most texts hold nothing to drop: hand them back unchanged.
    for (; i < size; ++i) {
        const char16_t c = text.at(i).unicode();
        // Stops at any surrogate, even a paired one; the second loop decides about pairs.
        if (isForbidden(c) || QChar::isSurrogate(c))
            break;
    }
    if (i == size)
        return text;
    QString result;
    result.reserve(size);
    result.append(text.constData(), i);
    for (; i < size; ++i) {
        const QChar c = text.at(i);
        // A full pair is copied as two units, with ++i skipping the second. A lone half falls
        // through both branches and is dropped, as U+0001 is: "a", U+0001, "b" becomes "ab".
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            result.append(c);
            result.append(text.at(++i));
        } else if (!c.isSurrogate() && !isForbidden(c.unicode())) {
            result.append(c);
        }
    }
    return result;
}

QString textValue(const QDomElement &parent, const QString &tag)
{
    // A missing child gives a null element, whose attribute() is a null text, so no check is
    // needed.
    return parent.firstChildElement(tag).attribute(ValueAttribute);
}

void appendText(QDomDocument &document, QDomElement &parent, const QString &tag, const QString &value)
{
    QDomElement element = document.createElement(tag);
    // Filtered as in Writer::value(), so both ways of writing drop the same characters.
    element.setAttribute(ValueAttribute, xmlSafe(value));
    parent.appendChild(element);
}

} // namespace KvXmlFile
