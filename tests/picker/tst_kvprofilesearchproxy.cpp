// The profile list's search filter on its own, over "All Profiles" of a small
// catalogue: the rows of each rank together in the list's order, recent
// profiles first among equals, close matches, and the rows the catalogue
// gains, loses, renames or translates while a search is shown, with Qt's
// model tester watching every change.
#include "pickerfixture.h"

#include "kvprofileallgroup.h"
#include "kvprofileitem.h"
#include "kvprofileitemmodel.h"
#include "kvprofilemodel.h"
#include "kvprofilesearchproxy_p.h"
#include "kvprofileusergroup.h"

#include <QAbstractItemModelTester>
#include <QTest>
#include <QTranslator>

#include <memory>

using KvProfileTypes::SearchField;
using KvProfileTypes::SearchMode;

// QTest::addColumn() and QFETCH carry test data in a QVariant, so the flag set has to be
// registered as a metatype before a column can hold it.
Q_DECLARE_METATYPE(KvProfileTypes::SearchFields)

namespace {

// The fixture's profiles as "All Profiles" lists them.
const QString H264 = QStringLiteral("MP4 Video (H.264)");
const QString Mpeg4 = QStringLiteral("MP4 Video (MPEG-4)");
const QString Avi = QStringLiteral("AVI Video");
const QString ThreeD = QStringLiteral("3D MP4 Video");
// The lower-case "mp4" here and the upper-case "MP4" above are both expected for the search text
// "mp4", so matching has to ignore case.
const QString SideBySide = QStringLiteral("3D Side by Side mp4");
const QString Mp3 = QStringLiteral("MP3 Audio");
const QString Aac = QStringLiteral("AAC Audio (m4a)");
const QString Phone = QStringLiteral("My mp4 phone");

// The one edit a data row asks for. Data functions run before init() has built a catalogue, so a
// row can only name its change; the switch in rowsFollowTheCatalogueWhileSearching() carries it
// out.
enum class Change { AddMatching, AddOther, RemoveShown, RemoveHidden, RenameToMatch, RenameAway, RenameFirst };

} // namespace

// Stands outside the unnamed namespace because the macro specialises a template of the global
// namespace.
Q_DECLARE_METATYPE(Change)

