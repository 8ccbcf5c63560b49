// Scripted changes to a catalogue on real files: loads of the sample database,
// user profiles added and removed, recent picks, saves, imports, clear() and
// language changes, in fixed and in seeded random orders. After every step the
// signals the model sent, replayed onto a copy of what it showed before, must
// give what it shows now: a view that follows the signals sees the catalogue.
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"

#include <QAbstractItemModelTester>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// Runs each script, a string of one-letter steps, against a fresh model and checks after each step
// that a signal-following copy equals a full read of the model. apply() turns a letter into a
// model call and returns what kind of signals that call may send. ShownCopy updates its rows only
// from signals and records a fault when a signal does not fit them; firstDifference() then
// compares them with readRows(). The copy has to be attached before the first step, and all random
// choices come from one generator seeded per row, so a failing script can be replayed. Directories
// come from environment variables, which must be set for the run.
QString sourceDir()
{
    return qEnvironmentVariable("KVPROFILE_SOURCE_DIR");
}

QString binaryDir()
{
    return qEnvironmentVariable("KVPROFILE_BINARY_DIR");
}

// What a view keeps of one row: its identity and its texts, and a group's rows.
struct ShownRow
{
    // The model's internalId, so two rows with equal texts but different identity still count as
    // different.
    quintptr id = 0;
    QString name;
    QString toolTip;
    QList<ShownRow> children;
};
using ShownRows = QList<ShownRow>;

// Descends through column 0 until a row has no children, so a group's entry carries its whole
// subtree.
ShownRow readRow(const QAbstractItemModel &model, const QModelIndex &index)
{
    ShownRow row;
    row.id = index.internalId();
    row.name = index.data(Qt::DisplayRole).toString();
    row.toolTip = index.data(Qt::ToolTipRole).toString();
    for (int child = 0; child < model.rowCount(index); ++child)
        row.children.append(readRow(model, model.index(child, 0, index)));
    return row;
}

ShownRows readRows(const QAbstractItemModel &model)
{
    ShownRows rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows.append(readRow(model, model.index(row, 0)));
    return rows;
}

// The id is printed in hexadecimal, as ShownCopy::name() prints parents, so a difference can be
// matched with the signal log.
QString describe(const ShownRow &row)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::number(row.id, 16), row.name);
}

// The first place where two trees differ, or empty.
QString firstDifference(const ShownRows &expected, const ShownRows &actual, const QString &where)
{
    // Only the rows both lists have are compared here. A wrong row is therefore reported before a
    // wrong count: with 3 replayed rows and 4 in the model, a mismatch at row 1 is named first.
    for (int i = 0; i < qMin(expected.size(), actual.size()); ++i) {
        const ShownRow &e = expected.at(i);
        const ShownRow &a = actual.at(i);
        const QString at = where + QStringLiteral("/%1").arg(i);
        if (e.id != a.id || e.name != a.name || e.toolTip != a.toolTip)
            return at + QStringLiteral(": replayed ") + describe(e) + QStringLiteral(", model has ") + describe(a);
        // The position is passed down as the prefix, so a difference in the second child of the
        // first group reads "/0/1".
        const QString below = firstDifference(e.children, a.children, at);
        if (!below.isEmpty())
            return below;
    }
    // Reached only when the common rows agree, so the extra or absent rows are at the end of one
    // of the lists.
    if (expected.size() != actual.size())
        return where + QStringLiteral(": replayed %1 rows, model has %2").arg(expected.size()).arg(actual.size());
    return QString();
}

