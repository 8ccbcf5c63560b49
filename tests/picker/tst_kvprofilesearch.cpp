// The popup's search as a user meets it: texts typed into the field, the rows
// listed in either search mode, the line over close matches, what a screen
// reader is told, and the matched parts drawn in the rows.
#include "kvprofileallgroup.h"
#include "kvprofilebox.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"
#include "kvprofileview.h"

#include "hxautoscrolllistview.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractProxyModel>
#include <QTest>

#include <memory>

using KvProfileTypes::SearchMode;

namespace {

// One row of test data, in UTF-16 literals so that accents and Hebrew do not depend on the source
// file's encoding.
struct Named {
    const char16_t *name;
    const char16_t *description;
    const char16_t *codec;
};

// "All Profiles" lists them in this order.
const Named Profiles[] = {
    {u"MP4 H.264 1080p", u"Phones and the web", u"mpeg4"},
    {u"HEVC1080 MKV", u"Smaller files", u"libx265"},
    {u"H.264+AAC (HQ)", u"High quality", u"mpeg4"},
    {u"c++ test [HQ]", u"Developers", u"mpeg4"},
    {u"Cafe\u0301 Preset", u"Stored decomposed", u"mpeg4"},
    {u"MP3 Audio", u"Music", u""},
    {u"AVI Xvid", u"Plays where mp4 does not", u"libxvid"},
    {u"\u05e2\u05d1\u05e8\u05d9\u05ea MP4", u"Hebrew", u"mpeg4"},
};

class SearchCatalogue
{
public:
    // Builds a small catalogue: the three special groups, then "Video" with ID 10 holding every
    // entry of Profiles.
    SearchCatalogue()
        : m_model(new KvProfileModel)
    {
        KvProfileModel *m = m_model.get();
        auto *all = addGroup<KvProfileAllGroup>(1, QStringLiteral("All Profiles"), 0);
        addGroup<KvProfileRecentGroup>(2, QStringLiteral("Recent Used"), 1);
        addGroup<KvProfileUserGroup>(3, QStringLiteral("User Defined"), 2);
        auto *video = addGroup<KvProfileGroup>(10, QStringLiteral("Video"), 3);
        Q_UNUSED(all);
        int id = 101;
        for (const Named &named : Profiles) {
            // The model is the parent of each profile. Its ID and texts are filled in before the
            // model and the group get to see it.
            auto *profile = new KvProfileItem(m);
            profile->setModel(m);
            profile->setProfileID(id);
            profile->setNativeName(QString::fromUtf16(named.name));
            profile->setNativeDescription(QString::fromUtf16(named.description));
            profile->video_codec_name = QString::fromUtf16(named.codec);
            m->appendCachedItem(profile);
            // id - 101 is the entry's position in Profiles, so the rows run from 0 to 7 in the
            // table's order.
            video->appendItem(profile, id - 101);
            ++id;
        }
        // Comes last, when "Video" has all its profiles, so that the lists of descendants are
        // built from the full catalogue.
        for (int row = 0; row < m->rootGroup()->groupCount(); ++row)
            m->rootGroup()->groupByIndex(row)->buildDescendantItemList();
    }
    KvProfileModel *model() const { return m_model.get(); }
    // The first row of "Video", which is "MP4 H.264 1080p". The tests open the popup on it.
    QModelIndex first() const { return m_model->index(0, 0, m_model->groupModelIndex(m_model->groupByID(10))); }

private:
    // The same steps for each group type: make it, register it with the model, then hang it under
    // the root at the given place.
    template<typename Group>
    Group *addGroup(int id, const QString &name, int sequence)
    {
        auto *group = new Group(id, name, m_model.get());
        group->setModel(m_model.get());
        m_model->appendCachedGroup(group);
        m_model->rootGroup()->appendGroup(group, sequence);
        return group;
    }
    std::unique_ptr<KvProfileModel> m_model;
};

QString nameOf(int i)
{
    return QString::fromUtf16(Profiles[i].name);
}

// Active and inactive colours are the same, so the painted rows do not depend on whether the test
// window got activated; init() only waits for it to be exposed.
QPalette makePalette(QRgb base, QRgb text, QRgb highlight, QRgb highlightedText)
{
    QPalette palette(QColor::fromRgb(text), QColor::fromRgb(base));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, QColor::fromRgb(base));
        palette.setColor(group, QPalette::Base, QColor::fromRgb(base));
        palette.setColor(group, QPalette::Text, QColor::fromRgb(text));
        palette.setColor(group, QPalette::WindowText, QColor::fromRgb(text));
        palette.setColor(group, QPalette::Highlight, QColor::fromRgb(highlight));
        palette.setColor(group, QPalette::HighlightedText, QColor::fromRgb(highlightedText));
    }
    return palette;
}

} // namespace