class tst_KvProfileSearchProxy : public QObject
{
    Q_OBJECT

private:
    // Each of these four works on the one before it: the flat list reads the catalogue's model,
    // the proxy filters the flat list and the tester watches the proxy. They are built in this
    // order and must be taken down in reverse.
    std::unique_ptr<PickerCatalogue> m_catalogue;
    std::unique_ptr<KvProfileItemModel> m_flat;
    std::unique_ptr<KvProfileSearchProxy> m_proxy;
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    KvProfileModel *model() const { return m_catalogue->model(); }
    static QStringList namesOf(const QAbstractItemModel &list)
    {
        QStringList names;
        for (int row = 0; row < list.rowCount(); ++row)
            names << list.index(row, 0).data().toString();
        return names;
    }
    QStringList shownNames() const { return namesOf(*m_proxy); }
    // Every row shown leads to its source row and back.
    void verifyMapping() const
    {
        // Shown rows first: each must have a valid source, come back to the same proxy index and
        // carry the same name. A failed check returns from this helper only; the test is marked as
        // failed but its caller runs on.
        for (int row = 0; row < m_proxy->rowCount(); ++row) {
            const QModelIndex index = m_proxy->index(row, 0);
            const QModelIndex source = m_proxy->mapToSource(index);
            QVERIFY(source.isValid());
            QCOMPARE(m_proxy->mapFromSource(source), index);
            QCOMPARE(source.data().toString(), index.data().toString());
        }
        // Then the other direction: a source row that is filtered out must map to an invalid
        // index. With five rows shown for "mp4", exactly five source rows may map.
        int shown = 0;
        for (int row = 0; row < m_flat->rowCount(); ++row)
            shown += m_proxy->mapFromSource(m_flat->index(row, 0)).isValid();
        QCOMPARE(shown, m_proxy->rowCount());
    }
    // What a proxy set up now, with the same settings, shows.
    QStringList freshNames(const QString &text, bool recentFirst) const
    {
        // Starts from nothing, so its result can't depend on earlier changes. Comparing it with
        // m_proxy shows whether updating step by step ended where a full search would. It covers
        // the words mode with the default fields only.
        KvProfileSearchProxy fresh;
        fresh.setSourceModel(m_flat.get());
        fresh.setSearchMode(SearchMode::Words);
        fresh.setRecentFirst(recentFirst);
        fresh.setSearchText(text);
        return namesOf(fresh);
    }
    void words(const QString &text)
    {
        // Setting a mode that is already set must stay silent: keptRowsFollowEachKeystroke()
        // expects a single layout change from a whole call of this helper.
        m_proxy->setSearchMode(SearchMode::Words);
        m_proxy->setSearchText(text);
    }
    void rename(int profileID, const QString &name)
    {
        KvProfileItem *profile = m_catalogue->profile(profileID);
        profile->setNativeName(name);
        // Group index 1 is the parent that m_flat lists, so a change reported for this row is one
        // the proxy has to follow. The signal names no roles, which in Qt means that any of them
        // may have changed.
        const QModelIndex index = model()->index(m_catalogue->all()->itemIndex(profile), 0, m_catalogue->groupIndex(1));
        emit model()->dataChanged(index, index);
    }
    KvProfileItem *addUserProfile(const QString &name)
    {
        // Built from profile 101, then given its own name and a new ID. Both are set before the
        // profile joins the model, so the proxy judges the final name when the row arrives, and a
        // matching profile costs one insertion and no later rename. Returns null if the model
        // refuses it.
        auto *profile = new KvProfileItem(m_catalogue->profile(101), model());
        profile->setModel(model());
        profile->setNativeName(name);
        profile->setProfileID(model()->groupUserDefined()->newProfileID());
        return model()->addUserProfile(profile).isValid() ? profile : nullptr;
    }

private slots:
    void init();
    void cleanup();

    void rowsStandByRankInTheListsOrder_data();
    void rowsStandByRankInTheListsOrder();
    void recentProfilesComeFirstAmongEquals_data();
    void recentProfilesComeFirstAmongEquals();
    void closeMatchesOnlyWhenNothingMatches();
    void rowsFollowTheCatalogueWhileSearching_data();
    void rowsFollowTheCatalogueWhileSearching();
    void keptRowsFollowEachKeystroke();
    void aLanguageChangeSearchesTheNamesShown();
};

void tst_KvProfileSearchProxy::init()
{
    // Runs before every data row, so no row sees profiles, recent use or search settings left by
    // another.
    m_catalogue.reset(new PickerCatalogue);
    m_flat.reset(new KvProfileItemModel);
    m_flat->setModel(model());
    m_flat->setParentIndex(m_catalogue->groupIndex(1));
    m_proxy.reset(new KvProfileSearchProxy);
    m_proxy->setSourceModel(m_flat.get());
    // Attached last, once the proxy has its source. From here on the tester checks the model's
    // consistency at the proxy's signals and reports a breach as a failure of the running test.
    m_tester.reset(new QAbstractItemModelTester(m_proxy.get(), QAbstractItemModelTester::FailureReportingMode::QtTest));
}

void tst_KvProfileSearchProxy::cleanup()
{
    // The test object lives through the whole run, so its members are released here, users before
    // what they use. Otherwise the next init() would replace the catalogue while the old list and
    // proxy still pointed to it.
    m_tester.reset();
    m_proxy.reset();
    m_flat.reset();
    m_catalogue.reset();
}

