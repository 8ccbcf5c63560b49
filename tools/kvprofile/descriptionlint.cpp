// The description files read strictly: the library's readers take what they can and
// read the rest as empty or 0, so a typo there silently changes the catalogue. Here
// every element, attribute and value is held against what the readers know.
#include "descriptionlint.h"

#include "kvprofilecatalogue.h"
#include "kvprofilefield_p.h"
#include "kvtoolsupport.h"

#include <QFile>
#include <QJsonValue>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace KvTool {

QString Finding::text() const
{
    QString place = file;
    if (line > 0) {
        place += QLatin1Char(':') + QString::number(line);
        if (column > 0)
            place += QLatin1Char(':') + QString::number(column);
    }
    // One line whatever the file's values hold: a newline in a quoted name would forge a finding.
    return escaped(QStringLiteral("%1: %2: %3")
                       .arg(place, severity == Error ? QStringLiteral("error") : QStringLiteral("warning"), message));
}

QJsonObject Finding::json() const
{
    QJsonObject object;
    object.insert(QStringLiteral("file"), file);
    // An unknown line or column goes out as null, not as 0, so that whoever reads the JSON cannot
    // take it for a real position. The numbers pass through double because that is what JSON
    // numbers are.
    object.insert(QStringLiteral("line"), line > 0 ? QJsonValue(double(line)) : QJsonValue());
    object.insert(QStringLiteral("column"), column > 0 ? QJsonValue(double(column)) : QJsonValue());
    object.insert(QStringLiteral("severity"), severity == Error ? QStringLiteral("error") : QStringLiteral("warning"));
    object.insert(QStringLiteral("message"), message);
    return object;
}

int Description::count(Finding::Severity severity) const
{
    return int(std::count_if(findings.cbegin(), findings.cend(), [severity](const Finding &f) { return f.severity == severity; }));
}

namespace {

// Edit distance counting a swap of two neighbours ("Widht") as one slip; names are short,
// so the full table is cheap.
int distance(const QString &a, const QString &b)
{
    // d[i][j] is the number of edits between the first i letters of a and the first j letters of
    // b. The extra row and column stand for the empty prefix, which costs one insertion or
    // deletion per letter.
    const int n = a.size();
    const int m = b.size();
    std::vector<std::vector<int>> d(size_t(n) + 1, std::vector<int>(size_t(m) + 1));
    for (int i = 0; i <= n; ++i)
        d[size_t(i)][0] = i;
    for (int j = 0; j <= m; ++j)
        d[0][size_t(j)] = j;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= m; ++j) {
            const int cost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            int best = std::min({d[size_t(i - 1)][size_t(j)] + 1, d[size_t(i)][size_t(j - 1)] + 1, d[size_t(i - 1)][size_t(j - 1)] + cost});
            // A swap looks back two letters on both sides, hence the guard on i and j. For "widht"
            // against "width" the last cell becomes d[3][3] + 1 = 1, where two replacements would
            // have cost 2.
            if (i > 1 && j > 1 && a.at(i - 1) == b.at(j - 2) && a.at(i - 2) == b.at(j - 1))
                best = std::min(best, d[size_t(i - 2)][size_t(j - 2)] + 1);
            d[size_t(i)][size_t(j)] = best;
        }
    }
    return d[size_t(n)][size_t(m)];
}

} // namespace