class tst_KvProfileSearch : public QObject
{
    Q_OBJECT

private:
    // Declared before the view, and so destroyed after it: the view works on this catalogue's
    // model.
    std::unique_ptr<SearchCatalogue> m_catalogue;
    std::unique_ptr<KvProfileView> m_view;

    HxAutoScrollListView *lstItem() const { return m_view->findChild<HxAutoScrollListView *>(QStringLiteral("lstItem")); }
    QLineEdit *editSearch() const { return m_view->findChild<QLineEdit *>(QStringLiteral("editSearch")); }
    QLabel *closeLine() const { return m_view->findChild<QLabel *>(QStringLiteral("labelCloseMatches")); }
    // Reads the names from the model the list itself shows, so they come filtered and in the order
    // on the screen.
    QStringList shownNames() const
    {
        QStringList names;
        const QAbstractItemModel *model = lstItem()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data().toString();
        return names;
    }
    // Puts the whole text in at once rather than key by key, then lets queued events run, so that
    // a search started through the event loop is done before the caller looks at the rows.
    void type(const QString &text)
    {
        editSearch()->setFocus(Qt::OtherFocusReason);
        editSearch()->setText(text);
        QCoreApplication::processEvents();
    }

private slots:
    void init();
    void cleanup();

    void typedTextsListTheRowsOfEachMode_data();
    void typedTextsListTheRowsOfEachMode();
    void punctuationTypedAroundWordsFindsExactRows_data();
    void punctuationTypedAroundWordsFindsExactRows();
    void closeMatchesStandUnderTheirOwnLine();
    void emptyStateAndCountFollowTheMode();
    void rowsTellScreenReadersWhatMatched();
    void recentProfilesComeFirstAmongEqualsOnRequest();
    void otherFieldsMatchWhenTheHostAsks();
    void switchingModeSearchesAgain();
    void profilesAddedAndRemovedWhileSearchingAreFollowed();
    void theBoxPassesItsSearchSettingsToThePopup();
    void matchedPartsAreDrawnInTheHighlight_data();
    void matchedPartsAreDrawnInTheHighlight();
};