void tst_KvProfileSearchProxy::rowsStandByRankInTheListsOrder_data()
{
    QTest::addColumn<SearchMode>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<KvProfileTypes::SearchFields>("fields");
    QTest::addColumn<QStringList>("names");

    // With no flag set the search still covers names; a flag such as Description adds a field to
    // them.
    const KvProfileTypes::SearchFields names;
    const KvProfileTypes::SearchFields description(SearchField::Description);
    QTest::newRow("name start, then word start") << SearchMode::Words << QStringLiteral("mp4") << names
                                                 << QStringList{H264, Mpeg4, ThreeD, SideBySide, Phone};
    // "mp" also begins "MP3 Audio", which therefore stands before the 3D rows that have "mp" only
    // at a later word.
    QTest::newRow("three ranks") << SearchMode::Words << QStringLiteral("mp") << names
                                 << QStringList{H264, Mpeg4, Mp3, ThreeD, SideBySide, Phone};
    // "ide" is found inside "Video" and inside "Side", never at a word's start, so these rows are
    // equals and keep the list's order.
    QTest::newRow("inside a word only") << SearchMode::Words << QStringLiteral("ide") << names
                                        << QStringList{H264, Mpeg4, Avi, ThreeD, SideBySide};
    // Each word must match: "AVI Video" lacks "mp4" and the side by side profile lacks "ideo". The
    // three left have "ideo" only inside a word, so they rank equal even though "mp4" begins two
    // of the names.
    QTest::newRow("the weakest word ranks the row") << SearchMode::Words << QStringLiteral("ideo mp4") << names
                                                    << QStringList{H264, Mpeg4, ThreeD};
    // "AVI Video" has no "mp4" in its name and comes in only with the description searched. It
    // goes last, although the list has it before the 3D profiles.
    QTest::newRow("other fields after names") << SearchMode::Words << QStringLiteral("mp4") << description
                                              << QStringList{H264, Mpeg4, ThreeD, SideBySide, Phone, Avi};
    QTest::newRow("nothing") << SearchMode::Words << QStringLiteral("zzz") << names << QStringList();
    QTest::newRow("pattern: the list's order") << SearchMode::Pattern << QStringLiteral(".*mp4.*") << names
                                               << QStringList{H264, Mpeg4, ThreeD, SideBySide, Phone};
    // A real regular expression is needed here: "u?" makes the letter optional, and "Audio"
    // matches in both names.
    QTest::newRow("pattern: an expression") << SearchMode::Pattern << QStringLiteral(".*au?dio.*") << names
                                            << QStringList{Mp3, Aac};
}

void tst_KvProfileSearchProxy::rowsStandByRankInTheListsOrder()
{
    QFETCH(SearchMode, mode);
    QFETCH(QString, text);
    QFETCH(KvProfileTypes::SearchFields, fields);
    QFETCH(QStringList, names);

    m_proxy->setSearchMode(mode);
    m_proxy->setSearchFields(fields);
    if (mode == SearchMode::Words)
        m_proxy->setSearchText(text);
    else
        m_proxy->setSearchPattern(text);
    // Searching depends on the text, not on the outcome: it must also hold for "zzz", which shows
    // no rows.
    QVERIFY(m_proxy->isSearching());
    QCOMPARE(shownNames(), names);
    verifyMapping();

    // Without a search every row is back, in the list's order.
    m_proxy->setSearchText(QString());
    // The words and the pattern have separate setters, so both are cleared to end the search
    // whichever mode the row used.
    m_proxy->setSearchPattern(QString());
    QVERIFY(!m_proxy->isSearching());
    QCOMPARE(shownNames(), namesOf(*m_flat));
    verifyMapping();
}

