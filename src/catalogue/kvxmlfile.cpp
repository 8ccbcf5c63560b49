#include "kvxmlfile_p.h"

#include "kvqtcompat_p.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamReader>

#include <vector>

namespace KvXmlFile {

namespace {

const QString ValueAttribute = QStringLiteral("value");

bool isForbidden(char16_t c)
{
    return (c < 0x20 && c != 0x9 && c != 0xA && c != 0xD) || c == 0xFFFE || c == 0xFFFF;
}

} // namespace

struct RecordReader::State {
    QString path;
    QLatin1String tag;
    std::function<void(const Record &)> onRecord;
    bool descendants = false;
    QFile file;
    QXmlStreamReader xml;
    bool opened = false;
    // Records are handed on in the order their start tags appear, so one nested
    // inside another waits until the outermost is complete.
    struct Open {
        int depth;
        std::size_t index;
    };
    std::vector<Record> pending;
    std::vector<Open> open;
    int depth = 0;
};

RecordReader::RecordReader(const QString &path, QLatin1String tag, std::function<void(const Record &)> onRecord,
                           bool descendants)
    : m_state(new State)
{
    m_state->path = path;
    m_state->tag = tag;
    m_state->onRecord = std::move(onRecord);
    m_state->descendants = descendants;
}

RecordReader::~RecordReader()
{
    delete m_state;
}

bool RecordReader::readFor(qint64 milliseconds)
{
    if (m_done)
        return true;
    State &s = *m_state;
    if (!s.opened) {
        s.opened = true;
        s.file.setFileName(s.path);
        if (!s.file.exists()) {
            m_result = Missing;
            m_done = true;
            return true;
        }
        if (!s.file.open(QIODevice::ReadOnly)) {
            m_fault.reason = s.file.errorString();
            m_result = Unreadable;
            m_done = true;
            return true;
        }
        s.xml.setDevice(&s.file);
        s.xml.setNamespaceProcessing(false);
    }
    QElapsedTimer clock;
    clock.start();
    QXmlStreamReader &xml = s.xml;
    int tokens = 0;
    while (!xml.atEnd()) {
        // The clock is asked now and then only: a token costs far less than reading it.
        if (milliseconds >= 0 && (++tokens & 0xFF) == 0 && clock.elapsed() >= milliseconds)
            return false;
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (++s.depth > MaxDepth) {
                m_fault = {xml.lineNumber(), QStringLiteral("elements nested deeper than %1 levels").arg(MaxDepth)};
                m_result = TooDeep;
                m_done = true;
                return true;
            }
            const auto name = xml.name();
            if (s.depth == 1) {
                m_rootName = name.toString();
                break;
            }
            if (!s.open.empty()) {
                const QXmlStreamAttributes attributes = xml.attributes();
                const QString value = attributes.hasAttribute(ValueAttribute)
                                          ? attributes.value(ValueAttribute).toString()
                                          : QString();
                const QString key = name.toString();
                for (const State::Open &o : s.open) {
                    if (s.depth == o.depth + 1 || (s.descendants && s.depth > o.depth))
                        s.pending[o.index].insert(key, value);
                }
            }
            if (name == s.tag) {
                s.open.push_back({s.depth, s.pending.size()});
                s.pending.emplace_back();
                s.pending.back().setLine(xml.lineNumber());
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!s.open.empty() && s.open.back().depth == s.depth) {
                s.open.pop_back();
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
    m_done = true;
    if (!xml.hasError()) {
        m_result = Loaded;
        return true;
    }
    m_fault = {xml.lineNumber(), xml.errorString()};
    m_result = Unreadable;
    return true;
}

Result read(const QString &path, QLatin1String tag, const std::function<void(const Record &)> &onRecord,
            QString *rootName, bool descendants, ReadFault *fault)
{
    RecordReader reader(path, tag, onRecord, descendants);
    reader.readFor(-1);
    if (rootName)
        *rootName = reader.rootName();
    if (fault && reader.result() != Loaded && reader.result() != Missing)
        *fault = reader.fault();
    return reader.result();
}

Result probe(const QString &path, QString *rootName)
{
    return read(path, QLatin1String(), [](const Record &) {}, rootName);
}

bool read(const QString &path, QDomDocument &document)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    return bool(document.setContent(&file, false));
}

bool save(QDomDocument &document, const QString &path)
{
    document.insertBefore(document.createProcessingInstruction(QStringLiteral("xml"),
                                                               QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")),
                          document.documentElement());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    KvCompat::setUtf8(stream);
    document.save(stream, 4);
    stream.flush();
    if (stream.status() != QTextStream::Ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

namespace {

// What QDom writes for an attribute value: the markup characters, a ">" that
// would close "]]>", and the white space attribute normalisation would fold.
QString attributeText(const QString &value)
{
    QString result;
    const int size = int(value.size());
    result.reserve(size);
    for (int i = 0; i < size; ++i) {
        const QChar c = value.at(i);
        switch (c.unicode()) {
        case '<':
            result += QLatin1String("&lt;");
            break;
        case '"':
            result += QLatin1String("&quot;");
            break;
        case '&':
            result += QLatin1String("&amp;");
            break;
        case '>':
            if (i >= 2 && value.at(i - 1) == QLatin1Char(']') && value.at(i - 2) == QLatin1Char(']'))
                result += QLatin1String("&gt;");
            else
                result += c;
            break;
        case '\n':
            result += QLatin1String("&#xa;");
            break;
        case '\r':
            result += QLatin1String("&#xd;");
            break;
        case '\t':
            result += QLatin1String("&#x9;");
            break;
        default:
            result += c;
        }
    }
    return result;
}

} // namespace

Writer::Writer(QIODevice *device, const QString &rootName)
    : m_device(device)
    , m_root(rootName)
{
    write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
}

void Writer::write(const QString &text)
{
    m_buffer += text;
    if (m_buffer.size() >= 1 << 16) {
        const QByteArray bytes = m_buffer.toUtf8();
        m_failed = m_failed || m_device->write(bytes) != bytes.size();
        m_buffer.clear();
    }
}

void Writer::beginRecord(const QString &tag)
{
    if (!m_rootOpen) {
        write(QLatin1Char('<') + m_root + QStringLiteral(">\n"));
        m_rootOpen = true;
    }
    m_record = tag;
    m_recordEmpty = true;
}

void Writer::value(const QString &tag, const QString &value)
{
    if (m_recordEmpty) {
        write(QStringLiteral("    <") + m_record + QStringLiteral(">\n"));
        m_recordEmpty = false;
    }
    write(QStringLiteral("        <") + tag + QStringLiteral(" value=\"") + attributeText(xmlSafe(value))
          + QStringLiteral("\"/>\n"));
}

void Writer::value(const QString &tag, int value)
{
    this->value(tag, QString::number(static_cast<qlonglong>(value)));
}

void Writer::endRecord()
{
    if (m_recordEmpty)
        write(QStringLiteral("    <") + m_record + QStringLiteral("/>\n"));
    else
        write(QStringLiteral("    </") + m_record + QStringLiteral(">\n"));
}

bool Writer::finish()
{
    write(m_rootOpen ? QStringLiteral("</") + m_root + QStringLiteral(">\n") : QLatin1Char('<') + m_root + QStringLiteral("/>\n"));
    const QByteArray bytes = m_buffer.toUtf8();
    m_failed = m_failed || m_device->write(bytes) != bytes.size();
    m_buffer.clear();
    return !m_failed;
}

bool saveStreamed(const QString &path, const QString &rootName, const std::function<void(Writer &)> &write)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    Writer writer(&file, rootName);
    write(writer);
    if (!writer.finish()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool keepAside(const QString &path, const QString &expectedRoot, QString *keptAsidePath)
{
    if (keptAsidePath)
        keptAsidePath->clear();
    const QFileInfo info(path);
    // A directory or an empty file holds nothing to lose.
    if (!info.isFile() || info.size() == 0)
        return true;
    QString root;
    const Result result = probe(path, &root);
    if (result == Missing || (result == Loaded && root == expectedRoot))
        return true;
    const QString base = path + QStringLiteral(".unreadable-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = base;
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
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0)
        return QString();
    switch (result) {
    case Loaded:
        if (rootName == expectedRoot)
            return QString();
        return QStringLiteral("root element \"%1\", not \"%2\"").arg(rootName, expectedRoot);
    case TooDeep:
        return QStringLiteral("nested too deeply (line %1: %2)").arg(fault.line).arg(fault.reason);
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
    return parent.firstChildElement(tag).attribute(ValueAttribute);
}

int intValue(const QDomElement &parent, const QString &tag)
{
    return Record::toInteger(textValue(parent, tag));
}

void appendText(QDomDocument &document, QDomElement &parent, const QString &tag, const QString &value)
{
    QDomElement element = document.createElement(tag);
    element.setAttribute(ValueAttribute, xmlSafe(value));
    parent.appendChild(element);
}

void appendInt(QDomDocument &document, QDomElement &parent, const QString &tag, int value)
{
    QDomElement element = document.createElement(tag);
    element.setAttribute(ValueAttribute, static_cast<qlonglong>(value));
    parent.appendChild(element);
}

} // namespace KvXmlFile