// Returns the candidate nearest to name, or an empty string when none is near enough, so callers
// test the result with isEmpty(). An exact match is also returned; callers that care rule it out
// first.
QString nearestName(const QString &name, const QStringList &candidates)
{
    QString best;
    int bestDistance = 0;
    // Both sides are compared in lower case, so a name wrong only in its case has distance 0 and
    // is suggested however short it is.
    const QString lower = name.toLower();
    for (const QString &candidate : candidates) {
        const int d = distance(lower, candidate.toLower());
        // The strict comparison keeps the earlier of two equally near candidates, so the order of
        // the list decides ties.
        if (best.isEmpty() || d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    // Close enough to be a slip: a case slip, or at most one edit in four letters (at least one, at most three).
    const int allowed = std::clamp(int(name.size()) / 4, 1, 3);
    // The division drops the rest: 3 letters give 0, raised to 1; 11 letters give 2; 20 letters
    // give 5, cut to 3. The limit depends on the name as written, not on the candidate.
    return !best.isEmpty() && bestDistance <= allowed ? best : QString();
}

namespace {

// How checkValue() tests a value. Text takes anything, Integer must parse as a decimal int,
// Boolean is such a number that should be 0 or 1, and IdList is such numbers separated by commas.
enum class Kind { Text, Integer, Boolean, IdList };

// "required" asks only that the element is there. One that lacks its value still counts, because
// checkValue() has reported that already.
struct ElementRule {
    QString name;
    Kind kind = Kind::Text;
    bool required = false;
};

// What may stand in one kind of record. Elements carry a single value each, while the nested tags
// are records with a RecordRule of their own in the same list.
struct RecordRule {
    QString tag;
    QList<ElementRule> elements;
    QStringList nested; // record tags allowed inside this one

    // The pointer leads into this rule's own list and holds only as long as that list is not
    // changed.
    const ElementRule *element(const QString &name) const
    {
        for (const ElementRule &rule : elements) {
            if (rule.name == name)
                return &rule;
        }
        return nullptr;
    }
    // Nested tags are included, so a misspelt nested record also gets a suggestion and the summary
    // of the sets file lists it.
    QStringList names() const
    {
        QStringList result;
        for (const ElementRule &rule : elements)
            result.append(rule.name);
        return result + nested;
    }
};

// A default Value, which is also what a lookup of an absent element yields, has present false but
// valid true. Code that needs a usable value must therefore test both.
struct Value {
    QString text;
    bool present = false; // the attribute "value" was there
    bool valid = true;    // a number where one belongs
    qint64 line = 0;
    qint64 column = 0;
};

struct Record {
    QString tag;
    qint64 line = 0;
    qint64 column = 0;
    // Keyed by element name, with the first occurrence kept. An element that was seen without a
    // usable value has an entry too, so contains() and has() answer different questions.
    QHash<QString, Value> values;
    QList<Record> nested;

    bool has(const QString &name) const { return values.value(name).present; }
    QString text(const QString &name) const { return values.value(name).text; }
    // Parses the text the same way checkValue() does, so for a number element that is present and
    // valid the fallback is never used. Without those tests a caller cannot tell a real 0 from a
    // missing value.
    int integer(const QString &name, int fallback = 0) const
    {
        const Value value = values.value(name);
        bool ok = false;
        const int number = value.text.toInt(&ok, 10);
        return value.present && ok ? number : fallback;
    }
};

QString quote(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// One file read as a stream, with positions of every start tag.
class FileReader
{
public:
    // The findings list belongs to the caller and must outlive the reader. Use a new reader for
    // each file: read() adds to the line table without clearing it, so a second call would give
    // wrong positions.
    FileReader(const QString &path, const QList<RecordRule> &rules, QList<Finding> *findings)
        : m_path(path), m_rules(rules), m_findings(findings)
    {
    }

    // Appends the outermost records in file order. False means the file could not be opened, is
    // not well-formed or is nested too deeply; records closed before that point stay in the list,
    // and the cause has been reported.
    bool read(QList<Record> *records);

    void report(Finding::Severity severity, qint64 line, qint64 column, const QString &message)
    {
        m_findings->append({m_path, line, column, severity, message});
    }

private:
    // The role of an open element decides what its children may be. Root is the first element,
    // Outside is anything below it that is not in a record, InRecord is a record itself, InValue
    // is an element holding a value, and Ignored is whatever is not read.
    enum Role { Root, Outside, InRecord, InValue, Ignored };
    // One entry per open element. The frames with role InRecord match the entries of the separate
    // stack of open records one to one, so open.back() is the record of the innermost such frame.
    struct Frame {
        QString name;
        qint64 line = 0;
        qint64 column = 0;
        Role role = Ignored;
        // True once a record has started at any depth below this element; such an element is a
        // wrapper, and its name does not matter.
        bool holdsRecord = false;
        bool reportedText = false;
        QStringList childNames;
        QList<Finding> pending; // reports of unread elements, kept until it is known whether this one is a wrapper
    };

    const RecordRule *rule(const QString &tag) const
    {
        for (const RecordRule &r : m_rules) {
            if (r.tag == tag)
                return &r;
        }
        return nullptr;
    }
    QStringList recordTags() const
    {
        QStringList tags;
        for (const RecordRule &r : m_rules)
            tags.append(r.tag);
        return tags;
    }
    // Line and column (from 1) of a character offset.
    void position(qint64 offset, qint64 *line, qint64 *column) const
    {
        const auto it = std::upper_bound(m_lineStarts.cbegin(), m_lineStarts.cend(), offset);
        const qint64 index = qint64(it - m_lineStarts.cbegin()) - 1;
        *line = index + 1;
        *column = offset - m_lineStarts.at(size_t(index)) + 1;
    }
    void startElement(QXmlStreamReader &xml, std::vector<Frame> &frames, std::vector<Record> &open);
    void endElement(std::vector<Frame> &frames, std::vector<Record> &open, QList<Record> *records);
    void checkValue(QXmlStreamReader &xml, const ElementRule &rule, Record &record, const Frame &frame, qint64 tagStart);

    QString m_path;
    QList<RecordRule> m_rules;
    QList<Finding> *m_findings;
    // The decoded file, kept as a member because tags and attributes are searched for in it to
    // find their positions.
    QString m_text;
    std::vector<qint64> m_lineStarts;
};

bool FileReader::read(QList<Record> *records)
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        report(Finding::Error, 0, 0, QStringLiteral("cannot read: %1").arg(file.errorString()));
        return false;
    }
    // Decoded once here, so that the reader's character offsets point into m_text.
    m_text = QString::fromUtf8(file.readAll());
    // Must be complete before the first tag is handled, as position() looks it up. A file without
    // any newline still has this one line.
    m_lineStarts.push_back(0);
    for (qint64 i = 0; i < m_text.size(); ++i) {
        if (m_text.at(i) == QLatin1Char('\n'))
            m_lineStarts.push_back(i + 1);
    }
    QXmlStreamReader xml(m_text);
    // Names are compared as written, prefix included. With namespace processing on, an undeclared
    // prefix would end the read as an error.
    xml.setNamespaceProcessing(false);
    std::vector<Frame> frames;
    std::vector<Record> open;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // Tested before the new element is pushed, so 256 open elements are accepted and the
            // start tag of one more ends the read.
            if (frames.size() >= 256) {
                report(Finding::Error, xml.lineNumber(), xml.columnNumber(),
                       QStringLiteral("elements nested deeper than 256 levels; the readers refuse the file"));
                return false;
            }
            startElement(xml, frames, open);
        } else if (token == QXmlStreamReader::EndElement) {
            // Also comes for an element written as <a/>, so each start tag has its end and both
            // stacks shrink again.
            endElement(frames, open, records);
        } else if (token == QXmlStreamReader::Characters && !xml.isWhitespace() && !frames.empty()) {
            // Text can arrive in several pieces, for example around a child element or a CDATA
            // section; reportedText holds it to one finding per element. The finding points at the
            // start tag of the element. Text in wrappers and in elements not read at all is passed
            // over.
            Frame &frame = frames.back();
            if (!frame.reportedText && (frame.role == InValue || frame.role == InRecord)) {
                frame.reportedText = true;
                report(Finding::Error, frame.line, frame.column,
                       frame.role == InValue
                           ? QStringLiteral("%1 holds the text %2, which is not read: a value belongs in the attribute \"value\" (<%1 value=\"...\"/>)")
                                 .arg(frame.name, quote(xml.text().toString().trimmed().left(40)))
                           : QStringLiteral("text inside %1 is not read").arg(frame.name));
            }
        }
    }
    if (xml.hasError()) {
        // The elements still open will not get their end tag, so endElement() will not pass on
        // what they hold back. Without this loop those findings would be lost.
        for (const Frame &frame : frames)
            *m_findings += frame.pending;
        report(Finding::Error, xml.lineNumber(), xml.columnNumber(), QStringLiteral("not well-formed XML: %1").arg(xml.errorString()));
        // Where the parser gave up is often far from the mistake: name the element left open.
        if (!frames.empty() && (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError
                                || xml.errorString().contains(QLatin1String("mismatch"), Qt::CaseInsensitive))) {
            // The innermost open element is the one whose end tag the parser was waiting for. In
            // <a><b></a> that is b, reported at its own start tag.
            const Frame &frame = frames.back();
            report(Finding::Error, frame.line, frame.column, QStringLiteral("<%1> is not closed").arg(frame.name));
        }
        return false;
    }
    return true;
}