void tst_KvProfileSearchProxy::recentProfilesComeFirstAmongEquals_data()
{
    QTest::addColumn<QList<int>>("used");
    QTest::addColumn<bool>("recentFirst");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");

    // The same history as the next row, but with the setting off it must leave the list's order
    // alone.
    QTest::newRow("not asked") << QList<int>{214, 10000} << false << QStringLiteral("mp4")
                               << QStringList{H264, Mpeg4, ThreeD, SideBySide, Phone};
    // The last used is the most recent.
    QTest::newRow("most recent first") << QList<int>{214, 10000} << true << QStringLiteral("mp4")
                                       << QStringList{H264, Mpeg4, Phone, SideBySide, ThreeD};
    // 102 is the MPEG-4 profile, used last, so it passes H.264 within the first rank. The phone,
    // 10000, passes the 3D rows but stays below H.264, since recent use only decides among equals.
    QTest::newRow("a better rank still first") << QList<int>{10000, 102} << true << QStringLiteral("mp4")
                                               << QStringList{Mpeg4, H264, Phone, ThreeD, SideBySide};
    QTest::newRow("recent but not matching") << QList<int>{301} << true << QStringLiteral("mp4")
                                             << QStringList{H264, Mpeg4, ThreeD, SideBySide, Phone};
    // Using 213 again moves it to the front of the history. Had it kept its first place, 214 would
    // be the more recent and "3D Side by Side mp4" would come before "3D MP4 Video".
    QTest::newRow("used twice") << QList<int>{213, 214, 213} << true << QStringLiteral("mp4")
                                << QStringList{H264, Mpeg4, ThreeD, SideBySide, Phone};
}

void tst_KvProfileSearchProxy::recentProfilesComeFirstAmongEquals()
{
    QFETCH(QList<int>, used);
    QFETCH(bool, recentFirst);
    QFETCH(QString, text);
    QFETCH(QStringList, names);

    for (const int id : std::as_const(used)) {
        KvProfileItem *profile = m_catalogue->profile(id);
        // The history is filled before the search starts, each profile addressed by its row in
        // "All Profiles".
        model()->addRecentUsedProfile(model()->index(m_catalogue->all()->itemIndex(profile), 0, m_catalogue->groupIndex(1)));
    }
    m_proxy->setRecentFirst(recentFirst);
    words(text);
    QCOMPARE(shownNames(), names);
    verifyMapping();
    // Turning it round orders again at once.
    m_proxy->setRecentFirst(!recentFirst);
    // The text is not set again, so the setter alone must reorder the rows. The data has rows with
    // the setting on and off, so both directions are tried.
    QCOMPARE(shownNames(), freshNames(text, !recentFirst));
    verifyMapping();
}

void tst_KvProfileSearchProxy::closeMatchesOnlyWhenNothingMatches()
{
    // No name contains "mp5", but "mp4" and "MP3" are one letter away from it. The close matches
    // are ranked as well: "MP3 Audio" comes before the 3D rows.
    words(QStringLiteral("mp5"));
    QVERIFY(m_proxy->showsCloseMatches());
    // The list is in parentheses because the preprocessor would otherwise take the commas between
    // the braces as separating macro arguments.
    QCOMPARE(shownNames(), (QStringList{H264, Mpeg4, Mp3, ThreeD, SideBySide, Phone}));
    QCOMPARE(m_proxy->index(0, 0).data(KvProfileSearchProxy::CloseMatchRole).toBool(), true);
    verifyMapping();

    // An exact match arriving ends the close matches; one leaving brings them back.
    KvProfileItem *exact = addUserProfile(QStringLiteral("Phone mp5"));
    QVERIFY(exact);
    QVERIFY(!m_proxy->showsCloseMatches());
    QCOMPARE(shownNames(), QStringList{QStringLiteral("Phone mp5")});
    QCOMPARE(m_proxy->index(0, 0).data(KvProfileSearchProxy::CloseMatchRole).toBool(), false);
    verifyMapping();
    // Nobody sets the text again here; the proxy must notice by itself that its last exact match
    // has gone.
    QVERIFY(model()->removeUserProfile(exact));
    QVERIFY(m_proxy->showsCloseMatches());
    QCOMPARE(shownNames(), (QStringList{H264, Mpeg4, Mp3, ThreeD, SideBySide, Phone}));
    verifyMapping();
}