// Follows a model's signals as a view would, keeping its own copy of the rows.
class ShownCopy : public QObject
{
public:
    // Reads the rows once as the starting state. From here on they change only through signals, so
    // a change the model makes without announcing it shows up as a difference.
    explicit ShownCopy(QAbstractItemModel *model)
        : m_model(model)
        , m_rows(readRows(*model))
    {
        // After a reset no old row can be relied on, so everything is read again. Such a step
        // cannot fail the comparison by itself, which is why resets are counted and checked
        // separately.
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            log(QStringLiteral("reset"));
            ++m_resets;
            m_rows = readRows(*m_model);
        });
        // Treated like a reset, because the signal does not say which rows went where. It also
        // adds to m_resets, so a step that should touch single rows may not use it.
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] {
            log(QStringLiteral("layout"));
            ++m_resets;
            m_rows = readRows(*m_model);
        });
        connect(model, &QAbstractItemModel::rowsInserted, this, &ShownCopy::inserted);
        // Connected besides rowsRemoved because the ids of leaving rows can be read from the model
        // only before they are gone.
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ShownCopy::aboutToRemove);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ShownCopy::removed);
        connect(model, &QAbstractItemModel::rowsMoved, this, &ShownCopy::moved);
        connect(model, &QAbstractItemModel::dataChanged, this, &ShownCopy::changed);
    }

    const ShownRows &rows() const { return m_rows; }
    const QStringList &signalLog() const { return m_log; }
    const QStringList &faults() const { return m_faults; }
    // Resets and layout changes: signals after which a view keeps nothing.
    int resets() const { return m_resets; }
    int signalCount() const { return int(m_log.size()); }
    // Faults are left in place; the test ends at the first one, so none is carried into a later
    // step.
    void startStep()
    {
        m_log.clear();
        m_resets = 0;
    }