void FileReader::startElement(QXmlStreamReader &xml, std::vector<Frame> &frames, std::vector<Record> &open)
{
    Frame frame;
    frame.name = xml.qualifiedName().toString();
    // Searching back from the reader's offset finds the "<" of this tag, as a raw "<" may not
    // stand in an attribute value. Starting one character before the offset leaves out a "<" right
    // behind the tag, which opens the next one.
    const qint64 end = xml.characterOffset();
    const qint64 start = std::max<qint64>(0, m_text.lastIndexOf(QLatin1Char('<'), int(std::max<qint64>(0, end - 1))));
    position(start, &frame.line, &frame.column);
    const RecordRule *asRecord = rule(frame.name);

    // The root may have any name but is not itself taken as a record. If it bears a record tag it
    // still gets the role Root, so its children are handled as if they stood outside a record.
    if (frames.empty()) {
        frame.role = Root;
        if (asRecord)
            report(Finding::Error, frame.line, frame.column,
                   QStringLiteral("the root element is a single %1; put the %1 elements inside a root element of any name").arg(frame.name));
        frames.push_back(frame);
        return;
    }
    // A reference into the vector, valid only until the push_back at the end of this method, which
    // may move the frames. It must not be used after that.
    Frame &parent = frames.back();
    parent.childNames.append(frame.name);
    switch (parent.role) {
    // Records are looked for at any depth below the root, so wrappers may be nested freely.
    // Whether an Outside element is a wrapper or a stray is only settled in endElement().
    case Root:
    case Outside:
        if (asRecord) {
            frame.role = InRecord;
            // Marks the whole chain up to the root, not just the parent, as each of these elements
            // is now a wrapper. Nested records need no such loop, since their outer record has
            // done it.
            for (Frame &f : frames)
                f.holdsRecord = true;
            Record record;
            record.tag = frame.name;
            record.line = frame.line;
            record.column = frame.column;
            open.push_back(record);
        } else {
            frame.role = Outside;
        }
        break;
    case InRecord: {
        // An InRecord parent has its record on top of the open stack, so back() is not called on
        // an empty vector.
        const RecordRule *parentRule = rule(open.back().tag);
        if (parentRule && parentRule->nested.contains(frame.name)) {
            frame.role = InRecord;
            Record record;
            record.tag = frame.name;
            record.line = frame.line;
            record.column = frame.column;
            open.push_back(record);
            break;
        }
        const ElementRule *element = parentRule ? parentRule->element(frame.name) : nullptr;
        if (!element) {
            // An ignored element is reported once, here. Its children become Ignored as well and
            // raise nothing more, so one wrong tag does not bring a finding for each line below
            // it.
            frame.role = Ignored;
            QString message;
            // A known record tag in the wrong place, such as a Profile inside a Profile, gets its
            // own message, as a spelling suggestion would mislead.
            if (asRecord) {
                message = QStringLiteral("a %1 inside a %2 is not read").arg(frame.name, parent.name);
            } else {
                message = QStringLiteral("unknown element %1 in %2, not read").arg(frame.name, parent.name);
                const QString near = parentRule ? nearestName(frame.name, parentRule->names()) : QString();
                if (!near.isEmpty())
                    message = QStringLiteral("%1: did you mean %2? (unknown element in %3, not read)").arg(frame.name, near, parent.name);
            }
            report(Finding::Error, frame.line, frame.column, message);
            break;
        }
        frame.role = InValue;
        // The value is taken from the attributes now, while the reader still stands on the start
        // tag. The end tag of the element has nothing left to do.
        checkValue(xml, *element, open.back(), frame, start);
        break;
    }
    case InValue:
        frame.role = Ignored;
        report(Finding::Error, frame.line, frame.column,
               QStringLiteral("%1 inside %2 is not read: %2 takes its value in the attribute \"value\" and holds nothing")
                   .arg(frame.name, parent.name));
        break;
    case Ignored:
        frame.role = Ignored;
        break;
    }
    // Unread elements are pushed too. Each start tag adds exactly one frame and each end tag
    // removes one; skipping any would make the next end tag close the wrong element.
    frames.push_back(frame);
}

void FileReader::checkValue(QXmlStreamReader &xml, const ElementRule &rule, Record &record, const Frame &frame, qint64 tagStart)
{
    // The first occurrence wins. The later one is reported and left at that: its attributes are
    // not checked and the stored value is not touched.
    const auto earlier = record.values.constFind(rule.name);
    if (earlier != record.values.constEnd()) {
        report(Finding::Error, frame.line, frame.column,
               QStringLiteral("%1 is given a second time in this %2; only the first (line %3) is read")
                   .arg(rule.name, record.tag)
                   .arg(earlier->line));
        return;
    }
    Value value;
    value.line = frame.line;
    value.column = frame.column;
    // Keeps a slip to one finding. <GroupId Value="3"/> is told "did you mean value?" and not also
    // that the attribute is missing.
    bool strayAttribute = false;
    const QXmlStreamAttributes attributes = xml.attributes();
    for (const QXmlStreamAttribute &attribute : attributes) {
        const QString name = attribute.qualifiedName().toString();
        if (name == QLatin1String("value")) {
            value.present = true;
            value.text = attribute.value().toString();
            continue;
        }
        strayAttribute = true;
        qint64 line = frame.line;
        qint64 column = frame.column;
        // The attribute, not a name it happens to be part of (the element's own, another attribute's).
        const QRegularExpression pattern(QStringLiteral("\\s%1\\s*=").arg(QRegularExpression::escape(name)));
        // The search starts at this tag and wants a space before the name and "=" after it, so the
        // element's own name behind "<" does not match. The + 1 steps over that space to the first
        // letter. Without a match the finding stays at the tag.
        const QRegularExpressionMatch match = pattern.match(m_text, int(tagStart));
        const int at = match.hasMatch() ? int(match.capturedStart()) + 1 : -1;
        if (at >= 0)
            position(at, &line, &column);
        const QString near = nearestName(name, {QStringLiteral("value")});
        report(Finding::Error, line, column,
               near.isEmpty() ? QStringLiteral("unknown attribute %1 on %2, not read; the value belongs in \"value\"").arg(name, rule.name)
                              : QStringLiteral("%1: did you mean value? (unknown attribute on %2, not read)").arg(name, rule.name));
    }
    if (!value.present && !strayAttribute)
        report(Finding::Error, frame.line, frame.column,
               QStringLiteral("%1 has no attribute \"value\"; it reads as %2")
                   .arg(rule.name, rule.kind == Kind::Text ? QStringLiteral("empty") : QStringLiteral("0")));
    // Nothing is parsed when the attribute is missing, and valid then stays true. The element is
    // known to have been there but has() is false for it.
    if (value.present) {
        bool ok = false;
        switch (rule.kind) {
        case Kind::Text:
            break;
        case Kind::Integer:
        case Kind::Boolean: {
            // An empty value, "5.0", "0x10" and a number too large for an int all fail here.
            const int number = value.text.toInt(&ok, 10);
            if (!ok) {
                value.valid = false;
                report(Finding::Error, frame.line, frame.column,
                       QStringLiteral("%1 value %2 is not a number; it reads as 0").arg(rule.name, quote(value.text)));
            } else if (rule.kind == Kind::Boolean && number != 0 && number != 1) {
                // Only a warning, and the value stays valid: "2" is a number, and the Linter goes
                // on to use it as it stands.
                report(Finding::Warning, frame.line, frame.column,
                       QStringLiteral("%1 value %2 reads as off; only 1 turns it on").arg(rule.name).arg(number));
            }
            break;
        }
        case Kind::IdList: {
            // Empty pieces are kept by this split so that they can be noticed: "1,,2" gives three
            // pieces and one warning. A wholly empty value gives a single empty piece, which is an
            // empty list and passes without a word.
            const QStringList pieces = value.text.split(QLatin1Char(','));
            for (const QString &piece : pieces) {
                if (piece.trimmed().isEmpty()) {
                    if (pieces.size() > 1)
                        report(Finding::Warning, frame.line, frame.column,
                               QStringLiteral("%1 value %2 has an empty entry, which is skipped").arg(rule.name, quote(value.text)));
                    continue;
                }
                // Each bad entry is reported by itself, and one is enough to mark the whole value
                // invalid. The good ones are not lost, as idList() still picks 1 and 3 out of
                // "1,x,3".
                piece.toInt(&ok, 10);
                if (!ok) {
                    value.valid = false;
                    report(Finding::Error, frame.line, frame.column,
                           QStringLiteral("%1 entry %2 is not a number (in %3)").arg(rule.name, quote(piece), quote(value.text)));
                }
            }
            break;
        }
        }
    }
    // Stored even when the value is missing or invalid. That lets a second occurrence be
    // recognised and keeps endElement() from calling a required element absent.
    record.values.insert(rule.name, value);
}