void tst_KvProfileSearchProxy::rowsFollowTheCatalogueWhileSearching_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("names");
    // The three numbers count signals from the proxy, not rows: a match gained is one insertion, a
    // match lost one removal, a row moved by its rank one layout change.
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("layouts");

    // Each change on "mp4" in the words mode: H264, Mpeg4, ThreeD, SideBySide, Phone.
    QTest::newRow("a matching profile added") << Change::AddMatching
                                              << QStringList{H264, Mpeg4, ThreeD, SideBySide, Phone, QStringLiteral("Car mp4")}
                                              << 1 << 0 << 0;
    QTest::newRow("another profile added") << Change::AddOther << QStringList{H264, Mpeg4, ThreeD, SideBySide, Phone}
                                           << 0 << 0 << 0;
    QTest::newRow("a shown profile removed") << Change::RemoveShown << QStringList{H264, Mpeg4, ThreeD, SideBySide}
                                             << 0 << 1 << 0;
    QTest::newRow("a hidden profile removed") << Change::RemoveHidden
                                              << QStringList{H264, Mpeg4, ThreeD, SideBySide, Phone} << 0 << 0 << 0;
    // Profile 103, "AVI Video", gains "mp4" at a later word. That puts it in the second rank, and
    // its place in the list puts it before the 3D rows there.
    QTest::newRow("renamed to match") << Change::RenameToMatch
                                      << QStringList{H264, Mpeg4, QStringLiteral("Old mp4 codec"), ThreeD, SideBySide, Phone}
                                      << 1 << 0 << 0;
    // Profile 213 stays in the catalogue; only the proxy drops its row.
    QTest::newRow("renamed away") << Change::RenameAway << QStringList{H264, Mpeg4, SideBySide, Phone} << 0 << 1 << 0;
    // A better rank moves the row ahead of others: the order changes.
    QTest::newRow("renamed to rank first") << Change::RenameFirst
                                           << QStringList{H264, Mpeg4, QStringLiteral("MP4 Side by Side"), ThreeD, Phone}
                                           << 0 << 0 << 1;
}

void tst_KvProfileSearchProxy::rowsFollowTheCatalogueWhileSearching()
{
    QFETCH(Change, change);
    QFETCH(QStringList, names);
    QFETCH(int, inserted);
    QFETCH(int, removed);
    QFETCH(int, layouts);

    words(QStringLiteral("mp4"));
    QCOMPARE(shownNames(), (QStringList{H264, Mpeg4, ThreeD, SideBySide, Phone}));
    // A view's current row follows its profile through the change.
    const QPersistentModelIndex kept = m_proxy->index(1, 0);
    int insertions = 0, removals = 0, layoutChanges = 0, resets = 0;
    connect(m_proxy.get(), &QAbstractItemModel::rowsInserted, this, [&] { ++insertions; });
    connect(m_proxy.get(), &QAbstractItemModel::rowsRemoved, this, [&] { ++removals; });
    connect(m_proxy.get(), &QAbstractItemModel::layoutChanged, this, [&] { ++layoutChanges; });
    connect(m_proxy.get(), &QAbstractItemModel::modelReset, this, [&] { ++resets; });

    switch (change) {
    case Change::AddMatching:
        QVERIFY(addUserProfile(QStringLiteral("Car mp4")));
        break;
    case Change::AddOther:
        QVERIFY(addUserProfile(QStringLiteral("Car audio")));
        break;
    case Change::RemoveShown:
        QVERIFY(model()->removeUserProfile(m_catalogue->profile(10000)));
        break;
    case Change::RemoveHidden:
        QVERIFY(addUserProfile(QStringLiteral("Car audio")));
        // The profile to be removed had to be added first. The count starts again so that only the
        // removal is measured.
        insertions = 0;
        QVERIFY(model()->removeUserProfile(model()->groupUserDefined()->item(1)));
        break;
    case Change::RenameToMatch:
        rename(103, QStringLiteral("Old mp4 codec"));
        break;
    case Change::RenameAway:
        rename(213, QStringLiteral("3D Video"));
        break;
    case Change::RenameFirst:
        rename(214, QStringLiteral("MP4 Side by Side"));
        break;
    }
    QCOMPARE(shownNames(), names);
    // The fresh proxy is a separate object without connections, so its own signals don't reach the
    // counters.
    QCOMPARE(shownNames(), freshNames(QStringLiteral("mp4"), false));
    verifyMapping();
    // The lambdas refer to local counters while their context object outlives this function, so
    // the connections are cut before the counters go.
    disconnect(m_proxy.get(), nullptr, this, nullptr);
    QCOMPARE(insertions, inserted);
    QCOMPARE(removals, removed);
    QCOMPARE(layoutChanges, layouts);
    // A reset would give the right names too, but it would invalidate persistent indexes, and a
    // view would lose its current row and selection.
    QCOMPARE(resets, 0);
    QVERIFY(kept.isValid());
    QCOMPARE(kept.data().toString(), Mpeg4);
}