// Every test and every data row starts with a new catalogue and view, so no search text, mode or
// recent profile is carried over. No mode is set here; the tests that do not choose one run in the
// view's default.
void tst_KvProfileSearch::init()
{
    m_catalogue.reset(new SearchCatalogue);
    m_view.reset(new KvProfileView);
    m_view->setModel(m_catalogue->model());
    m_view->prepareForPopup(m_catalogue->first());
    m_view->resize(560, 420);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void tst_KvProfileSearch::cleanup()
{
    // The view goes first, while the model it shows still exists.
    m_view.reset();
    m_catalogue.reset();
}

// The same kind of text is tried in both modes: a pattern has to occur in the name as typed, while
// words may come in any order and the results are ranked.
void tst_KvProfileSearch::typedTextsListTheRowsOfEachMode_data()
{
    QTest::addColumn<SearchMode>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");

    const SearchMode pattern = SearchMode::Pattern;
    const SearchMode words = SearchMode::Words;
    QTest::newRow("pattern: side by side only") << pattern << QStringLiteral("1080 mp4") << QStringList();
    // Entry 6 has "mp4" in its description only and is not expected, since names alone are
    // searched here.
    QTest::newRow("pattern: catalogue order") << pattern << QStringLiteral("mp4")
                                              << QStringList{nameOf(0), nameOf(7)};
    QTest::newRow("pattern: parentheses literal") << pattern << QStringLiteral("(HQ)") << QStringList{nameOf(2)};
    QTest::newRow("pattern: unbalanced bracket") << pattern << QStringLiteral("[HQ") << QStringList();
    // The typed text has one character for the accented letter, the stored name an e followed by a
    // combining accent. A pattern does not bring the two together; the search by words below does.
    QTest::newRow("pattern: composed misses decomposed") << pattern << QStringLiteral("Caf\u00e9") << QStringList();
    QTest::newRow("words: any order") << words << QStringLiteral("1080 mp4") << QStringList{nameOf(0)};
    // Entries 0 and 5 begin with the text and keep the catalogue's order; entry 7 has it in its
    // second word.
    QTest::newRow("words: ranked") << words << QStringLiteral("mp") << QStringList{nameOf(0), nameOf(5), nameOf(7)};
    QTest::newRow("words: bracket literal") << words << QStringLiteral("[HQ") << QStringList{nameOf(3)};
    QTest::newRow("words: plus literal") << words << QStringLiteral("c++") << QStringList{nameOf(3)};
    QTest::newRow("words: composed finds decomposed") << words << QStringLiteral("Caf\u00e9") << QStringList{nameOf(4)};
    QTest::newRow("words: accent folded") << words << QStringLiteral("cafe") << QStringList{nameOf(4)};
    QTest::newRow("words: letters and digits") << words << QStringLiteral("hevc 1080") << QStringList{nameOf(1)};
    // Entry 2 begins with "H.264" and goes before entry 0, where it follows "MP4". This is the
    // ranking turning the catalogue's order round.
    QTest::newRow("words: separators passed") << words << QStringLiteral("h264")
                                              << QStringList{nameOf(2), nameOf(0)};
    // No name has "mp5", so names one character away are listed: "MP4" in entries 0 and 7 and
    // "MP3" in entry 5.
    QTest::newRow("words: typo") << words << QStringLiteral("mp5")
                                 << QStringList{nameOf(0), nameOf(5), nameOf(7)};
    QTest::newRow("words: right to left") << words << QStringLiteral("\u05e2\u05d1\u05e8\u05d9\u05ea")
                                          << QStringList{nameOf(7)};
}

void tst_KvProfileSearch::typedTextsListTheRowsOfEachMode()
{
    QFETCH(SearchMode, mode);
    QFETCH(QString, text);
    QFETCH(QStringList, names);

    // The mode is set before the text here; changing it under a text already typed has a test of
    // its own.
    m_view->setSearchMode(mode);
    type(text);
    QCOMPARE(shownNames(), names);
}

// said is the end of the description a screen reader gets. It shows how the text was taken apart:
// the comma and quotes are dropped, "h-264" stays one word, "1080-mp4" becomes two and "(hq)"
// keeps its parentheses.
void tst_KvProfileSearch::punctuationTypedAroundWordsFindsExactRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("said");

    QTest::newRow("comma after a word") << QStringLiteral("mp4, 1080") << QStringList{nameOf(0)}
                                        << QStringLiteral("matches mp4 and 1080");
    QTest::newRow("quotes") << QStringLiteral("\"hevc1080\"") << QStringList{nameOf(1)}
                            << QStringLiteral("matches hevc1080");
    QTest::newRow("separator typed between letter and digits") << QStringLiteral("h-264 (hq)")
                                                               << QStringList{nameOf(2)}
                                                               << QStringLiteral("matches h-264 and (hq)");
    QTest::newRow("hyphen before a letter parting words") << QStringLiteral("1080-mp4") << QStringList{nameOf(0)}
                                                          << QStringLiteral("matches 1080 and mp4");
}