private:
    QString name(const QModelIndex &parent) const
    {
        return parent.isValid() ? QString::number(parent.internalId(), 16) : QStringLiteral("root");
    }
    void log(const QString &entry) { m_log.append(entry); }

    // The copy's rows under a parent the model names now.
    ShownRows *rowsUnder(const QModelIndex &parent)
    {
        // An invalid parent stands for the top level, whose rows are the groups.
        if (!parent.isValid())
            return &m_rows;
        // The copy is addressed two levels deep at most: groups, and rows directly under a group.
        // A parent that itself has a parent is recorded as a fault.
        if (parent.parent().isValid() || parent.row() >= m_rows.size()) {
            m_faults.append(QStringLiteral("no such parent in the copy: ") + name(parent));
            return nullptr;
        }
        ShownRow &group = m_rows[parent.row()];
        // The row number alone could hit a different group if an earlier signal was lost or came
        // in the wrong order, so the identity has to agree too.
        if (group.id != parent.internalId()) {
            m_faults.append(QStringLiteral("parent %1 is %2 in the copy").arg(name(parent), describe(group)));
            return nullptr;
        }
        return &group.children;
    }

    // rowsInserted arrives when the model already has the new rows, so their content can be read
    // from it at once.
    void inserted(const QModelIndex &parent, int first, int last)
    {
        log(QStringLiteral("insert %1 %2-%3").arg(name(parent)).arg(first).arg(last));
        ShownRows *rows = rowsUnder(parent);
        if (!rows)
            return;
        // first may equal the size, which appends; anything greater would leave a gap.
        if (first < 0 || first > rows->size()) {
            m_faults.append(QStringLiteral("insert past the end of %1").arg(name(parent)));
            return;
        }
        // Goes upwards so that each row lands at its final position: inserting 2-3 puts the new
        // row 2 in place first, then row 3 directly behind it.
        for (int row = first; row <= last; ++row)
            rows->insert(row, readRow(*m_model, m_model->index(row, 0, parent)));
    }

    // Only checks; the copy keeps the rows until removed() erases them, as the model still has
    // them at this point.
    void aboutToRemove(const QModelIndex &parent, int first, int last)
    {
        ShownRows *rows = rowsUnder(parent);
        if (!rows)
            return;
        // The rows announced must be the ones the model still shows there.
        for (int row = first; row <= last; ++row) {
            const QModelIndex leaving = m_model->index(row, 0, parent);
            if (row >= rows->size() || rows->at(row).id != leaving.internalId())
                m_faults.append(QStringLiteral("row %1 of %2 announced as leaving is not the copy's").arg(row).arg(
                    name(parent)));
        }
    }

    void removed(const QModelIndex &parent, int first, int last)
    {
        log(QStringLiteral("remove %1 %2-%3").arg(name(parent)).arg(first).arg(last));
        ShownRows *rows = rowsUnder(parent);
        // An unknown parent has already been recorded by rowsUnder(), so that case leaves two
        // faults for one signal.
        if (!rows || last >= rows->size()) {
            m_faults.append(QStringLiteral("remove past the end of %1").arg(name(parent)));
            return;
        }
        // erase() excludes its end, hence the + 1: removing 1-2 erases from begin + 1 up to, but
        // not including, begin + 3.
        rows->erase(rows->begin() + first, rows->begin() + last + 1);
    }

    // Sent after the move, so both parents are looked up as the model names them now.
    void moved(const QModelIndex &from, int first, int last, const QModelIndex &to, int row)
    {
        log(QStringLiteral("move %1 %2-%3 to %4 %5").arg(name(from)).arg(first).arg(last).arg(name(to)).arg(row));
        ShownRows *source = rowsUnder(from);
        ShownRows *target = rowsUnder(to);
        if (!source || !target || last >= source->size()) {
            m_faults.append(QStringLiteral("move of rows the copy does not have"));
            return;
        }
        // Copied out before the erase, which would destroy them. Moving rows 1-2 of A B C D E to
        // row 5 of the same parent takes B C and leaves A D E; the target becomes 5 - 2 = 3 and
        // the result is A D E B C.
        const ShownRows taken = source->mid(first, last - first + 1);
        source->erase(source->begin() + first, source->begin() + last + 1);
        // The destination row counts the rows before the move.
        const int at = (source == target && row > last) ? row - int(taken.size()) : row;
        for (int i = 0; i < taken.size(); ++i)
            target->insert(at + i, taken.at(i));
    }

    // Refreshes the two texts but not the id or the children. A model that puts another row in
    // this place and announces only a data change is caught by the id comparison.
    void changed(const QModelIndex &topLeft, const QModelIndex &bottomRight)
    {
        log(QStringLiteral("change %1 %2-%3").arg(name(topLeft.parent())).arg(topLeft.row()).arg(bottomRight.row()));
        ShownRows *rows = rowsUnder(topLeft.parent());
        // Checked against the copy's size, since the loop writes into the copy by row number.
        if (!rows || bottomRight.row() >= rows->size()) {
            m_faults.append(QStringLiteral("change of rows the copy does not have"));
            return;
        }
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
            const QModelIndex index = m_model->index(row, 0, topLeft.parent());
            (*rows)[row].name = index.data(Qt::DisplayRole).toString();
            (*rows)[row].toolTip = index.data(Qt::ToolTipRole).toString();
        }
    }

    // Not owned; the model has to outlive any signal this object handles.
    QAbstractItemModel *m_model;
    ShownRows m_rows;
    QStringList m_log;
    QStringList m_faults;
    int m_resets = 0;
};

} // namespace

// One object serves all data rows, so members not set again at the start of a row keep their
// values from the row before.
class TestModelChangeScripts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void scriptKeepsTheViewsCopyTrue_data();
    void scriptKeepsTheViewsCopyTrue();

private:
    // What a step may send: a step that changes a few rows says which.
    enum class Expect { Nothing, OneReset, RowsOnly };
    // Performs one step and returns the limit on its signals, which the caller checks once the
    // copy has been compared.
    Expect apply(QChar step);
    QModelIndex randomProfileIndex();
    void addUserProfile();
    void removeUserProfile();
    void forgetRecentPick();
    void setGerman(bool german);
    // Passes the same user and recent file paths that step 's' writes, which links a save to the
    // loads that follow it.
    bool load(int set)
    {
        return m_model->loadProfileFromDB(binaryDir() + QStringLiteral("/data/sample.db"), set,
                                          sourceDir() + QStringLiteral("/data/icons"), m_userFile, m_recentFile);
    }

    QTranslator m_library;
    QTranslator m_catalogue;
    // Mirrors whether both translators are installed; setGerman() relies on it to skip repeated
    // switches.
    bool m_german = false;
    // Declared before the model, so the model is also destroyed first if the members go down
    // together.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<KvProfileModel> m_model;
    QString m_userFile;
    QString m_recentFile;
    QRandomGenerator m_random;
    // Counts on across data rows, so a "Mine" number is never given twice in one run.
    int m_added = 0;
};