void FileReader::endElement(std::vector<Frame> &frames, std::vector<Record> &open, QList<Record> *records)
{
    if (frames.empty())
        return;
    // A copy, because pop_back() destroys the entry and the rest of the method still needs it.
    Frame frame = frames.back();
    frames.pop_back();
    if (frame.role == InRecord) {
        Record record = open.back();
        open.pop_back();
        if (const RecordRule *r = rule(record.tag)) {
            // Can only be judged at the end tag, when all children have been seen. The finding
            // points at the start of the record.
            for (const ElementRule &element : r->elements) {
                if (element.required && !record.values.contains(element.name))
                    report(Finding::Error, record.line, record.column,
                           QStringLiteral("%1 without %2, which it needs").arg(record.tag, element.name));
            }
        }
        // A record that closes inside another becomes part of it; only outermost ones reach the
        // caller's list. The outer record is still open then, so it carries its nested ones along
        // when it closes.
        if (!open.empty())
            open.back().nested.append(record);
        else
            records->append(record);
        return;
    }
    if (frame.role != Outside && frame.role != Root)
        return;
    // One finding for the element replaces those its children held back, which are dropped with
    // the frame. For <Profil><ProfileId value="1"/></Profil> the report on ProfileId goes, and
    // "Profil: did you mean Profile?" remains.
    if (frame.role == Outside && !frame.holdsRecord) {
        // Not a wrapper of records: either a record under another name, or something no reader looks at.
        const QString near = nearestName(frame.name, recordTags());
        QSet<QString> known;
        for (const RecordRule &r : m_rules) {
            for (const QString &name : r.names())
                known.insert(name);
        }
        QString lookalike;
        // The first child whose name belongs to some record is enough. It catches a record whose
        // tag is too far from the real one for nearestName().
        for (const QString &child : std::as_const(frame.childNames)) {
            if (known.contains(child)) {
                lookalike = child;
                break;
            }
        }
        Finding finding{m_path, frame.line, frame.column, Finding::Warning, QString()};
        // A near name outranks a familiar child. Both are errors, as a record was probably meant
        // and is lost; an element that resembles nothing known stays a warning.
        if (!near.isEmpty()) {
            finding.severity = Finding::Error;
            finding.message = QStringLiteral("%1: did you mean %2? (not read)").arg(frame.name, near);
        } else if (!lookalike.isEmpty()) {
            finding.severity = Finding::Error;
            finding.message = QStringLiteral("%1 holds %2 as a %3 would, but only %3 elements are read")
                                  .arg(frame.name, lookalike, recordTags().join(QStringLiteral(" or ")));
        } else {
            finding.message = QStringLiteral("element %1 is not read (it holds no %2)").arg(frame.name, recordTags().join(QStringLiteral(" or ")));
        }
        // Handed to the parent, since the parent may itself turn out to be a stray and then speaks
        // for its content. Wrappers pass their pending findings upwards at their end tag, and the
        // root releases them into the findings list.
        if (!frames.empty())
            frames.back().pending.append(finding);
        else
            m_findings->append(finding);
        return;
    }
    // A wrapper (or the root): what its children held back is now known to be stray.
    if (!frames.empty())
        frames.back().pending += frame.pending;
    else
        *m_findings += frame.pending;
}

// In each entry the flag marks the element as required. The last pair of braces is the list of
// nested records, empty here.
QList<RecordRule> groupRules()
{
    return {{QStringLiteral("ProfileGroup"),
             {{QStringLiteral("GroupId"), Kind::Integer, true},
              {QStringLiteral("GroupName"), Kind::Text, true},
              {QStringLiteral("GroupDescription"), Kind::Text, false},
              {QStringLiteral("GroupIcon"), Kind::Text, false},
              {QStringLiteral("GroupFlags"), Kind::Integer, false},
              {QStringLiteral("GroupOsRestraint"), Kind::Integer, false}},
             {}}};
}