void tst_KvProfileSearch::punctuationTypedAroundWordsFindsExactRows()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QFETCH(QString, said);

    m_view->setSearchMode(SearchMode::Words);
    type(text);
    QCOMPARE(shownNames(), names);
    // A hidden line means the rows are exact matches. Without this check a row found merely as a
    // close match would pass too.
    QVERIFY(!closeLine()->isVisible());
    QCOMPARE(lstItem()->accessibleDescription(), QStringLiteral("Profiles found: %1").arg(names.size()));
    const QString description = lstItem()->model()->index(0, 0).data(Qt::AccessibleDescriptionRole).toString();
    // Only the end is compared, because the profile's own description comes before it.
    QVERIFY2(description.endsWith(said), qPrintable(description));
}

void tst_KvProfileSearch::closeMatchesStandUnderTheirOwnLine()
{
    m_view->setSearchMode(SearchMode::Words);
    type(QStringLiteral("mp5"));
    QVERIFY(closeLine());
    QVERIFY(closeLine()->isVisible());
    QVERIFY(!closeLine()->text().isEmpty());
    // The line stands above the rows, not among them.
    QCoreApplication::processEvents();
    // geometry() is relative to a widget's parent, so this comparison holds only while the line
    // and the viewport are both children of the list.
    QVERIFY(closeLine()->geometry().bottom() < lstItem()->viewport()->geometry().top());
    QVERIFY(closeLine()->geometry().height() > 0);
    QVERIFY(lstItem()->accessibleDescription().contains(QLatin1String("close matches: 3")));

    // Exact matches never come with close ones.
    type(QStringLiteral("mp4"));
    // The line has to go when the text changes from "mp5" to "mp4", and "MP3 Audio" has to leave
    // the rows with it.
    QVERIFY(!closeLine()->isVisible());
    QCOMPARE(shownNames(), (QStringList{nameOf(0), nameOf(7)}));
}

void tst_KvProfileSearch::emptyStateAndCountFollowTheMode()
{
    auto *empty = m_view->findChild<QLabel *>(QStringLiteral("labelEmpty"));
    QVERIFY(empty);
    // Typed in the default pattern mode. The words occur in entry 0 in the other order only, so
    // the list is empty and the message speaks of names containing the text.
    type(QStringLiteral("1080 mp4"));
    QCOMPARE(empty->text(), QStringLiteral("No profile name contains \"1080 mp4\""));

    m_view->setSearchMode(SearchMode::Words);
    // "mp4" alone would find rows, but every word has to match and "zzz" does not.
    type(QStringLiteral("zzz mp4"));
    QVERIFY(empty->isVisible());
    QCOMPARE(empty->text(), QStringLiteral("No profile matches every word of \"zzz mp4\""));
    // Following an empty result, this makes sure the count is brought up to date when rows return.
    type(QStringLiteral("1080 mp4"));
    QCOMPARE(lstItem()->accessibleDescription(), QStringLiteral("Profiles found: 1"));
}

void tst_KvProfileSearch::rowsTellScreenReadersWhatMatched()
{
    m_view->setSearchMode(SearchMode::Words);
    type(QStringLiteral("1080 mp4"));
    const QString said = lstItem()->model()->index(0, 0).data(Qt::AccessibleDescriptionRole).toString();
    // The words are told in the order typed, not in the order they have in the name "MP4 H.264
    // 1080p".
    QVERIFY2(said.endsWith(QLatin1String("matches 1080 and mp4")), qPrintable(said));
    QVERIFY2(said.startsWith(QLatin1String("Phones and the web")), qPrintable(said));

    type(QStringLiteral("mp5"));
    // A close match is told with the word as typed, so the listener learns that "mp5" itself was
    // not found.
    const QString close = lstItem()->model()->index(0, 0).data(Qt::AccessibleDescriptionRole).toString();
    QVERIFY2(close.endsWith(QLatin1String("close match for mp5")), qPrintable(close));
}