void tst_KvProfileSearchProxy::keptRowsFollowEachKeystroke()
{
    words(QStringLiteral("m"));
    // An item's index in "All Profiles" is also its row in m_flat, which lists that group; from
    // there it is mapped to the proxy.
    const QModelIndex phone = m_proxy->mapFromSource(m_flat->index(m_catalogue->all()->itemIndex(m_catalogue->profile(10000)), 0));
    QVERIFY(phone.isValid());
    // Only persistent indexes are updated when rows move; the plain one is good only until the
    // next search.
    const QPersistentModelIndex kept = phone;
    const QPersistentModelIndex lost = m_proxy->mapFromSource(m_flat->index(m_catalogue->all()->itemIndex(m_catalogue->profile(301)), 0));
    QVERIFY(lost.isValid());
    int layoutChanges = 0;
    connect(m_proxy.get(), &QAbstractItemModel::layoutChanged, this, [&] { ++layoutChanges; });
    words(QStringLiteral("mp4 phone"));
    disconnect(m_proxy.get(), nullptr, this, nullptr);
    // However many rows a new text drops, it must arrive as one layout change.
    QCOMPARE(layoutChanges, 1);
    QCOMPARE(shownNames(), QStringList{Phone});
    QCOMPARE(kept.row(), 0);
    QCOMPARE(kept.data().toString(), Phone);
    // The row of profile 301 has left the proxy, so its index must become invalid rather than
    // point to another profile.
    QVERIFY(!lost.isValid());
    words(QString());
    QCOMPARE(shownNames(), namesOf(*m_flat));
    QCOMPARE(kept.data().toString(), Phone);
}

void tst_KvProfileSearchProxy::aLanguageChangeSearchesTheNamesShown()
{
    words(QStringLiteral("mp4"));
    QVERIFY(shownNames().contains(ThreeD));
    QVERIFY(!shownNames().contains(Avi));

    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(PICKER_TEST_QM)));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Delivers events still waiting after the language change before the names are looked at.
    QCoreApplication::processEvents();
    // The search text is the same as before, so the proxy is told to read the names again.
    m_proxy->refilter();
    // The translated AVI name contains "MP4" and now belongs in the list, while "Vidéo 3D" has no
    // "mp4" and must stay out.
    QVERIFY(shownNames().contains(QStringLiteral("AVI (comme MP4)")));
    QVERIFY(!shownNames().contains(QStringLiteral("Vidéo 3D")));
    QCOMPARE(shownNames(), freshNames(QStringLiteral("mp4"), false));
    verifyMapping();

    // Going back must undo both effects, so nothing kept from the translated names may survive the
    // second refilter().
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    m_proxy->refilter();
    QVERIFY(shownNames().contains(ThreeD));
    QVERIFY(!shownNames().contains(Avi));
    verifyMapping();
}

// Supplies main() with the application object that the translator needs. The moc output is
// included below because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(tst_KvProfileSearchProxy)
#include "tst_kvprofilesearchproxy.moc"