QList<RecordRule> profileRules()
{
    RecordRule profile;
    profile.tag = QStringLiteral("Profile");
    profile.elements.append({QStringLiteral("ProfileId"), Kind::Integer, false});
    profile.elements.append({QStringLiteral("Groups"), Kind::IdList, false});
    // Taken from the field table, so a field added there is accepted here without a change. Any
    // kind other than Text or Boolean is checked as an integer. ProfileId, Groups and OsRestraint
    // are added by hand around it.
    for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field) {
        const Kind kind = field->kind == KvProfileField::Text ? Kind::Text
                          : field->kind == KvProfileField::Boolean ? Kind::Boolean
                                                                   : Kind::Integer;
        // The name is what the catalogue shows and what the database requires.
        const bool required = field->elementName() == QLatin1String("ProfileName");
        profile.elements.append({field->elementName(), kind, required});
    }
    profile.elements.append({QStringLiteral("OsRestraint"), Kind::Integer, false});
    return {profile};
}

// LeftOut is listed twice on purpose: as nested in CatalogueSet, and with a rule of its own so
// that its elements can be checked. The second entry also makes one at the top level a record,
// which lintSets() then reports.
QList<RecordRule> setRules()
{
    return {{QStringLiteral("GroupChildren"),
             {{QStringLiteral("ParentId"), Kind::Integer, true},
              {QStringLiteral("Children"), Kind::IdList, true},
              {QStringLiteral("Position"), Kind::Integer, false}},
             {}},
            {QStringLiteral("CatalogueSet"),
             {{QStringLiteral("SetId"), Kind::Integer, true},
              {QStringLiteral("VisibleGroups"), Kind::IdList, true},
              {QStringLiteral("HiddenGroups"), Kind::IdList, false}},
             {QStringLiteral("LeftOut")}},
            {QStringLiteral("LeftOut"),
             {{QStringLiteral("GroupId"), Kind::Integer, true}, {QStringLiteral("ProfileName"), Kind::Text, true}},
             {}},
            {QStringLiteral("InputFilter"),
             {{QStringLiteral("FilterId"), Kind::Integer, true},
              {QStringLiteral("FilterName"), Kind::Text, true},
              {QStringLiteral("Patterns"), Kind::Text, true},
              {QStringLiteral("AudioOnly"), Kind::Integer, false}},
             {}},
            {QStringLiteral("InputSet"),
             {{QStringLiteral("InputSetId"), Kind::Integer, true},
              {QStringLiteral("InputSetName"), Kind::Text, false},
              {QStringLiteral("AllFiles"), Kind::Integer, false},
              {QStringLiteral("Filters"), Kind::IdList, false}},
             {}}};
}

// Lenient where checkValue() is strict, because the findings exist by now: empty and non-numeric
// entries are left out, order and repeats are kept. "3,,x,1,3" gives 3, 1, 3, so callers must look
// for repeats themselves.
QList<int> idList(const QString &text)
{
    QList<int> ids;
    for (const QString &piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = piece.toInt(&ok, 10);
        if (ok)
            ids.append(id);
    }
    return ids;
}

} // namespace

// Built from the rules the reader uses, so the text keeps up with them. It starts "GroupChildren
// (ParentId, Children, Position); CatalogueSet (SetId, ...".
QString setsFileSummary()
{
    QStringList parts;
    for (const RecordRule &rule : setRules())
        parts.append(QStringLiteral("%1 (%2)").arg(rule.tag, rule.names().join(QStringLiteral(", "))));
    return parts.join(QStringLiteral("; "));
}

namespace {

// One run over the three files: each part reads its records, reports what the
// readers would get wrong and fills in the description the build then writes.
class Linter
{
public:
    Linter(const QString &groupsPath, const QString &profilesPath, const QString &setsPath)
        : m_groupsPath(groupsPath)
        , m_profilesPath(profilesPath)
        , m_setsPath(setsPath)
    {
    }

    Description run();

private:
    void report(const QString &file, Finding::Severity severity, qint64 line, qint64 column, const QString &message)
    {
        m_d.findings.append({file, line, column, severity, message});
    }

    void lintGroups();
    void lintGroup(const Record &record, const QStringList &builtInNames);
    void lintProfiles();
    void lintProfileNameAndId(const Record &record, DescribedProfile &profile);
    void lintProfileGroups(const Record &record, DescribedProfile &profile);

    void lintSets();
    bool checkGroup(const Value &where, int id, const QString &element);
    bool claimId(QHash<int, qint64> &lines, const Record &record, const QString &element, const QString &what, int *id);
    void lintChildren(const Record &record);
    void lintCatalogueSet(const Record &record);
    void lintInputFilter(const Record &record);
    void lintInputSet(const Record &record);
    void reportCycles();
    void reportUnknownFilters();
    void sortFindings();

    const QString m_groupsPath;
    const QString m_profilesPath;
    const QString m_setsPath;
    Description m_d;

    // Groups and profiles, for the files read after them.
    QList<Record> m_groupRecords;
    // Points into m_groupRecords, so that list must not change once lintGroups() has filled it.
    // Only groups with a usable, first-seen id are here, and this is what later references are
    // checked against.
    QHash<int, const Record *> m_groupById;
    // The line of the first profile with that name, so a third one is also referred to the first.
    // m_lineOfId does the same for accepted profile ids.
    QHash<QString, qint64> m_lineOfName;
    QHash<int, qint64> m_lineOfId;
    QSet<QString> m_profileNames;
    int m_position = 0;