// A failure here keeps the scripts from running, so a file that was not built is reported once and
// not as many failed steps.
void TestModelChangeScripts::initTestCase()
{
    QVERIFY(QFileInfo::exists(binaryDir() + QStringLiteral("/data/sample.db")));
    const QString translations = binaryDir() + QStringLiteral("/translations");
    QVERIFY(m_library.load(QStringLiteral("kvprofile_de"), translations));
    QVERIFY(m_catalogue.load(QStringLiteral("kvprofile_catalogue_de"), translations));
}

// Runs after failed rows too. The model goes before its directory, and English is restored last so
// that a script ending in German does not affect the next row.
void TestModelChangeScripts::cleanup()
{
    m_model.reset();
    m_dir.reset();
    setGerman(false);
}

void TestModelChangeScripts::setGerman(bool german)
{
    // Makes a repeated 'g' or 'e' do nothing, so each translator is installed at most once and
    // removed only if it was installed.
    if (german == m_german)
        return;
    m_german = german;
    if (german) {
        QCoreApplication::installTranslator(&m_library);
        QCoreApplication::installTranslator(&m_catalogue);
    } else {
        QCoreApplication::removeTranslator(&m_catalogue);
        QCoreApplication::removeTranslator(&m_library);
    }
    // Delivers language events that were only posted, so any signals they cause fall within this
    // step and not in a later one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// Any profile row under any top-level group, "Recent Used" included; invalid in an empty catalogue.
QModelIndex TestModelChangeScripts::randomProfileIndex()
{
    QList<QModelIndex> groups;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        // Empty groups are left out so that the second draw always has a row to choose from.
        if (m_model->rowCount(m_model->index(row, 0)) > 0)
            groups.append(m_model->index(row, 0));
    }
    if (groups.isEmpty())
        return QModelIndex();
    // The group is drawn first and then a row in it, so a profile in a small group is picked more
    // often than one in a large group.
    const QModelIndex group = groups.at(int(m_random.bounded(quint32(groups.size()))));
    return m_model->index(int(m_random.bounded(quint32(m_model->rowCount(group)))), 0, group);
}

void TestModelChangeScripts::addUserProfile()
{
    // Without a user group, as in a catalogue that was never loaded, the step does nothing and
    // must send no reset.
    KvProfileUserGroup *user = m_model->groupUserDefined();
    if (!user)
        return;
    auto *profile = new KvProfileItem(nullptr);
    // Some copy a shown profile's settings, as Save As does.
    if (const KvProfileItem *shown = m_model->profileByModelIndex(randomProfileIndex()))
        profile->copy(shown);
    // ID and name are set after the copy, so they hold whatever copy() brought along.
    profile->setProfileID(user->newProfileID());
    profile->setNativeName(QStringLiteral("Mine %1").arg(++m_added));
    QVERIFY(m_model->addUserProfile(profile).isValid());
}

void TestModelChangeScripts::removeUserProfile()
{
    KvProfileUserGroup *user = m_model->groupUserDefined();
    if (!user || user->itemCount() == 0)
        return;
    // The count was checked above, so the draw is between 0 and itemCount() - 1.
    KvProfileItem *profile = user->item(int(m_random.bounded(quint32(user->itemCount()))));
    QVERIFY(m_model->removeUserProfile(profile));
}