void tst_KvProfileSearch::recentProfilesComeFirstAmongEqualsOnRequest()
{
    KvProfileModel *model = m_catalogue->model();
    const QModelIndex video = model->groupModelIndex(model->groupByID(10));
    // Row 1 of "Video" is "HEVC1080 MKV". Being recent must change nothing until the view is asked
    // to use it, which the first comparison shows.
    model->addRecentUsedProfile(model->index(1, 0, video));
    m_view->setSearchMode(SearchMode::Words);
    // Both names have "1080" at the start of a word: equals, in the catalogue's order.
    type(QStringLiteral("1080"));
    QCOMPARE(shownNames(), (QStringList{nameOf(0), nameOf(1)}));
    m_view->setSearchRecentFirst(true);
    // The rows are put in the new order at once, without the text being typed again.
    QCOMPARE(shownNames(), (QStringList{nameOf(1), nameOf(0)}));
    // A better rank still goes first.
    model->addRecentUsedProfile(model->index(7, 0, video));
    type(QStringLiteral("mp4"));
    QCOMPARE(shownNames(), (QStringList{nameOf(0), nameOf(7)}));
    m_view->setSearchRecentFirst(false);
    type(QStringLiteral("1080"));
    QCOMPARE(shownNames(), (QStringList{nameOf(0), nameOf(1)}));
}

void tst_KvProfileSearch::otherFieldsMatchWhenTheHostAsks()
{
    m_view->setSearchMode(SearchMode::Words);
    type(QStringLiteral("xvid"));
    QCOMPARE(shownNames(), QStringList{nameOf(6)});
    // "web" occurs only in the description of entry 0, so it finds nothing until descriptions are
    // searched.
    type(QStringLiteral("web"));
    QCOMPARE(shownNames(), QStringList());
    m_view->setSearchFields(KvProfileTypes::SearchField::Description | KvProfileTypes::SearchField::Codecs);
    // Nothing was typed in between: changing the fields has to search again by itself.
    QCOMPARE(shownNames(), QStringList{nameOf(0)});
    // A name match ranks before a match in the description.
    type(QStringLiteral("mp4"));
    // Entry 6 comes last, found through its description "Plays where mp4 does not".
    QCOMPARE(shownNames(), (QStringList{nameOf(0), nameOf(7), nameOf(6)}));
    // Found through the codec "libx265" of entry 1; neither its name nor its description has this
    // text.
    type(QStringLiteral("x265"));
    QCOMPARE(shownNames(), QStringList{nameOf(1)});
}

void tst_KvProfileSearch::switchingModeSearchesAgain()
{
    // No mode has been set yet, so this is the default pattern search. The same text then has to
    // give one row by words and none again by pattern, without being retyped.
    type(QStringLiteral("1080 mp4"));
    QCOMPARE(shownNames(), QStringList());
    m_view->setSearchMode(SearchMode::Words);
    QCOMPARE(shownNames(), QStringList{nameOf(0)});
    m_view->setSearchMode(SearchMode::Pattern);
    QCOMPARE(shownNames(), QStringList());
    editSearch()->clear();
    QCoreApplication::processEvents();
    // An empty field lists the whole catalogue again.
    QCOMPARE(shownNames().size(), int(std::size(Profiles)));
}