    // Ids of the sets file, each with the line that took it.
    QHash<int, qint64> m_setLines;
    QHash<int, qint64> m_filterLines;
    QHash<int, qint64> m_inputSetLines;
    // The accepted children of each parent, gathered over all GroupChildren records that name it.
    // It serves to find repeats and is the graph that reportCycles() walks.
    QHash<int, QList<int>> m_childrenOf;
};

Description Linter::run()
{
    // The order matters: profiles are checked against the group ids, and sets against both the
    // group ids and the profile names. Each step reads what the one before it has filled.
    lintGroups();
    lintProfiles();
    if (!m_setsPath.isEmpty())
        lintSets();
    // Comes last, as the cycle and filter checks add findings for lines that were passed long
    // before.
    sortFindings();
    return m_d;
}

void Linter::lintGroups()
{
    // The result of read() is not needed: a failure is already among the findings, and the groups
    // read before it are still checked, so one run shows as much as it can.
    FileReader(m_groupsPath, groupRules(), &m_d.findings).read(&m_groupRecords);
    static const char *const builtIns[] = {"All Profiles", "Recent Used", "User Defined"};
    QStringList builtInNames;
    for (const char *name : builtIns)
        builtInNames.append(QLatin1String(name));
    // The reference must be to the list's own element and not to a copy, since lintGroup() keeps
    // its address. as_const stops the loop from detaching the list.
    for (const Record &record : std::as_const(m_groupRecords))
        lintGroup(record, builtInNames);
}

void Linter::lintGroup(const Record &record, const QStringList &builtInNames)
{
    const Value idValue = record.values.value(QStringLiteral("GroupId"));
    // No new finding here: the reader has reported a missing or unreadable id. The group is left
    // out, so profiles that name it will be told that it does not exist.
    if (!idValue.present || !idValue.valid)
        return;
    const int id = record.integer(QStringLiteral("GroupId"));
    if (id < 0 || id > KvProfileCatalogue::MaxGroupID) {
        report(m_groupsPath, Finding::Error, idValue.line, idValue.column,
               QStringLiteral("GroupId %1 is outside 0..%2, which the catalogue can index").arg(id).arg(KvProfileCatalogue::MaxGroupID));
        return;
    }
    // value() gives a null pointer for an id not yet taken. The later group is dropped, in line
    // with the catalogue keeping the first.
    if (const Record *first = m_groupById.value(id)) {
        report(m_groupsPath, Finding::Error, idValue.line, idValue.column,
               QStringLiteral("GroupId %1 is already the id of %2 (line %3); the catalogue keeps only the first")
                   .arg(id)
                   .arg(quote(first->text(QStringLiteral("GroupName"))))
                   .arg(first->line));
        return;
    }
    m_groupById.insert(id, &record);
    const QString name = record.text(QStringLiteral("GroupName"));
    // An exact built-in name is fine and needs no look. "Recent used" differs only in case, yet
    // gets the warning, because the comparison that makes a group built-in is exact.
    if (!builtInNames.contains(name)) {
        const QString near = nearestName(name, builtInNames);
        if (!near.isEmpty())
            report(m_groupsPath, Finding::Warning, record.values.value(QStringLiteral("GroupName")).line,
                   record.values.value(QStringLiteral("GroupName")).column,
                   QStringLiteral("GroupName %1: did you mean %2? Only the exact name makes the built-in group").arg(quote(name), quote(near)));
    }
    DescribedGroup group;
    group.id = id;
    group.name = name;
    group.line = record.line;
    // Only numbers that were really given are stored, so an absent GroupFlags stays distinct from
    // one set to 0.
    for (const QString &optional : {QStringLiteral("GroupFlags"), QStringLiteral("GroupOsRestraint")}) {
        if (record.has(optional) && record.values.value(optional).valid)
            group.numbers.insert(optional, record.integer(optional));
    }
    m_d.groups.append(group);
}

void Linter::lintProfiles()
{
    QList<Record> profileRecords;
    FileReader(m_profilesPath, profileRules(), &m_d.findings).read(&profileRecords);
    for (const Record &record : std::as_const(profileRecords)) {
        DescribedProfile profile;
        // Counts the Profile records in file order from 1, those with errors included, so the
        // numbering does not depend on what the checks find.
        profile.position = ++m_position;
        profile.line = record.line;
        profile.name = record.text(QStringLiteral("ProfileName"));
        lintProfileNameAndId(record, profile);
        lintProfileGroups(record, profile);
        for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field) {
            // Of the table's fields, just those with a column and the NotImported flag are carried
            // over into the description. The others have been checked by the reader and are not
            // kept here.
            if (!field->column || !field->has(KvProfileField::NotImported))
                continue;
            const QString element = field->elementName();
            if (record.has(element) && record.values.value(element).valid)
                profile.numbers.insert(element, record.integer(element));
        }
        if (record.has(QStringLiteral("OsRestraint")) && record.values.value(QStringLiteral("OsRestraint")).valid)
            profile.numbers.insert(QStringLiteral("OsRestraint"), record.integer(QStringLiteral("OsRestraint")));
        m_d.profiles.append(profile);
    }
}

void Linter::lintProfileNameAndId(const Record &record, DescribedProfile &profile)
{
    if (profile.position > KvProfileCatalogue::MaxProfileID)
        report(m_profilesPath, Finding::Error, record.line, record.column,
               QStringLiteral("Profile %1: more profiles than the catalogue has ids (they end at %2)").arg(profile.position).arg(KvProfileCatalogue::MaxProfileID));
    // An absent name is left alone here, as it is a required element that the reader has reported.
    if (record.has(QStringLiteral("ProfileName"))) {
        if (profile.name.trimmed().isEmpty())
            report(m_profilesPath, Finding::Error, record.line, record.column, QStringLiteral("ProfileName is empty"));
        const auto first = m_lineOfName.constFind(profile.name);
        // A repeat is only a warning, and the profile is kept. Names are compared exactly, so two
        // that differ in case are not a repeat.
        if (first != m_lineOfName.constEnd())
            report(m_profilesPath, Finding::Warning, record.values.value(QStringLiteral("ProfileName")).line,
                   record.values.value(QStringLiteral("ProfileName")).column,
                   QStringLiteral("ProfileName %1 is also the name of the profile at line %2; the picker shows both alike")
                       .arg(quote(profile.name))
                       .arg(first.value()));
        else
            m_lineOfName.insert(profile.name, record.line);
        m_profileNames.insert(profile.name);
    }
    const Value idValue = record.values.value(QStringLiteral("ProfileId"));
    // ProfileId is optional, so a profile without one raises nothing and keeps the id that
    // DescribedProfile starts with. The same holds after either of the two errors below.
    if (!idValue.present || !idValue.valid)
        return;
    const int id = record.integer(QStringLiteral("ProfileId"));
    // The upper bound is exclusive: FirstUserProfileID itself is refused, and the last id allowed
    // is one below it, as the message says.
    if (id < 0 || id >= KvProfileCatalogue::FirstUserProfileID) {
        report(m_profilesPath, Finding::Error, idValue.line, idValue.column,
               QStringLiteral("ProfileId %1 is outside 0..%2 (ids from %3 up belong to user profiles)")
                   .arg(id)
                   .arg(KvProfileCatalogue::FirstUserProfileID - 1)
                   .arg(KvProfileCatalogue::FirstUserProfileID));
    } else if (m_lineOfId.contains(id)) {
        report(m_profilesPath, Finding::Error, idValue.line, idValue.column,
               QStringLiteral("ProfileId %1 is already the id of the profile at line %2").arg(id).arg(m_lineOfId.value(id)));
    } else {
        m_lineOfId.insert(id, record.line);
        profile.id = id;
    }
}