// Removes one recent entry, named by the group it was picked through.
void TestModelChangeScripts::forgetRecentPick()
{
    KvProfileRecentGroup *recent = m_model->groupRecentUsed();
    if (!recent || recent->entryCount() == 0)
        return;
    int groupID = 0;
    int profileID = 0;
    QVERIFY(recent->recentEntry(int(m_random.bounded(quint32(recent->entryCount()))), groupID, profileID));
    // The entry's IDs may no longer lead to a row, and then the step leaves the list alone.
    const QModelIndex picked = m_model->indexByGroupIDAndProfileID(groupID, profileID);
    if (picked.isValid())
        QVERIFY(m_model->removeRecentUsedProfile(picked));
}

// QVERIFY returns without a value and cannot be used in a function with a result. Failures are
// recorded with qFail instead, and the caller asks currentTestFailed() before going on.
TestModelChangeScripts::Expect TestModelChangeScripts::apply(QChar step)
{
    switch (step.toLatin1()) {
    case '1':
    case '2':
        if (!load(step.digitValue()))
            QTest::qFail("the sample catalogue does not load", __FILE__, __LINE__);
        return Expect::OneReset;
    case 'x': {
        QString error;
        if (!m_model->loadProfile(sourceDir() + QStringLiteral("/data/groups.xml"),
                                  sourceDir() + QStringLiteral("/data/profiles.xml"),
                                  sourceDir() + QStringLiteral("/data/icons"), &error))
            QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        return Expect::OneReset;
    }
    case 'f':
        // A set the database does not hold: the catalogue stays as it was.
        if (load(99))
            QTest::qFail("a missing profile set loaded", __FILE__, __LINE__);
        return Expect::Nothing;
    // One reset is expected even when nothing is loaded, a case the script "aprqigesc1" reaches.
    case 'c':
        m_model->clear();
        return Expect::OneReset;
    case 'a':
        addUserProfile();
        return Expect::RowsOnly;
    case 'r':
        removeUserProfile();
        return Expect::RowsOnly;
    case 'p':
        // In an empty catalogue the index is invalid; the call must then still send no reset.
        m_model->addRecentUsedProfile(randomProfileIndex());
        return Expect::RowsOnly;
    case 'q':
        forgetRecentPick();
        return Expect::RowsOnly;
    case 's':
        // Saving has to succeed on an empty catalogue as well, since a script may save before any
        // load.
        if (!m_model->saveUserProfiles(m_userFile) || !m_model->saveRecentUsedProfiles(m_recentFile))
            QTest::qFail("the user files could not be saved", __FILE__, __LINE__);
        return Expect::RowsOnly;
    case 'i': {
        // The user profiles exported and read back in: every one comes again under a new name.
        const QString exported = m_dir->filePath(QStringLiteral("exported.xml"));
        // Without a user group, or when the export fails, nothing is imported and the step passes
        // as one without changes.
        if (m_model->groupUserDefined() && m_model->exportUserProfiles(exported))
            m_model->importUserProfiles(exported, KvProfileModel::RenameOnClash);
        return Expect::RowsOnly;
    }
    // Translated names have to reach the view as changes to rows; a reset would fail the step.
    case 'g':
        setGerman(true);
        return Expect::RowsOnly;
    case 'e':
        setGerman(false);
        return Expect::RowsOnly;
    default:
        QTest::qFail("unknown step", __FILE__, __LINE__);
        return Expect::Nothing;
    }
}

