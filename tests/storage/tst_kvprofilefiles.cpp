// User profile file and recent file: format, round trips, atomic saves, unreadable files.
#include "storagefixture.h"

#include "kvprofile.h"
#include "kvprofileextdata.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"
#include "profilefixture.h"
#include "kvxmlfile_p.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace StorageFixture;

namespace {

// Filled during static initialisation, before main runs. The order of this list matters: the
// format test compares it with the element names of a saved profile one by one.
const QStringList BodyElements = ProfileFixture::bodyElements();

// The built-in groups, with user profiles added by id.
struct Catalogue : StorageFixture::BuiltInGroups
{
    // Gives the item its id and name before it is handed to the model, so the model first meets it
    // complete. The id is taken as given, without a check against those in use; callers pick
    // distinct ones. The returned pointer lets a test change further fields before saving.
    KvProfileItem *addUser(int id, const QString &name)
    {
        auto *p = new KvProfileItem(&model);
        p->setProfileID(id);
        p->setNativeName(name);
        p->setModel(&model);
        model.addUserProfile(p);
        return p;
    }
};

using Entries = QList<QPair<int, int>>;

// Builds the XML by hand instead of through the saver, because tests also need entries the saver
// would leave out, such as group 0 or -1. There is no declaration and no indentation, so the
// loaders are also tried on a layout their own writer does not produce.
QByteArray recentFile(const QList<QPair<int, int>> &entries)
{
    QByteArray xml = "<RecentUsedProfileSet>";
    for (const auto &e : entries)
        xml += "<Profile><GroupID value=\"" + QByteArray::number(e.first) + "\"/><ProfileID value=\""
               + QByteArray::number(e.second) + "\"/></Profile>";
    return xml + "</RecentUsedProfileSet>";
}

// Flattens the group into (group id, profile id) pairs in index order, which is newest first:
// after addRecentProfile(8, 120) and then (3, 57), the pair (3, 57) comes first. Both ids come
// back through reference parameters, so they are reset for each entry.
QList<QPair<int, int>> entries(const KvProfileRecentGroup *group)
{
    QList<QPair<int, int>> result;
    for (int i = 0; i < group->entryCount(); ++i) {
        int g = 0;
        int p = 0;
        group->recentEntry(i, g, p);
        result.append(qMakePair(g, p));
    }
    return result;
}

// The characters XML 1.0 cannot carry, as (row name, text).
QList<QPair<QString, QString>> forbiddenCharacters()
{
    QList<QPair<QString, QString>> result;
    // Walks the 32 control codes 0x00 to 0x1F and skips tab, line feed and carriage return, which
    // XML 1.0 allows. That leaves 29 rows, and the five below make 34. U+0000 is included, as a
    // string of length one and not an empty string.
    for (char16_t c = 0; c < 0x20; ++c) {
        if (c != 0x9 && c != 0xA && c != 0xD)
            result.append({QStringLiteral("U+%1").arg(int(c), 4, 16, QLatin1Char('0')), QString(QChar(c))});
    }
    result.append({QStringLiteral("U+FFFE"), QString(QChar(0xFFFE))});
    result.append({QStringLiteral("U+FFFF"), QString(QChar(0xFFFF))});
    // A QString stores UTF-16 code units and accepts half a pair, but half a pair is no character
    // and has no valid UTF-8 form. High and low halves get rows of their own because a filter may
    // look ahead for one and behind for the other.
    result.append({QStringLiteral("lone high surrogate"), QString(QChar(0xD83D))});
    result.append({QStringLiteral("lone low surrogate"), QString(QChar(0xDE00))});
    // Both halves are present but in the wrong order, so a check that only counts surrogates would
    // let them through. The test puts "b" between two copies, so no valid pair forms by accident
    // where they meet.
    result.append({QStringLiteral("reversed pair"), QString(QChar(0xDE00)) + QChar(0xD83D)});
    return result;
}

// The files as earlier versions wrote them, through QDom: the declaration in front of the
// root, UTF-8, indentation 4. The library's writer has to keep these bytes.
bool saveAsDom(QDomDocument &document, const QString &path)
{
    // The root must already be in the document, since the declaration is placed relative to
    // documentElement(). The document itself is changed, so a second call on the same one would
    // add a second declaration.
    document.insertBefore(document.createProcessingInstruction(QStringLiteral("xml"),
                                                               QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")),
                          document.documentElement());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 replaced setCodec with setEncoding, so the two branches keep this building with either
    // major version. Both choose UTF-8, to agree with the encoding named in the declaration.
    stream.setEncoding(QStringConverter::Utf8);
#else
    stream.setCodec("UTF-8");
#endif
    document.save(stream, 4);
    // The stream buffers its text. Flushing first lets the status below cover the writing of the
    // last part too, not just what had already left the buffer.
    stream.flush();
    return stream.status() == QTextStream::Ok;
}

// Appends one element of the form <tag value="n"/>, the shape in which the files store numbers.
// The cast selects the qlonglong overload of setAttribute; negative values keep their sign, so -2
// becomes value="-2".
void appendInt(QDomDocument &document, QDomElement &parent, const QString &tag, int value)
{
    QDomElement element = document.createElement(tag);
    element.setAttribute(QStringLiteral("value"), static_cast<qlonglong>(value));
    parent.appendChild(element);
}

// Lists the copies kept beside the given file by their name pattern. The result holds bare file
// names without a directory, so a caller that wants to read one has to pass it through path()
// again.
QStringList asideFiles(const QString &path)
{
    const QFileInfo info(path);
    return QDir(info.absolutePath()).entryList({info.fileName() + QStringLiteral(".unreadable-*")}, QDir::Files);
}

} // namespace

// Each test slot with a partner ending in _data runs once per row of that partner. The slots share
// one temporary directory, so tests use file names of their own; two tests sharing a name could
// find each other's files, which matters most where copies kept aside are counted.
class TestProfileFiles : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and deletes its contents when destroyed, so the tests need
    // no clean-up of their own.
    QTemporaryDir m_dir;
    // Icon directory handed to the loaders. It stays empty until initTestCase has run.
    QString m_icons;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    // QtTest runs this once before the other slots, and a failure here stops them from running.
    // The two icons differ in size on purpose: the round trip test expects 16 pixels from icon()
    // and 48 from iconLarge(), which would expose a mix-up of the two.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_icons = path(QStringLiteral("icons"));
        QVERIFY(QDir().mkpath(m_icons));
        QVERIFY(writeIcon(m_icons + QStringLiteral("/p.png"), 16, 16));
        QVERIFY(writeIcon(m_icons + QStringLiteral("/pl.png"), 48, 48));
    }

    void savedUserFileHasDeclarationRootAndIndentation()
    {
        Catalogue c;
        c.addUser(10000, QStringLiteral("My Phone"));
        const QString file = path(QStringLiteral("format-user.xml"));
        QVERIFY(c.model.saveUserProfiles(file));
        // The checks below use value(), which yields an empty string for an index past the end. A
        // file that is too short therefore fails a comparison instead of stopping the program.
        const QStringList lines = QString::fromUtf8(readFile(file)).split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QCOMPARE(lines.value(1), QStringLiteral("<UserProfileSet>"));
        QCOMPARE(lines.value(2), QStringLiteral("    <Profile>"));
        QCOMPARE(lines.value(3), QStringLiteral("        <Id value=\"10000\"/>"));
        QCOMPARE(lines.value(4), QStringLiteral("        <ProfileName value=\"My Phone\"/>"));
        QDomDocument document;
        QVERIFY(document.setContent(readFile(file)));
        const QDomElement profile = document.documentElement().firstChildElement(QStringLiteral("Profile"));
        QStringList names;
        // Pins the shape of a field: exactly one attribute, named value, and no child nodes, so
        // text is never stored as element content. The names are gathered along the way to check
        // their order afterwards.
        for (QDomElement e = profile.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            names.append(e.tagName());
            QCOMPARE(e.attributes().count(), 1);
            QVERIFY(e.hasAttribute(QStringLiteral("value")));
            QVERIFY(!e.hasChildNodes());
        }
        // Id comes first, then the body elements in the fixture's order. A new, dropped or moved
        // element makes the lists differ.
        QCOMPARE(names, QStringList{QStringLiteral("Id")} + BodyElements);
    }

    // "no records" and "empty record" differ: the first gives a root without children, the second
    // a root holding one <Profile/>. Id is written only when a row has texts, which is what leaves
    // that record empty.
    void streamedWriterWritesTheBytesOfTheDomWriter_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("records");
        QTest::newRow("no records") << QStringList() << 0;
        QTest::newRow("empty record") << QStringList() << 1;
        QTest::newRow("plain") << QStringList{QStringLiteral("Plain"), QStringLiteral("")} << 2;
        QTest::newRow("markup") << QStringList{QStringLiteral("<a href=\"x\">&amp;</a>"), QStringLiteral("'single' \"double\"")} << 1;
        // The sequence ]]> has a special place in XML, so the row holds it alone, inside text and
        // after an extra bracket, together with near misses such as "]>" and "]] >". Both writers
        // have to treat each of them alike.
        QTest::newRow("cdata ends") << QStringList{QStringLiteral("]]>"), QStringLiteral("a]]>b]]]>c"), QStringLiteral("]>"),
                                                   QStringLiteral(">]]"), QStringLiteral("]] >")}
                                    << 1;
        QTest::newRow("white space") << QStringList{QStringLiteral("a\tb\nc\rd\r\ne"), QStringLiteral("  lead and trail  ")} << 1;
        QTest::newRow("beyond ASCII") << QStringList{QStringLiteral("Größe"), QString(QChar(0xD83D)) + QChar(0xDE00), QString(QChar(0xFFFD))} << 2;
        // Holds a control character, a noncharacter and a lone low surrogate between two letters.
        // The DOM side passes its text through KvXmlFile::appendText, so this row shows that the
        // streamed side handles such characters in the same way.
        QTest::newRow("forbidden") << QStringList{QStringLiteral("a") + QChar(1) + QChar(0xFFFE) + QChar(0xDC00) + QStringLiteral("b")} << 1;
    }
    void streamedWriterWritesTheBytesOfTheDomWriter()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, records);
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("UserProfileSet"));
        document.appendChild(root);
        for (int r = 0; r < records; ++r) {
            QDomElement record = document.createElement(QStringLiteral("Profile"));
            if (!texts.isEmpty()) {
                // Gives -1 for the first record and -2 for the second, so the number output of
                // both writers is compared with a sign as well. The streamed side below has to use
                // the same formula.
                appendInt(document, record, QStringLiteral("Id"), -r - 1);
                // Text goes through the library's own helper, not through a plain setAttribute.
                // What this test compares independently is thus the serialisation by QDom:
                // escaping, indentation, self-closing tags and line ends.
                for (int i = 0; i < texts.size(); ++i)
                    KvXmlFile::appendText(document, record, QStringLiteral("T%1").arg(i), texts.at(i));
            }
            root.appendChild(record);
        }
        const QString dom = path(QStringLiteral("writer-dom.xml"));
        QVERIFY(saveAsDom(document, dom));

        const QString streamed = path(QStringLiteral("writer-streamed.xml"));
        // saveStreamed gets the root's name and a callback that emits the records. The callback
        // must make the same calls as the DOM loop above: beginRecord, Id, the texts in order,
        // endRecord. It captures locals by reference, which holds because the file is complete
        // when the call returns.
        QVERIFY(KvXmlFile::saveStreamed(streamed, QStringLiteral("UserProfileSet"), [&](KvXmlFile::Writer &writer) {
            for (int r = 0; r < records; ++r) {
                writer.beginRecord(QStringLiteral("Profile"));
                if (!texts.isEmpty()) {
                    writer.value(QStringLiteral("Id"), -r - 1);
                    for (int i = 0; i < texts.size(); ++i)
                        writer.value(QStringLiteral("T%1").arg(i), texts.at(i));
                }
                writer.endRecord();
            }
        }));
        // Compares the raw bytes, not the parsed content, so a different line end, quote style or
        // indentation fails even where both files would load the same.
        QCOMPARE(readFile(streamed), readFile(dom));
    }

    void savedUserFileIsTheDomDocumentByteForByte()
    {
        // The user file as earlier versions wrote it through QDom, for the profile with every field filled.
        Catalogue c;
        KvProfileItem *p = c.addUser(10000, QStringLiteral("x"));
        // Overwrites the name "x" given above. extra_param has to be assigned after this call,
        // otherwise the fixture's own value would replace the text with markup and line ends.
        ProfileFixture::fillEveryField(*p);
        p->extra_param = QStringLiteral("a]]>b\t\"c\"\r\n<&>");
        c.addUser(10001, QStringLiteral("Second"));
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("UserProfileSet"));
        document.appendChild(root);
        // Builds the expected document from the group's own items, in group order. Id is added
        // here because writeProfileElement leaves it to its caller and fills in just the body; Id
        // must come first to match the saved file.
        for (int i = 0; i < c.user->directItemCount(); ++i) {
            QDomElement element = document.createElement(QStringLiteral("Profile"));
            appendInt(document, element, QStringLiteral("Id"), c.user->directItem(i)->profileID());
            QVERIFY(KvProfile().writeProfileElement(c.user->directItem(i), element, document));
            root.appendChild(element);
        }
        const QString dom = path(QStringLiteral("dom-user.xml"));
        QVERIFY(saveAsDom(document, dom));
        const QString saved = path(QStringLiteral("saved-user.xml"));
        QVERIFY(c.model.saveUserProfiles(saved));
        QCOMPARE(readFile(saved), readFile(dom));
    }

    void recentFileAndZoomStoreAreTheDomDocumentsByteForByte()
    {
        // As earlier versions wrote them through QDom; the one writer of every file keeps them.
        Catalogue c;
        // Recorded in the opposite order to the expected file: the last one added, (3, 57), is the
        // most recent and is written first.
        c.recent->addRecentProfile(8, 120);
        c.recent->addRecentProfile(3, 57);
        // The ids are added out of order, while the expected document lists 10000 before 10001. A
        // zoom of 0 is a stored choice and appears as an item. The entry for -4 has no item in the
        // expected document.
        c.model.addprofileextdata(10001, 5);
        c.model.addprofileextdata(10000, 0);
        c.model.addprofileextdata(-4, 1);
        QDomDocument recent;
        QDomElement recentRoot = recent.createElement(QStringLiteral("RecentUsedProfileSet"));
        recent.appendChild(recentRoot);
        for (const auto &entry : {qMakePair(3, 57), qMakePair(8, 120)}) {
            QDomElement element = recent.createElement(QStringLiteral("Profile"));
            appendInt(recent, element, QStringLiteral("GroupID"), entry.first);
            appendInt(recent, element, QStringLiteral("ProfileID"), entry.second);
            recentRoot.appendChild(element);
        }
        QDomDocument zoom;
        QDomElement zoomRoot = zoom.createElement(QStringLiteral("UsedProfileZoom"));
        zoom.appendChild(zoomRoot);
        // The two items the zoom file must hold after the three additions above: ascending by
        // profile id, without the one for -4.
        for (const auto &entry : {qMakePair(10000, 0), qMakePair(10001, 5)}) {
            QDomElement item = zoom.createElement(QStringLiteral("Item"));
            appendInt(zoom, item, QStringLiteral("ProfileID"), entry.first);
            appendInt(zoom, item, QStringLiteral("Zoom"), entry.second);
            zoomRoot.appendChild(item);
        }
        const QString recentDom = path(QStringLiteral("dom-recent.xml"));
        const QString zoomDom = path(QStringLiteral("dom-zoom.xml"));
        QVERIFY(saveAsDom(recent, recentDom));
        QVERIFY(saveAsDom(zoom, zoomDom));
        const QString zoomDir = path(QStringLiteral("bytes-zoom"));
        QVERIFY(QDir().mkpath(zoomDir));
        QVERIFY(c.model.saveRecentUsedProfiles(path(QStringLiteral("saved-recent.xml"))));
        QVERIFY(c.model.saveprofileextdata(zoomDir));
        QCOMPARE(readFile(path(QStringLiteral("saved-recent.xml"))), readFile(recentDom));
        QCOMPARE(readFile(zoomDir + QStringLiteral("/profileext.data")), readFile(zoomDom));
        // Saves once more straight from the store, without going through the model. The result is
        // expected to be 3, with three entries recorded above, while the file still has to equal
        // the document with two items.
        QCOMPARE(c.model.getProfileExtData()->saveToFile(path(QStringLiteral("unmerged-zoom.data"))), 3);
        QCOMPARE(readFile(path(QStringLiteral("unmerged-zoom.data"))), readFile(zoomDom));
    }

    // An empty group still yields a complete file, with the declaration, a self-closed root and a
    // final line feed. Such a file can be parsed, so it counts as a readable file without profiles
    // and not as a damaged one.
    void emptyGroupsSaveEmptyRoots()
    {
        Catalogue c;
        const QString user = path(QStringLiteral("empty-user.xml"));
        const QString recent = path(QStringLiteral("empty-recent.xml"));
        QVERIFY(c.model.saveUserProfiles(user));
        QVERIFY(c.model.saveRecentUsedProfiles(recent));
        QCOMPARE(readFile(user), QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UserProfileSet/>\n"));
        QCOMPARE(readFile(recent), QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RecentUsedProfileSet/>\n"));
    }

    void userProfileRoundTripRestoresEveryField()
    {
        const QString file = path(QStringLiteral("roundtrip-user.xml"));
        {
            // The inner block destroys this catalogue before the file is loaded, so whatever the
            // second one holds can come only from the file.
            Catalogue c;
            // The larger id is added first on purpose. Further down the next free id has to be
            // 10008, which shows that the highest id counts and not the last one read, 10002.
            KvProfileItem *p = c.addUser(10007, QStringLiteral("Replaced by the fixture"));
            ProfileFixture::fillEveryField(*p);
            c.addUser(10002, QStringLiteral("Second"));
            QVERIFY(KvProfile().saveUserProfileFile(c.user, file));
        }
        Catalogue c;
        QVERIFY(KvProfile().loadUserProfileFile(c.user, file, m_icons));
        QCOMPARE(c.user->directItemCount(), 2);
        QCOMPARE(c.user->directItemSequence(1), 1);
        // Loading puts the profiles into the model's cache as well as into the group, so lookups
        // by id can find them.
        QCOMPARE(c.model.cachedItemCount(), 2);
        KvProfileItem *p = c.user->directItem(0);
        // Filled by the same fixture function as the saved profile, so an empty list of
        // differences means the fields survived. The id is checked separately because the fixture
        // item is not given one.
        KvProfileItem expected;
        ProfileFixture::fillEveryField(expected);
        QCOMPARE(p->profileID(), 10007);
        QCOMPARE(ProfileFixture::differingFields(*p, expected), QStringList());
        QCOMPARE(p->model(), &c.model);
        QCOMPARE(p->parent(), &c.model);
        // The call names the base class because KvProfileItem has a data member icon, the file
        // name, which hides the method icon(). A plain p->icon() would not compile.
        QCOMPARE(p->KvProfileModelItem::icon().size(), QSize(16, 16));
        QCOMPARE(p->iconLarge().size(), QSize(48, 48));
        QCOMPARE(c.user->directItem(1)->nativeName(), QStringLiteral("Second"));
        // The next id is above every loaded one.
        QCOMPARE(c.user->newProfileID(), 10008);
    }

    // A depth of -3 must reach the file as "-3". The bytes are searched directly, so the check
    // does not depend on the loader reading the number back correctly.
    void negativeValuesAreWrittenWithSign()
    {
        Catalogue c;
        KvProfileItem *p = c.addUser(10000, QStringLiteral("Odd"));
        p->a3d_depth = -3;
        const QString file = path(QStringLiteral("negative-user.xml"));
        QVERIFY(c.model.saveUserProfiles(file));
        QVERIFY(readFile(file).contains("<A3DDepth value=\"-3\"/>"));
    }

    // The counter moves to one above the highest loaded id. For 10000 and 10005 that is 10006, and
    // the gap between them is not reused. For 10003 and then 10001 it is 10004, so order does not
    // matter. Ids 5 and 9999 lie below the start of the user range and leave the counter at 10000.
    void loadedIdsRaiseTheNextUserId_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("next");
        QTest::newRow("N and N+5") << QList<int>{10000, 10005} << 10006;
        QTest::newRow("3 and 1 above") << QList<int>{10003, 10001} << 10004;
        QTest::newRow("ids below the counter") << QList<int>{5, 9999} << 10000;
        QTest::newRow("no profiles") << QList<int>{} << 10000;
    }
    void loadedIdsRaiseTheNextUserId()
    {
        QFETCH(QList<int>, ids);
        QFETCH(int, next);
        // The profiles carry nothing but an id, which also shows that the body elements are
        // optional for the loader.
        QByteArray xml = "<UserProfileSet>";
        for (int id : ids)
            xml += "<Profile><Id value=\"" + QByteArray::number(id) + "\"/></Profile>";
        xml += "</UserProfileSet>";
        const QString file = path(QStringLiteral("ids-user.xml"));
        QVERIFY(writeFile(file, xml));
        Catalogue c;
        QVERIFY(KvProfile().loadUserProfileFile(c.user, file, m_icons));
        QCOMPARE(c.user->itemCount(), ids.size());
        QCOMPARE(c.user->newProfileID(), next);
    }

    // Covers ids that are absent, repeated, not numeric or 0. In none of these cases may a profile
    // be dropped, so five profiles in the file have to give five items.
    void profilesWithoutUsableIdAndDuplicatesGetFreshUserIds()
    {
        const QString file = path(QStringLiteral("noid-user.xml"));
        // The root has an unknown name and B sits one level deeper than the others, so profiles
        // must be found by their element name at varying depth. C repeats the id of B, and its
        // Width is no number.
        QVERIFY(writeFile(file, QByteArrayLiteral("<Anything><Profile><ProfileName value=\"A\"/></Profile>"
                                                  "<Deeper><Profile><Id value=\"10001\"/><ProfileName value=\"B\"/></Profile></Deeper>"
                                                  "<Profile><Id value=\"10001\"/><ProfileName value=\"C\"/><Width value=\"wide\"/></Profile>"
                                                  "<Profile><Id value=\"ten\"/><ProfileName value=\"D\"/></Profile>"
                                                  "<Profile><Id value=\"0\"/><ProfileName value=\"E\"/></Profile></Anything>")));
        Catalogue c;
        QVERIFY(KvProfile().loadUserProfileFile(c.user, file, m_icons));
        QCOMPARE(c.user->itemCount(), 5);
        QCOMPARE(c.user->directItem(1)->nativeName(), QStringLiteral("B"));
        // B keeps 10001 as its first holder. A stands before B in the file and still gets 10002,
        // so the ids present in the file must be taken into account before fresh ones are handed
        // out; otherwise A could be given an id that a later profile holds.
        QCOMPARE(c.user->directItem(1)->profileID(), 10001);
        // Without an id, with one that is no number or 0 (which keeps no zoom choice), or
        // repeating one: each gets the next free user id, in file order.
        QCOMPARE(c.user->directItem(0)->profileID(), 10002);
        QCOMPARE(c.user->directItem(2)->profileID(), 10003);
        QCOMPARE(c.user->directItem(3)->profileID(), 10004);
        QCOMPARE(c.user->directItem(4)->profileID(), 10005);
        QCOMPARE(c.user->directItem(2)->nativeName(), QStringLiteral("C"));
        // "wide" cannot be read as a number and gives 0, without making the load fail.
        QCOMPARE(c.user->directItem(2)->width, 0);
        // An element that does not occur leaves its text field null, which QString distinguishes
        // from an empty string.
        QVERIFY(c.user->directItem(0)->format_ext.isNull());
    }

    // The zoom choice is stored in a separate file under the profile's id. If a profile without an
    // id were numbered differently at each start, its choice would be lost or would pass to
    // another profile.
    void profileWithoutIdKeepsItsZoomChoiceAcrossRestarts()
    {
        const QString file = path(QStringLiteral("noid-zoom-user.xml"));
        const QString zoomDir = path(QStringLiteral("noid-zoom"));
        QVERIFY(QDir().mkpath(zoomDir));
        QVERIFY(writeFile(file, QByteArrayLiteral("<UserProfileSet><Profile><ProfileName value=\"Hand made\"/></Profile></UserProfileSet>")));
        int id = 0;
        {
            Catalogue c;
            QVERIFY(c.model.loadprofileextdata(zoomDir));
            QVERIFY(KvProfile().loadUserProfileFile(c.user, file, m_icons));
            id = c.user->directItem(0)->profileID();
            QVERIFY(id >= KvProfileUserGroup::FirstUserProfileID);
            c.model.addprofileextdata(id, 5);
            // Writes the fresh id into the user file. From here on the profile carries it itself,
            // so the zoom entry saved next keeps pointing to the same profile.
            QVERIFY(c.model.saveUserProfiles(file));
            QVERIFY(c.model.saveprofileextdata(zoomDir));
        }
        // Two rounds are needed because each one ends with a save: the second round checks what
        // the first one wrote, so an id or zoom lost on saving again would show there.
        for (int start = 0; start < 2; ++start) {
            Catalogue c;
            QVERIFY(c.model.loadprofileextdata(zoomDir));
            QVERIFY(KvProfile().loadUserProfileFile(c.user, file, m_icons));
            QCOMPARE(c.user->directItem(0)->profileID(), id);
            QCOMPARE(c.model.getprofileextdata(id), 5);
            QVERIFY(c.model.saveUserProfiles(file));
            QVERIFY(c.model.saveprofileextdata(zoomDir));
        }
    }

    // The parent step and the absolute path both lead to the same picture just outside the icon
    // directory. The last row names the directory itself, which is no picture file.
    void userFileIconsLoadOnlyFromInsideTheIconDirectory_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("inside") << QStringLiteral("p.png") << true;
        QTest::newRow("parent step") << QStringLiteral("../outside.png") << false;
        QTest::newRow("absolute") << path(QStringLiteral("outside.png")) << false;
        QTest::newRow("directory") << QStringLiteral(".") << false;
    }
    void userFileIconsLoadOnlyFromInsideTheIconDirectory()
    {
        QFETCH(QString, name);
        QFETCH(bool, loaded);
        // The picture outside really exists and can be read. Without it the two refusal rows would
        // pass simply because there was nothing to load.
        QVERIFY(writeIcon(path(QStringLiteral("outside.png")), 16, 16));
        const QString file = path(QStringLiteral("icons-user.xml"));
        QVERIFY(writeFile(file, "<UserProfileSet><Profile><Id value=\"10000\"/><ProfileIcon value=\"" + name.toUtf8()
                                    + "\"/></Profile></UserProfileSet>"));
        Catalogue c;
        QVERIFY(KvProfile().loadUserProfileFile(c.user, file, m_icons));
        // The name is kept as it stands in the file even when the picture is refused. Only the
        // loaded icon depends on the row.
        QCOMPARE(c.user->directItem(0)->icon, name);
        QCOMPARE(!c.user->directItem(0)->KvProfileModelItem::icon().isNull(), loaded);
    }

    void forbiddenCharactersAreLeftOutAndTheFileLoadsBack_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("forbidden");
        const auto characters = forbiddenCharacters();
        // Walks the library's own field table, so a text field added there gets its rows without a
        // change here. Fields of other kinds are skipped. Each text field is combined with the 34
        // entries of forbiddenCharacters().
        for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field) {
            if (field->kind != KvProfileField::Text)
                continue;
            for (const auto &c : characters)
                QTest::addRow("%s %s", field->element, qPrintable(c.first)) << QString(field->elementName()) << c.second;
        }
    }
    void forbiddenCharactersAreLeftOutAndTheFileLoadsBack()
    {
        QFETCH(QString, element);
        QFETCH(QString, forbidden);
        // The QLatin1String only views the temporary byte array, which lives until the end of this
        // statement. Keeping the view in a variable of its own would leave it dangling.
        const KvProfileField *field = KvProfileField::byElement(QLatin1String(element.toLatin1()));
        QVERIFY(field);
        const QString file = path(QStringLiteral("forbidden-user.xml"));
        // The rows share one file name, so the result of the previous row is removed first and
        // cannot be mistaken for this row's output.
        QFile::remove(file);
        {
            Catalogue c;
            KvProfileItem *odd = c.addUser(10000, QStringLiteral("Odd"));
            ProfileFixture::fillEveryField(*odd);
            // Set after the fixture has filled the item, or it would be overwritten. The forbidden
            // text appears in the middle and at the end, and both places must vanish without
            // taking their neighbours along: "a", X, "b", X comes back as "ab".
            field->setText(*odd, QStringLiteral("a") + forbidden + QStringLiteral("b") + forbidden);
            // A second profile without odd characters follows in the file. It shows that the
            // cleaning of the first one does not harm what is written after it.
            KvProfileItem *plain = c.addUser(10001, QStringLiteral("Plain"));
            ProfileFixture::fillEveryField(*plain);
            plain->setNativeName(QStringLiteral("Plain"));
            QVERIFY(c.model.saveUserProfiles(file));
        }
        // Checks that the file is well-formed before loading it. One forbidden character left in
        // it would make the parser reject the whole file, and with it both profiles.
        QCOMPARE(KvProfile::probeXmlFile(file), KvProfile::Loaded);
        Catalogue c;
        QVERIFY(KvProfile().loadUserProfileFile(c.user, file, m_icons));
        QCOMPARE(c.user->itemCount(), 2);
        KvProfileItem expected;
        ProfileFixture::fillEveryField(expected);
        field->setText(expected, QStringLiteral("ab"));
        QCOMPARE(ProfileFixture::differingFields(*c.user->directItem(0), expected), QStringList());
        expected.setNativeName(QStringLiteral("Plain"));
        // Filling again brings back the fixture's text in the field that was set to "ab" above,
        // because the second profile was saved with that field untouched. Its name has to be set
        // once more afterwards, since the fixture fills that too.
        ProfileFixture::fillEveryField(expected);
        expected.setNativeName(QStringLiteral("Plain"));
        QCOMPARE(ProfileFixture::differingFields(*c.user->directItem(1), expected), QStringList());
    }

    // XML parsers turn a raw tab, line feed or carriage return inside an attribute into a space,
    // so these come back unchanged only if they are written as character references. The rows
    // check each alone and CR LF together.
    void charactersXmlCarriesRoundTripExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("tab") << QStringLiteral("a\tb");
        QTest::newRow("line feed") << QStringLiteral("a\nb");
        QTest::newRow("carriage return") << QStringLiteral("a\rb");
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb");
        QTest::newRow("leading and trailing spaces") << QStringLiteral("  a  b  ");
        QTest::newRow("surrogate pair") << (QStringLiteral("a") + QChar(0xD83D) + QChar(0xDE00) + QStringLiteral("b"));
        // The pair DBFF DFFD stands for U+10FFFD, close to the very end of Unicode. It guards
        // against a filter that stops at some lower plane or computes the upper bound wrongly.
        QTest::newRow("last plane") << (QString(QChar(0xDBFF)) + QChar(0xDFFD));
        // U+FFFD is the last character XML allows before the two forbidden ones, and U+E000 the
        // first after the surrogates. U+FDD0 is a Unicode noncharacter that XML 1.0 nevertheless
        // permits, so it must not be filtered.
        QTest::newRow("U+FFFD and private use") << (QString(QChar(0xFFFD)) + QChar(0xE000) + QChar(0xFDD0));
        QTest::newRow("markup") << QStringLiteral("<a href=\"x\">&amp;</a> ]]> '");
    }
    void charactersXmlCarriesRoundTripExactly()
    {
        QFETCH(QString, text);
        const QString file = path(QStringLiteral("allowed-user.xml"));
        {
            Catalogue c;
            KvProfileItem *p = c.addUser(10000, text);
            p->extra_param = text;
            QVERIFY(c.model.saveUserProfiles(file));
        }
        Catalogue c;
        QVERIFY(KvProfile().loadUserProfileFile(c.user, file, m_icons));
        QCOMPARE(c.user->directItem(0)->nativeName(), text);
        QCOMPARE(c.user->directItem(0)->extra_param, text);
    }

    // A file that parses but has another root is not damaged, yet saving over it would destroy
    // someone else's data. The last column is the number of items the loader still gets out of it:
    // the recent file at the user path gives one profile, because its Profile element is read like
    // a user profile without an Id.
    void fileOfAnotherKindIsReadButKeptAsideBeforeTheFirstSave_data()
    {
        QTest::addColumn<bool>("recent");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("profiles");
        const QByteArray recentContent = recentFile({{3, 57}});
        const QByteArray userContent = "<UserProfileSet><Profile><Id value=\"10000\"/><ProfileName value=\"Mine\"/></Profile></UserProfileSet>";
        QTest::newRow("recent file at the user path") << false << recentContent << 1;
        QTest::newRow("another program's file at the user path") << false << QByteArray("<html><p>hello</p></html>") << 0;
        // Its profile names no group, so it gives no recent entry.
        QTest::newRow("user file at the recent path") << true << userContent << 0;
        QTest::newRow("another program's file at the recent path") << true << QByteArray("<svg><g/></svg>") << 0;
    }
    void fileOfAnotherKindIsReadButKeptAsideBeforeTheFirstSave()
    {
        QFETCH(bool, recent);
        QFETCH(QByteArray, content);
        QFETCH(int, profiles);
        // The row's name becomes part of the file name, so each row has a target of its own and
        // the count of copies is not raised by the row before.
        const QString file = path(QStringLiteral("kind-%1.xml").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
        QVERIFY(writeFile(file, content));
        Catalogue c;
        // As ever, the readers do not look at the root's name.
        QVERIFY(recent ? KvProfile().loadRecentUsedFile(c.recent, file) : KvProfile().loadUserProfileFile(c.user, file, m_icons));
        QCOMPARE(recent ? c.recent->entryCount() : c.user->itemCount(), profiles);

        QString aside;
        // The last argument receives the path of the copy made before the target was replaced. It
        // is a full path and can be read directly, unlike the names from asideFiles().
        QVERIFY(recent ? KvProfile().saveRecentUsedFile(c.recent, file, &aside)
                       : KvProfile().saveUserProfileFile(c.user, file, &aside));
        QVERIFY(!aside.isEmpty());
        QCOMPARE(readFile(aside), content);
        QCOMPARE(asideFiles(file).size(), 1);
        // Now the file is of its own kind: saving again keeps nothing more aside.
        QVERIFY(recent ? c.model.saveRecentUsedProfiles(file) : c.model.saveUserProfiles(file));
        QCOMPARE(asideFiles(file).size(), 1);
    }

    // Deep nesting can exhaust the stack of code that handles a tree recursively, so such a file
    // has to be refused before it is read into one.
    void deeplyNestedFileIsRefusedUnreadAndKeptAside_data()
    {
        QTest::addColumn<bool>("recent");
        QTest::newRow("user profile file") << false;
        QTest::newRow("recent file") << true;
    }
    void deeplyNestedFileIsRefusedUnreadAndKeptAside()
    {
        QFETCH(bool, recent);
        // The innermost profile carries Id, GroupID and ProfileID, so one content serves both
        // loaders: had either of them descended that far, it would have found an entry to load.
        const int levels = 100000;
        const QByteArray content = "<UserProfileSet>" + QByteArray("<x>").repeated(levels)
                                   + "<Profile><Id value=\"10000\"/><GroupID value=\"3\"/><ProfileID value=\"10000\"/></Profile>"
                                   + QByteArray("</x>").repeated(levels) + "</UserProfileSet>";
        const QString file = path(recent ? QStringLiteral("deep-recent.xml") : QStringLiteral("deep-user.xml"));
        QVERIFY(writeFile(file, content));
        QCOMPARE(KvProfile::probeXmlFile(file), KvProfile::TooDeep);
        Catalogue c;
        // This entry exists before the failed loads and must still be there afterwards. A refused
        // file may not clear the group.
        c.recent->addRecentProfile(4, 4);
        QVERIFY(!KvProfile().loadUserProfileFile(c.user, file, m_icons));
        QVERIFY(!KvProfile().loadRecentUsedFile(c.recent, file));
        QCOMPARE(c.user->itemCount(), 0);
        QCOMPARE(c.model.cachedItemCount(), 0);
        // The extra parentheses are needed because the preprocessor splits macro arguments at
        // commas, and those inside the braces and angle brackets would otherwise count as
        // separators.
        QCOMPARE(entries(c.recent), (QList<QPair<int, int>>{{4, 4}}));

        QString aside;
        QVERIFY(recent ? KvProfile().saveRecentUsedFile(c.recent, file, &aside)
                       : KvProfile().saveUserProfileFile(c.user, file, &aside));
        QVERIFY(!aside.isEmpty());
        QCOMPARE(readFile(aside), content);
    }

    // The counterpart to the refusal above: 200 extra levels must still load, while 100000 must
    // not. The depth limit therefore has to lie between these two, and lowering it below this
    // test's depth would lose profiles.
    void profilesNestedWithinBoundsAreStillFound()
    {
        const QByteArray content = "<UserProfileSet>" + QByteArray("<x>").repeated(200)
                                   + "<Profile><Id value=\"10000\"/><ProfileName value=\"Deep\"/></Profile>"
                                   + QByteArray("</x>").repeated(200) + "</UserProfileSet>";
        const QString file = path(QStringLiteral("nested-user.xml"));
        QVERIFY(writeFile(file, content));
        Catalogue c;
        QVERIFY(KvProfile().loadUserProfileFile(c.user, file, m_icons));
        QCOMPARE(c.user->itemCount(), 1);
        QCOMPARE(c.user->directItem(0)->nativeName(), QStringLiteral("Deep"));
    }

    void takenIdsGetFreshUserIdsThatTheNextSaveStores()
    {
        // Given a shipped profile 57 and a user file that repeats ids, reuses 57 and holds ids no index can carry,
        const QList<int> fileIds{10003, 57, 10003, 70000, -4, 10001};
        QByteArray xml = "<UserProfileSet>";
        for (int i = 0; i < fileIds.size(); ++i)
            xml += "<Profile><Id value=\"" + QByteArray::number(fileIds.at(i)) + "\"/><ProfileName value=\"P" + QByteArray::number(i)
                   + "\"/></Profile>";
        xml += "</UserProfileSet>";
        const QString file = path(QStringLiteral("taken-user.xml"));
        QVERIFY(writeFile(file, xml));
        // 10003 is the highest id that can be kept, so fresh ids start at 10004. In file order, 57
        // becomes 10004 as the shipped profile holds it, the second 10003 becomes 10005, 70000
        // becomes 10006 and -4 becomes 10007. The last profile keeps 10001. The 70000 does not
        // push the counter up.
        const QList<int> expected{10003, 10004, 10005, 10006, 10007, 10001};

        // The shipped profile must be in the model's cache before the user file is loaded, because
        // only then can the loader see that 57 is taken. The lambda serves both loads, so the
        // second start has the same conflict at hand.
        auto load = [this, &file](Catalogue &c) {
            auto *shipped = new KvProfileItem(&c.model);
            shipped->setProfileID(57);
            shipped->setNativeName(QStringLiteral("Shipped"));
            shipped->setModel(&c.model);
            c.model.appendCachedItem(shipped);
            return KvProfile().loadUserProfileFile(c.user, file, m_icons);
        };
        // Returns ids and names as one pair, so a single comparison shows both that the numbering
        // is right and that each number went to the right profile.
        auto idsAndNames = [](const Catalogue &c) {
            QList<int> ids;
            QStringList names;
            for (int i = 0; i < c.user->directItemCount(); ++i) {
                ids.append(c.user->directItem(i)->profileID());
                names.append(c.user->directItem(i)->nativeName());
            }
            return qMakePair(ids, names);
        };
        const QStringList names{QStringLiteral("P0"), QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3"),
                                QStringLiteral("P4"), QStringLiteral("P5")};
        {
            Catalogue c;
            QVERIFY(load(c));
            // then nothing is dropped, the first holder keeps its id, the others get fresh ones in file order,
            QCOMPARE(idsAndNames(c), qMakePair(expected, names));
            // Looking up 57 must still find the shipped profile and not the user profile that
            // claimed its id. The next line checks that a fresh id can be looked up right away.
            QCOMPARE(c.model.profileByID(57)->nativeName(), QStringLiteral("Shipped"));
            QCOMPARE(c.model.profileByID(10005)->nativeName(), QStringLiteral("P2"));
            // One above 10007, the last fresh id handed out during the load.
            QCOMPARE(c.user->nextProfileID(), 10008);
            QVERIFY(c.model.saveUserProfiles(file));
        }
        // and the next load finds them as saved.
        Catalogue c;
        QVERIFY(load(c));
        QCOMPARE(idsAndNames(c), qMakePair(expected, names));
    }

    // The value is not read as "nonzero is true": 2 gives false just like text. An element without
    // the attribute and an absent element both leave the switch off.
    void switchLRReadsTrueOnlyForOne_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<bool>("expected");
        QTest::newRow("1") << QByteArray("<A3DSwitchLR value=\"1\"/>") << true;
        QTest::newRow("2") << QByteArray("<A3DSwitchLR value=\"2\"/>") << false;
        QTest::newRow("text") << QByteArray("<A3DSwitchLR value=\"yes\"/>") << false;
        QTest::newRow("no attribute") << QByteArray("<A3DSwitchLR/>") << false;
        QTest::newRow("missing") << QByteArray() << false;
    }
    void switchLRReadsTrueOnlyForOne()
    {
        QFETCH(QByteArray, element);
        QFETCH(bool, expected);
        const QString file = path(QStringLiteral("switch-user.xml"));
        QVERIFY(writeFile(file, "<UserProfileSet><Profile>" + element + "</Profile></UserProfileSet>"));
        Catalogue c;
        QVERIFY(KvProfile().loadUserProfileFile(c.user, file, m_icons));
        QCOMPARE(c.user->directItem(0)->a3d_switch_LR, expected);
    }

    void recentFileKeepsFirstFiveDistinctProfiles_data()
    {
        QTest::addColumn<Entries>("file");
        QTest::addColumn<Entries>("loaded");
        using L = QList<QPair<int, int>>;
        // The group holds five entries, and the first five of the file win because they are the
        // most recent; the last two are dropped.
        QTest::newRow("seven distinct") << L{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}}
                                        << L{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}};
        // Entries are told apart by profile id alone. (9, 57) is dropped although its group
        // differs from that of (3, 57), and the first one stays.
        QTest::newRow("same profile twice") << L{{3, 57}, {8, 120}, {9, 57}} << L{{3, 57}, {8, 120}};
        // The model has no profile 999, yet the entry survives loading and saving. Loading the
        // recent file does not depend on which profiles are known.
        QTest::newRow("unknown profile kept") << L{{4, 999}} << L{{4, 999}};
    }
    void recentFileKeepsFirstFiveDistinctProfiles()
    {
        // QFETCH is a macro and would split the full type at its comma, so the column uses the
        // alias Entries.
        QFETCH(Entries, file);
        QFETCH(Entries, loaded);
        const QString recent = path(QStringLiteral("five-recent.xml"));
        QVERIFY(writeFile(recent, recentFile(file)));
        Catalogue c;
        QVERIFY(KvProfile().loadRecentUsedFile(c.recent, recent));
        // The order of the file is kept. Recording each entry as the newest while reading would
        // turn the list round.
        QCOMPARE(entries(c.recent), loaded);
        // And back: the same pairs in the same order.
        const QString again = path(QStringLiteral("five-recent-saved.xml"));
        QVERIFY(c.model.saveRecentUsedProfiles(again));
        Catalogue d;
        QVERIFY(KvProfile().loadRecentUsedFile(d.recent, again));
        QCOMPARE(entries(d.recent), loaded);
    }

    // The file holds an entry without a GroupID, one with group 0 and one with group 7. Only the
    // last is usable. The file is then saved over and parsed directly, so that the loader's own
    // filter cannot hide an entry that was written wrongly.
    void recentEntriesWithoutGroupAreNotSaved()
    {
        const QString recent = path(QStringLiteral("nogroup-recent.xml"));
        QVERIFY(writeFile(recent, QByteArrayLiteral("<RecentUsedProfileSet><Profile><ProfileID value=\"4\"/></Profile>"
                                                    "<Profile><GroupID value=\"0\"/><ProfileID value=\"5\"/></Profile>"
                                                    "<Profile><GroupID value=\"7\"/><ProfileID value=\"6\"/></Profile></RecentUsedProfileSet>")));
        Catalogue c;
        QVERIFY(KvProfile().loadRecentUsedFile(c.recent, recent));
        QCOMPARE(entries(c.recent), (QList<QPair<int, int>>{{7, 6}}));
        // Entries without a group that the model records are not saved either.
        c.recent->addRecentProfile(0, 4);
        QVERIFY(KvProfile().saveRecentUsedFile(c.recent, recent));
        QDomDocument document;
        QVERIFY(document.setContent(readFile(recent)));
        const QDomNodeList profiles = document.elementsByTagName(QStringLiteral("Profile"));
        QCOMPARE(profiles.count(), 1);
        const QDomElement only = profiles.at(0).toElement();
        // GroupID has to come before ProfileID, and the count of two child nodes below rules out
        // further elements.
        QCOMPARE(only.firstChildElement().tagName(), QStringLiteral("GroupID"));
        QCOMPARE(only.firstChildElement().attribute(QStringLiteral("value")), QStringLiteral("7"));
        QCOMPARE(only.lastChildElement().tagName(), QStringLiteral("ProfileID"));
        QCOMPARE(only.childNodes().count(), 2);
    }

    void recentEntriesWithoutGroupAreLeftOutOnLoad_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Entries>("loaded");
        // Found by fuzzing: an entry of no ids loaded, and the saved file held none.
        QTest::newRow("profile element without children") << QByteArray("<Ret><Profile></Profile></Ret>")
                                                           << Entries{};
        // Both entries name profile 4. The one without a group must be left out before duplicates
        // are looked for, or it would take the place of (7, 4) and the list would end up empty.
        QTest::newRow("group-less entry before a saved one of the same profile")
            << recentFile({{0, 4}, {7, 4}}) << Entries{{7, 4}};
        // The five entries without a group must not use up the five places, or (7, 6) would be cut
        // off. A group of -1 counts as no group, just like 0.
        QTest::newRow("five group-less entries before a saved one")
            << recentFile({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {-1, 5}, {7, 6}}) << Entries{{7, 6}};
    }
    void recentEntriesWithoutGroupAreLeftOutOnLoad()
    {
        QFETCH(QByteArray, file);
        QFETCH(Entries, loaded);
        const QString recent = path(QStringLiteral("groupless-recent.xml"));
        QVERIFY(writeFile(recent, file));
        Catalogue c;
        QVERIFY(KvProfile().loadRecentUsedFile(c.recent, recent));
        QCOMPARE(entries(c.recent), loaded);
        // What was loaded is what the next start loads.
        const QString saved = path(QStringLiteral("groupless-recent-saved.xml"));
        QVERIFY(KvProfile().saveRecentUsedFile(c.recent, saved));
        Catalogue d;
        QVERIFY(KvProfile().loadRecentUsedFile(d.recent, saved));
        QCOMPARE(entries(d.recent), loaded);
    }

    // The second column decides whether the file is created at all, which separates an absent file
    // from an existing one of zero bytes. Loading fails for both, but the probe tells them apart:
    // Missing for the first, Unreadable for the second.
    void missingOrMalformedFilesLoadNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("create");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("malformed") << QByteArray("<UserProfileSet><Profile>") << true;
        QTest::newRow("empty") << QByteArray() << true;
    }
    void missingOrMalformedFilesLoadNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, create);
        const QString file = path(QStringLiteral("bad-%1.xml").arg(QString::fromLatin1(QTest::currentDataTag())));
        if (create)
            QVERIFY(writeFile(file, content));
        Catalogue c;
        // The entry made here has to outlive both failed loads, so a loader may not empty its
        // group before it knows that the file can be read.
        c.recent->addRecentProfile(4, 4);
        QVERIFY(!KvProfile().loadUserProfileFile(c.user, file, m_icons));
        QVERIFY(!KvProfile().loadRecentUsedFile(c.recent, file));
        QCOMPARE(c.user->itemCount(), 0);
        QCOMPARE(c.model.cachedItemCount(), 0);
        QCOMPARE(entries(c.recent), (QList<QPair<int, int>>{{4, 4}}));
        QCOMPARE(KvProfile::probeXmlFile(file), create ? KvProfile::Unreadable : KvProfile::Missing);
    }

    // Two targets that cannot be written whatever the user's permissions are: a path below a
    // regular file, and a path occupied by a directory.
    void saveToUnwritablePlaceFailsAndLosesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("parent is a regular file") << QStringLiteral("under-file");
        QTest::newRow("target is a directory") << QStringLiteral("directory");
    }
    void saveToUnwritablePlaceFailsAndLosesNothing()
    {
        QFETCH(QString, kind);
        QString target;
        if (kind == QLatin1String("under-file")) {
            const QString blocker = path(QStringLiteral("blocker"));
            QVERIFY(writeFile(blocker, QByteArrayLiteral("keep me")));
            target = blocker + QStringLiteral("/profiles.xml");
        } else {
            target = path(QStringLiteral("a-directory"));
            // The directory gets a subdirectory, so it is not empty and its content can show
            // afterwards that the failed save did not remove or replace it.
            QVERIFY(QDir().mkpath(target + QStringLiteral("/inside")));
        }
        Catalogue c;
        c.addUser(10000, QStringLiteral("Mine"));
        c.recent->addRecentProfile(3, 10000);
        QVERIFY(!c.model.saveUserProfiles(target));
        QVERIFY(!c.model.saveRecentUsedProfiles(target));
        QVERIFY(!KvProfile().saveUserProfileFile(c.user, target));
        if (kind == QLatin1String("under-file"))
            QCOMPARE(readFile(path(QStringLiteral("blocker"))), QByteArrayLiteral("keep me"));
        else
            QVERIFY(QFileInfo(target + QStringLiteral("/inside")).isDir());
        // No temporary files were left next to the target.
        const QStringList leftovers = QDir(QFileInfo(target).absolutePath()).entryList({QFileInfo(target).fileName() + QStringLiteral("*")},
                                                                                      QDir::Files | QDir::Hidden);
        // The list was limited to files, so the target directory itself does not appear in it. In
        // that row, a name found here is a leftover of the failed save.
        QVERIFY2(leftovers.isEmpty() || kind == QLatin1String("under-file"), qPrintable(leftovers.join(QLatin1Char(' '))));
    }

    void saveReplacesAGoodFileCompletely()
    {
        const QString file = path(QStringLiteral("replace-user.xml"));
        {
            Catalogue c;
            c.addUser(10000, QStringLiteral("First"));
            c.addUser(10001, QStringLiteral("Second"));
            QVERIFY(c.model.saveUserProfiles(file));
        }
        // This catalogue never loads the file it saves over. The earlier content is readable and
        // of the right kind, so it is replaced without a copy and the aside string stays null.
        // Nothing of the two old profiles may remain.
        Catalogue c;
        c.addUser(10005, QStringLiteral("Only"));
        QString aside;
        QVERIFY(KvProfile().saveUserProfileFile(c.user, file, &aside));
        QVERIFY(aside.isNull());
        QVERIFY(asideFiles(file).isEmpty());
        Catalogue d;
        QVERIFY(KvProfile().loadUserProfileFile(d.user, file, m_icons));
        QCOMPARE(d.user->itemCount(), 1);
        QCOMPARE(d.user->directItem(0)->nativeName(), QStringLiteral("Only"));
    }

    void unreadableFileIsKeptAsideBeforeTheFirstSave_data()
    {
        QTest::addColumn<bool>("recent");
        QTest::newRow("user profile file") << false;
        QTest::newRow("recent file") << true;
    }
    void unreadableFileIsKeptAsideBeforeTheFirstSave()
    {
        QFETCH(bool, recent);
        const QString file = path(recent ? QStringLiteral("broken-recent.xml") : QStringLiteral("broken-user.xml"));
        // The Profile and the root are never closed, as in a file that was cut off while being
        // written. It cannot be parsed although the profile's name is still legible, which is why
        // the bytes are worth keeping.
        const QByteArray original = "<UserProfileSet><Profile><Id value=\"10000\"/><ProfileName value=\"Precious\"/>";
        QVERIFY(writeFile(file, original));
        Catalogue c;
        // Both loaders are tried in both rows; the row only decides which saver runs afterwards.
        // The items added below make sure the save has new content to put in place of the damaged
        // file.
        QVERIFY(!KvProfile().loadUserProfileFile(c.user, file, m_icons));
        QVERIFY(!KvProfile().loadRecentUsedFile(c.recent, file));
        c.addUser(10000, QStringLiteral("New"));
        c.recent->addRecentProfile(3, 10000);

        QString aside;
        QVERIFY(recent ? KvProfile().saveRecentUsedFile(c.recent, file, &aside)
                       : KvProfile().saveUserProfileFile(c.user, file, &aside));
        QVERIFY(!aside.isEmpty());
        QVERIFY(QFileInfo(aside).fileName().startsWith(QFileInfo(file).fileName() + QStringLiteral(".unreadable-")));
        // The copy must hold the old bytes unchanged, while the file itself has become readable
        // again.
        QCOMPARE(readFile(aside), original);
        QCOMPARE(KvProfile::probeXmlFile(file), KvProfile::Loaded);

        // Now readable: the next save keeps nothing aside.
        QString again;
        // Saves twice more, first through the model and then directly. Neither may add a copy, so
        // the count stays at one and a damaged file does not lead to a growing pile.
        QVERIFY(recent ? c.model.saveRecentUsedProfiles(file) : c.model.saveUserProfiles(file));
        QVERIFY(recent ? KvProfile().saveRecentUsedFile(c.recent, file, &again)
                       : KvProfile().saveUserProfileFile(c.user, file, &again));
        QVERIFY(again.isNull());
        QCOMPARE(asideFiles(file).size(), 1);
    }

    // The model's save has no parameter that reports a copy, so the directory is searched instead.
    // A file that already matches the name pattern is put there first: it has to survive, which
    // makes two matches in all.
    void unreadableFileKeptAsideThroughTheModelToo()
    {
        const QString file = path(QStringLiteral("model-broken-user.xml"));
        QVERIFY(writeFile(file, QByteArrayLiteral("not xml at all")));
        QVERIFY(writeFile(file + QStringLiteral(".unreadable-taken"), QByteArrayLiteral("unrelated")));
        Catalogue c;
        QVERIFY(c.model.saveUserProfiles(file));
        const QStringList kept = asideFiles(file);
        QCOMPARE(kept.size(), 2);
        bool found = false;
        // The end of the copy's name is not predicted here, so the copy is recognised by its
        // content.
        for (const QString &name : kept)
            found = found || readFile(path(name)) == QByteArrayLiteral("not xml at all");
        QVERIFY(found);
    }

    // The probe calls a file of zero bytes Unreadable, but there is nothing in it to preserve.
    // Saving therefore succeeds without a copy, and the aside string stays null.
    void emptyExistingFileIsReplacedWithoutCopy()
    {
        const QString file = path(QStringLiteral("zero-user.xml"));
        QVERIFY(writeFile(file, QByteArray()));
        Catalogue c;
        QString aside;
        QVERIFY(KvProfile().saveUserProfileFile(c.user, file, &aside));
        QVERIFY(aside.isNull());
        QVERIFY(asideFiles(file).isEmpty());
    }

    // The group calls must report failure instead of using the null pointer. They share one path,
    // so the check that it does not exist shows that the refused saves did not create a file
    // first.
    void nullGroupsAreRefused()
    {
        QVERIFY(!KvProfile().saveUserProfileFile(nullptr, path(QStringLiteral("null.xml"))));
        QVERIFY(!KvProfile().saveRecentUsedFile(nullptr, path(QStringLiteral("null.xml"))));
        QVERIFY(!KvProfile().loadUserProfileFile(nullptr, path(QStringLiteral("null.xml")), m_icons));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("null.xml"))));
        KvProfileItem p;
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("Profile"));
        // The item comes first when writing and last when reading, so null stands in a different
        // position in the two calls.
        QVERIFY(!KvProfile().writeProfileElement(nullptr, element, document));
        QVERIFY(!KvProfile().readProfileElement(element, m_icons, nullptr));
        // An element without children is valid input: the call succeeds and the fields stay as
        // they were, here with a null name. This is the same rule that lets profiles with few
        // elements load from a file.
        QVERIFY(KvProfile().readProfileElement(element, m_icons, &p));
        QVERIFY(p.nativeName().isNull());
    }
};

// Supplies main() with an application object and runs the slots. The class is declared in a source
// file and not in a header, so the generated meta-object code has to be included below it.
QTEST_MAIN(TestProfileFiles)
#include "tst_kvprofilefiles.moc"