void Linter::lintProfileGroups(const Record &record, DescribedProfile &profile)
{
    const Value groups = record.values.value(QStringLiteral("Groups"));
    // Unknown groups are reported and dropped, and repeats are kept out, so profile.groups ends up
    // with distinct ids that exist, in the order of the file.
    for (const int id : idList(groups.text)) {
        if (!m_groupById.contains(id)) {
            report(m_profilesPath, Finding::Error, groups.line, groups.column,
                   QStringLiteral("Groups names group %1, which %2 does not hold").arg(id).arg(m_groupsPath));
        } else if (profile.groups.contains(id)) {
            report(m_profilesPath, Finding::Warning, groups.line, groups.column,
                   QStringLiteral("Groups names group %1 twice; the profile is listed there once").arg(id));
        } else {
            profile.groups.append(id);
        }
    }
    // A missing Groups element has valid true and so gets this warning. A list with a bad entry
    // does not, as its error already explains why no group is left. A list naming only unknown
    // groups gets both.
    if (profile.groups.isEmpty() && groups.valid)
        report(m_profilesPath, Finding::Warning, record.line, record.column,
               QStringLiteral("profile %1 is in no group: only \"All Profiles\" shows it").arg(quote(profile.name)));
}

void Linter::lintSets()
{
    // The test below asks first whether the whole file was read: a broken file has its own error
    // and should not be called the wrong kind of file as well.
    QList<Record> setRecords;
    // A groups or profiles file given as the sets file would otherwise read as an empty one.
    if (FileReader(m_setsPath, setRules(), &m_d.findings).read(&setRecords) && setRecords.isEmpty())
        report(m_setsPath, Finding::Error, 1, 0,
               QStringLiteral("not a sets file: it holds no GroupChildren, CatalogueSet, InputFilter or InputSet"));
    // The last branch can only meet LeftOut, the one tag in setRules() that none of the
    // comparisons names.
    for (const Record &record : std::as_const(setRecords)) {
        if (record.tag == QLatin1String("GroupChildren"))
            lintChildren(record);
        else if (record.tag == QLatin1String("CatalogueSet"))
            lintCatalogueSet(record);
        else if (record.tag == QLatin1String("InputFilter"))
            lintInputFilter(record);
        else if (record.tag == QLatin1String("InputSet"))
            lintInputSet(record);
        else
            report(m_setsPath, Finding::Error, record.line, record.column,
                   QStringLiteral("%1 belongs inside a CatalogueSet; here it is not read").arg(record.tag));
    }
    // Both checks need all records of the file, since a cycle may run over several GroupChildren
    // and a filter may follow the set that uses it.
    reportCycles();
    reportUnknownFilters();
}

bool Linter::checkGroup(const Value &where, int id, const QString &element)
{
    // The id has to be one that lintGroup() accepted. "where" is the value that names the group
    // and only serves to place the finding.
    if (m_groupById.contains(id))
        return true;
    report(m_setsPath, Finding::Error, where.line, where.column,
           QStringLiteral("%1 names group %2, which %3 does not hold").arg(element).arg(id).arg(m_groupsPath));
    return false;
}

// Reads the id element of a record of the sets file into *id; false, reported when
// it is a repeat, for an id that is missing, not a number or already taken.
bool Linter::claimId(QHash<int, qint64> &lines, const Record &record, const QString &element, const QString &what, int *id)
{
    const Value idValue = record.values.value(element);
    if (!idValue.present || !idValue.valid)
        return false;
    *id = record.integer(element);
    if (lines.contains(*id)) {
        report(m_setsPath, Finding::Error, idValue.line, idValue.column,
               QStringLiteral("%1 %2 is already the id of the %3 at line %4")
                   .arg(element)
                   .arg(*id)
                   .arg(what)
                   .arg(lines.value(*id)));
        return false;
    }
    // The line stored is that of the record, not of its id element, as it is what later messages
    // refer to. The map is given by the caller, so each kind of record has its own range of ids.
    lines.insert(*id, record.line);
    return true;
}

void Linter::lintChildren(const Record &record)
{
    DescribedChildren children;
    children.line = record.line;
    const Value parent = record.values.value(QStringLiteral("ParentId"));
    children.parent = record.integer(QStringLiteral("ParentId"));
    // Without a usable parent the whole record is dropped, and its children go unchecked.
    if (!parent.present || !parent.valid || !checkGroup(parent, children.parent, QStringLiteral("ParentId")))
        return;
    const Value list = record.values.value(QStringLiteral("Children"));
    for (const int child : idList(list.text)) {
        if (!checkGroup(list, child, QStringLiteral("Children")))
            continue;
        // Repeats are sought over all records of the same parent, not just this one. A group that
        // is its own child is refused here, so the cycles reportCycles() meets have at least two
        // groups.
        if (child == children.parent || m_childrenOf.value(children.parent).contains(child)) {
            report(m_setsPath, Finding::Error, list.line, list.column,
                   child == children.parent ? QStringLiteral("group %1 cannot be its own child").arg(child)
                                            : QStringLiteral("group %1 is already a child of group %2").arg(child).arg(children.parent));
            continue;
        }
        // Kept twice: m_childrenOf joins all records of a parent, while children.children keeps
        // what this one record said, which reportCycles() later uses to find the line.
        m_childrenOf[children.parent].append(child);
        children.children.append(child);
    }
    children.position = record.integer(QStringLiteral("Position"));
    if (children.position < 0) {
        const Value p = record.values.value(QStringLiteral("Position"));
        report(m_setsPath, Finding::Error, p.line, p.column, QStringLiteral("Position %1 is negative").arg(children.position));
        // Reported and then set to 0, so no negative position gets into the description.
        children.position = 0;
    }
    m_d.children.append(children);
}