void tst_KvProfileSearch::profilesAddedAndRemovedWhileSearchingAreFollowed()
{
    KvProfileModel *model = m_catalogue->model();
    m_view->setSearchMode(SearchMode::Words);
    type(QStringLiteral("mp4"));
    QCOMPARE(shownNames(), (QStringList{nameOf(0), nameOf(7)}));
    // Starts as a copy of profile 101 and gets its own name and ID. The ID comes from the user
    // group, so it does not clash with those of the table.
    auto *profile = new KvProfileItem(model->profileByID(101), model);
    profile->setModel(model);
    profile->setNativeName(QStringLiteral("MP4 of my own"));
    profile->setProfileID(model->groupUserDefined()->newProfileID());
    QVERIFY(model->addUserProfile(profile).isValid());
    QCoreApplication::processEvents();
    // The new name begins with "MP4" like entry 0, so it goes behind that equal but before entry
    // 7, which has the word later.
    QCOMPARE(shownNames(), (QStringList{nameOf(0), QStringLiteral("MP4 of my own"), nameOf(7)}));
    // Every row shown leads to its own profile in the catalogue.
    const QAbstractItemModel *list = lstItem()->model();
    for (int row = 0; row < list->rowCount(); ++row) {
        const QModelIndex index = list->index(row, 0);
        // The list shows a proxy, so its index is mapped back before the catalogue's internal id
        // can be read. The low 16 bits of that id hold the profile's ID: 0x65 there would be
        // profile 101.
        const QModelIndex source = qobject_cast<const QAbstractProxyModel *>(list)->mapToSource(index);
        const KvProfileItem *shown = model->profileByID(int(quint32(source.internalId()) & 0xffff));
        QVERIFY(shown);
        QCOMPARE(shown->name(), index.data().toString());
    }
    // profile is not used after this call. The rows have to return to what they were before it was
    // added.
    QVERIFY(model->removeUserProfile(profile));
    QCoreApplication::processEvents();
    QCOMPARE(shownNames(), (QStringList{nameOf(0), nameOf(7)}));
    type(QStringLiteral("mp4 1080"));
    QCOMPARE(shownNames(), QStringList{nameOf(0)});
}

void tst_KvProfileSearch::theBoxPassesItsSearchSettingsToThePopup()
{
    KvProfileBox box;
    // The default is checked before anything is set, so that the later comparisons prove a change.
    QCOMPARE(box.searchMode(), SearchMode::Pattern);
    box.setSearchMode(SearchMode::Words);
    box.setSearchFields(KvProfileTypes::SearchField::Format);
    box.setSearchRecentFirst(true);
    QCOMPARE(box.property("searchMode").value<SearchMode>(), SearchMode::Words);
    // The settings are made before the popup opens, so the box has to remember them and hand them
    // on.
    box.setProfileModel(m_catalogue->model(), m_catalogue->first());
    box.show();
    box.showPopup();
    QVERIFY(box.profileView());
    QCOMPARE(box.profileView()->searchMode(), SearchMode::Words);
    // The single field is wrapped into the flags type that searchFields() is compared as.
    QCOMPARE(box.profileView()->searchFields(), KvProfileTypes::SearchFields(KvProfileTypes::SearchField::Format));
    QVERIFY(box.profileView()->searchRecentFirst());
    // With the popup already open, a new setting has to reach the view directly.
    box.setSearchMode(SearchMode::Pattern);
    QCOMPARE(box.profileView()->searchMode(), SearchMode::Pattern);
    box.hidePopup();
}

void tst_KvProfileSearch::matchedPartsAreDrawnInTheHighlight_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    // Highlights the rows keep as they are (their text reads at 4.5:1 already).
    const QPalette light = makePalette(0xffffffff, 0xff000000, 0xff1c5aa0, 0xffffffff);
    const QPalette black = makePalette(0xff000000, 0xffffffff, 0xff1aebff, 0xff000000);
    const QPalette white = makePalette(0xffffffff, 0xff000000, 0xff37006e, 0xffffffff);
    QTest::newRow("light") << light << Qt::LeftToRight;
    QTest::newRow("high contrast black") << black << Qt::LeftToRight;
    QTest::newRow("high contrast white") << white << Qt::LeftToRight;
    QTest::newRow("right to left") << light << Qt::RightToLeft;
    QTest::newRow("high contrast black, right to left") << black << Qt::RightToLeft;
}