// The seed in each row drives the choices made while the script runs, such as which profile is
// picked or removed.
void TestModelChangeScripts::scriptKeepsTheViewsCopyTrue_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<quint32>("seed");
    // 1/2 load a profile set, x the description files, f a set that fails, c clear(),
    // a/r add/remove a user profile, p a recent pick, q a recent entry forgotten,
    // s save the user and recent files, i export and import the user profiles,
    // g/e German/English translators.
    QTest::newRow("picks fill and rotate the recent list") << QStringLiteral("1ppppppppp") << 1u;
    QTest::newRow("user profiles come and go") << QStringLiteral("1aaarapara") << 2u;
    QTest::newRow("saved profiles come back with the next load") << QStringLiteral("1aapps2ppr1") << 3u;
    QTest::newRow("another set under picks and user profiles") << QStringLiteral("1apa2rpa1rp") << 4u;
    QTest::newRow("language switches around loads") << QStringLiteral("1g2pae1ge") << 5u;
    QTest::newRow("clear between loads") << QStringLiteral("1apcpa1apc2") << 6u;
    QTest::newRow("description files replace a database catalogue") << QStringLiteral("1aapxpag1") << 7u;
    QTest::newRow("a failed load keeps everything") << QStringLiteral("1apfpfrf") << 8u;
    QTest::newRow("import renames every user profile") << QStringLiteral("1aaiipi2i") << 9u;
    QTest::newRow("forgotten picks") << QStringLiteral("1ppppqqqpq") << 10u;
    QTest::newRow("operations on an empty catalogue") << QStringLiteral("aprqigesc1") << 11u;
    // Seeded random scripts: loads rarer than the small changes.
    const QString steps = QStringLiteral("12xfcaaarrppppqqsige");
    // The 20 letters above weight the draw: 'p' appears four times, so it comes up in about 4 of
    // 20 steps, and each load letter in 1 of 20. Each script has 31 steps, the first always a load
    // of set 1.
    for (quint32 seed = 100; seed < 110; ++seed) {
        QRandomGenerator random(seed);
        QString script = QStringLiteral("1");
        for (int i = 0; i < 30; ++i)
            script.append(steps.at(int(random.bounded(quint32(steps.size())))));
        QTest::newRow(qPrintable(QStringLiteral("random %1").arg(seed))) << script << seed;
    }
}

void TestModelChangeScripts::scriptKeepsTheViewsCopyTrue()
{
    QFETCH(QString, script);
    QFETCH(quint32, seed);
    // Seeding per row makes the choices independent of the rows that ran before.
    m_random.seed(seed);
    // A new directory per row, so no row loads user or recent files saved by another.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_userFile = m_dir->filePath(QStringLiteral("user.xml"));
    m_recentFile = m_dir->filePath(QStringLiteral("recent.xml"));
    m_model.reset(new KvProfileModel);
    // Owned by the model and deleted with it. In Fatal mode it aborts the run when the model
    // breaks the rules of QAbstractItemModel.
    new QAbstractItemModelTester(m_model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal, m_model.get());
    // Attached while the model is still empty, so the first load is followed as well.
    ShownCopy copy(m_model.get());

    for (int i = 0; i < script.size(); ++i) {
        const QString step = QStringLiteral("step %1 '%2' of %3").arg(i).arg(script.at(i)).arg(script);
        copy.startStep();
        const Expect expect = apply(script.at(i));
        // Covers both qFail in apply() and a QVERIFY in one of its helpers, which leaves only that
        // helper.
        if (QTest::currentTestFailed())
            return;
        const QString signalLog = copy.signalLog().join(QStringLiteral("; "));
        // Asked before the comparison: a signal that did not fit is the cause, a differing row
        // often just its result.
        QVERIFY2(copy.faults().isEmpty(), qPrintable(step + QStringLiteral(": ") + copy.faults().join(QLatin1Char(' '))));
        const QString difference = firstDifference(copy.rows(), readRows(*m_model), QString());
        QVERIFY2(difference.isEmpty(), qPrintable(step + QStringLiteral(": ") + difference + QStringLiteral(
                                                      " after: ") + signalLog));
        // Nothing forbids any followed signal. OneReset does not look at row signals sent besides
        // the reset, and RowsOnly also accepts a step without signals.
        switch (expect) {
        case Expect::Nothing:
            QVERIFY2(copy.signalCount() == 0, qPrintable(step + QStringLiteral(": ") + signalLog));
            break;
        case Expect::OneReset:
            QVERIFY2(copy.resets() == 1, qPrintable(step + QStringLiteral(": ") + signalLog));
            break;
        case Expect::RowsOnly:
            QVERIFY2(copy.resets() == 0, qPrintable(step + QStringLiteral(": ") + signalLog));
            break;
        }
    }
}

QTEST_MAIN(TestModelChangeScripts)
#include "tst_modelchangescripts.moc"