void Linter::lintCatalogueSet(const Record &record)
{
    DescribedSet set;
    set.line = record.line;
    // A set without an id of its own is given up here, and its group lists and LeftOut records are
    // not looked at.
    if (!claimId(m_setLines, record, QStringLiteral("SetId"), QStringLiteral("set"), &set.id))
        return;
    // Shared by both lists, so a group that is both visible and hidden counts as included twice.
    // As VisibleGroups is read first, the group stays visible.
    QSet<int> included;
    for (const QString &element : {QStringLiteral("VisibleGroups"), QStringLiteral("HiddenGroups")}) {
        const Value list = record.values.value(element);
        for (const int id : idList(list.text)) {
            if (!checkGroup(list, id, element))
                continue;
            if (included.contains(id)) {
                report(m_setsPath, Finding::Error, list.line, list.column, QStringLiteral("set %1 includes group %2 twice").arg(set.id).arg(id));
                continue;
            }
            included.insert(id);
            (element == QLatin1String("VisibleGroups") ? set.visible : set.hidden).append(id);
        }
    }
    // The nested records can only be LeftOut, the one tag that the rule for CatalogueSet allows
    // inside. An incomplete one is skipped without a finding, as the reader has reported it.
    for (const Record &leftOut : record.nested) {
        const Value group = leftOut.values.value(QStringLiteral("GroupId"));
        const Value name = leftOut.values.value(QStringLiteral("ProfileName"));
        if (!group.present || !group.valid || !name.present)
            continue;
        const int id = leftOut.integer(QStringLiteral("GroupId"));
        if (!checkGroup(group, id, QStringLiteral("LeftOut GroupId")))
            continue;
        if (!m_profileNames.contains(name.text)) {
            // The candidates come out of a QSet, whose order is not fixed. When two names are
            // equally near, either may be suggested.
            const QString near = nearestName(name.text, QStringList(m_profileNames.cbegin(), m_profileNames.cend()));
            report(m_setsPath, Finding::Error, name.line, name.column,
                   QStringLiteral("LeftOut names the profile %1, which %2 does not hold%3")
                       .arg(quote(name.text), m_profilesPath,
                            near.isEmpty() ? QString() : QStringLiteral(" (did you mean %1?)").arg(quote(near))));
            continue;
        }
        set.leftOut.append({id, name.text});
    }
    m_d.sets.append(set);
}

void Linter::lintInputFilter(const Record &record)
{
    DescribedFilter filter;
    if (!claimId(m_filterLines, record, QStringLiteral("FilterId"), QStringLiteral("filter"), &filter.id))
        return;
    filter.name = record.text(QStringLiteral("FilterName"));
    filter.patterns = record.text(QStringLiteral("Patterns"));
    filter.audio = record.integer(QStringLiteral("AudioOnly"));
    m_d.filters.append(filter);
}

void Linter::lintInputSet(const Record &record)
{
    DescribedInputSet set;
    if (!claimId(m_inputSetLines, record, QStringLiteral("InputSetId"), QStringLiteral("input set"), &set.id))
        return;
    set.name = record.text(QStringLiteral("InputSetName"));
    set.allFiles = record.integer(QStringLiteral("AllFiles"));
    const Value list = record.values.value(QStringLiteral("Filters"));
    // Ids are taken over unchecked, because the filters may still come later in the file;
    // reportUnknownFilters() looks at them at the end.
    set.filters = idList(list.text);
    m_d.inputSets.append(set);
}

// A cycle in the hierarchy: the loader ends it, but the groups on it show each other's
// profiles in no useful order. Reported at the GroupChildren that closes it.
void Linter::reportCycles()
{
    // A group not in the map counts as 0, not yet visited. "Done" means everything below it has
    // been searched, so reaching it again by another way needs no second walk.
    QHash<int, int> state; // 1 on the current path, 2 done
    for (const DescribedChildren &start : std::as_const(m_d.children)) {
        if (state.value(start.parent) != 0)
            continue;
        // A depth-first walk with its own stack instead of recursion, so a long chain of groups
        // does not use up the call stack. The path holds the groups of the stack in the same
        // order.
        std::vector<std::pair<int, int>> stack{{start.parent, 0}}; // group, next child
        QList<int> path{start.parent};
        state.insert(start.parent, 1);
        while (!stack.empty()) {
            auto &top = stack.back();
            // A group without children gives an empty list and is finished at once.
            const QList<int> next = m_childrenOf.value(top.first);
            if (top.second >= next.size()) {
                state.insert(top.first, 2);
                path.removeLast();
                stack.pop_back();
                continue;
            }
            // The index moves on before the child is looked at, so each link is followed once and
            // a cycle is reported once for the link that closes it. The reference top must not be
            // used after the push_back below.
            const int child = next.at(top.second++);
            // The child is already on the path, so the way from it to here closes a ring. With
            // path 5, 1, 2, 3 and child 1, the index is 1 and the text is "1 -> 2 -> 3 -> 1"; 5
            // only leads into the ring and is left out.
            if (state.value(child) == 1) {
                QStringList cycle;
                for (int i = int(path.indexOf(child)); i < path.size(); ++i)
                    cycle.append(QString::number(path.at(i)));
                cycle.append(QString::number(child));
                qint64 line = 0;
                // Looks for the record that gave this link. There is just one, since
                // lintChildren() refuses a child repeated under the same parent. Only its line is
                // known, hence the column 0 in the report.
                for (const DescribedChildren &c : std::as_const(m_d.children)) {
                    if (c.parent == top.first && c.children.contains(child))
                        line = c.line;
                }
                report(m_setsPath, Finding::Error, line, 0, QStringLiteral("the hierarchy has the cycle %1").arg(cycle.join(QStringLiteral(" -> "))));
            } else if (state.value(child) == 0) {
                state.insert(child, 1);
                path.append(child);
                stack.push_back({child, 0});
            }
        }
    }
}

// Filters may be described after the sets that name them.
void Linter::reportUnknownFilters()
{
    for (const DescribedInputSet &set : std::as_const(m_d.inputSets)) {
        for (const int filter : set.filters) {
            // Asks m_filterLines, which holds the id of each InputFilter that had a usable one.
            // The finding points at the start of the input set.
            if (!m_filterLines.contains(filter))
                report(m_setsPath, Finding::Error, m_inputSetLines.value(set.id), 0,
                       QStringLiteral("input set %1 names filter %2, which no InputFilter describes").arg(set.id).arg(filter));
        }
    }
}

// File by file, top to bottom: stray elements are only known to be stray when their parent ends.
void Linter::sortFindings()
{
    const QStringList order{m_groupsPath, m_profilesPath, m_setsPath};
    std::stable_sort(m_d.findings.begin(), m_d.findings.end(), [&order](const Finding &a, const Finding &b) {
        const int fa = int(order.indexOf(a.file));
        const int fb = int(order.indexOf(b.file));
        if (fa != fb)
            return fa < fb;
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
}

} // namespace

// An empty setsPath means there is no sets file to check. A file that cannot be read does not end
// the run: it becomes a finding and the rest is still checked, though with no groups read each
// group id in the other files is reported as unknown.
Description lintDescriptions(const QString &groupsPath, const QString &profilesPath, const QString &setsPath)
{
    return Linter(groupsPath, profilesPath, setsPath).run();
}

} // namespace KvTool