// Finds the filled band behind "1080" in the first row's name and compares its ends with those
// worked out from font metrics. Then it checks that glyphs show inside the band and that no fill
// lies under the text before it.
void tst_KvProfileSearch::matchedPartsAreDrawnInTheHighlight()
{
    QFETCH(QPalette, palette);
    QFETCH(Qt::LayoutDirection, direction);

    m_view->setPalette(palette);
    m_view->setLayoutDirection(direction);
    m_view->setSearchMode(SearchMode::Words);
    type(QStringLiteral("1080"));
    QCOMPARE(shownNames().value(0), nameOf(0));
    // A selected or current row could be filled with the highlight itself, and the band could not
    // be told from it.
    lstItem()->selectionModel()->clear();
    lstItem()->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    const QModelIndex row = lstItem()->model()->index(0, 0);
    const QRect rowRect = lstItem()->visualRect(row);
    const QImage image = lstItem()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    // The pixels are addressed with widget coordinates below, which is right only at a ratio of 1.
    QCOMPARE(ratio, 1.0);

    // Where the row's name lies: its upper half, right of the gap (left of it mirrored).
    QFont bold = lstItem()->font();
    bold.setWeight(QFont::Bold);
    const QFontMetrics metrics(bold);
    const QString name = nameOf(0);
    const int full = metrics.horizontalAdvance(name);
    // The first ten characters are "MP4 H.264 " with the space at the end, so "1080" begins right
    // behind them.
    const int before = metrics.horizontalAdvance(name.left(10));
    const int matched = metrics.horizontalAdvance(QStringLiteral("1080"));
    // Mirrored, the name ends 10 pixels from the right edge: with right() at 299 and a width of
    // 100 it covers columns 190 to 289. Its Latin letters still run left to right, so before
    // counts from the left either way.
    const int textLeft = direction == Qt::LeftToRight ? rowRect.left() + 10 : rowRect.right() - 10 - full + 1;
    // The middle of the upper half: for a row from 0 to 47 the row's middle is 23 and this is 11.
    const int upperMid = (rowRect.top() + (rowRect.top() + rowRect.bottom()) / 2) / 2;

    const QColor fill = palette.color(QPalette::Active, QPalette::Highlight);
    const auto isFill = [&](int x, int y) { return QColor(image.pixel(x, y)).rgb() == fill.rgb(); };
    int bandLeft = -1, bandRight = -1;
    for (int x = rowRect.left(); x <= rowRect.right(); ++x) {
        // Tries three heights, as a stroke of a digit can cover the fill at one of them. A column
        // without fill inside the band does not end it, since only the first and last hits are
        // kept.
        if (isFill(x, upperMid) || isFill(x, upperMid - 2) || isFill(x, upperMid + 2)) {
            if (bandLeft < 0)
                bandLeft = x;
            bandRight = x;
        }
    }
    QVERIFY2(bandLeft >= 0, "no highlight in the row");
    // The band covers "1080" and nothing of "MP4 H.264 ".
    QVERIFY2(qAbs(bandLeft - (textLeft + before)) <= 3,
             qPrintable(QStringLiteral("band from %1, \"1080\" from %2").arg(bandLeft).arg(textLeft + before)));
    QVERIFY2(qAbs(bandRight - (textLeft + before + matched - 1)) <= 3,
             qPrintable(QStringLiteral("band to %1, \"1080\" to %2").arg(bandRight).arg(textLeft + before + matched - 1)));

    // Inside the band the glyphs are drawn in another colour than the band (they are readable).
    int bandTop = -1, bandBottom = -1;
    // Follows the band's first column down to find its height, so that only pixels within the band
    // are counted next.
    for (int y = rowRect.top(); y <= rowRect.bottom(); ++y) {
        if (isFill(bandLeft, y)) {
            if (bandTop < 0)
                bandTop = y;
            bandBottom = y;
        }
    }
    QVERIFY(bandTop >= 0);
    int ink = 0, unmatchedFill = 0;
    for (int y = bandTop; y <= bandBottom; ++y) {
        // Counts the pixels in the band that are not exactly the fill. More than ten are needed,
        // so a plain filled block without digits fails.
        for (int x = bandLeft; x <= bandRight; ++x)
            ink += !isFill(x, y);
        // Stops three pixels short of the band, the tolerance its left edge was given, so that a
        // band starting slightly early is not counted here.
        for (int x = textLeft; x < textLeft + before - 3; ++x)
            unmatchedFill += isFill(x, y);
    }
    QVERIFY2(ink > 10, "no glyphs inside the band");
    QCOMPARE(unmatchedFill, 0);
}

QTEST_MAIN(tst_KvProfileSearch)
#include "tst_kvprofilesearch.moc"
