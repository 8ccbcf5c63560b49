// The profile with every field filled, carried through each format that holds a
// profile: the database columns, the XML import into the database, the
// description files loaded directly. A field added to the record shows up here
// once it is in the field table and the shared fixture.
#include "storagefixture.h"

#include "kvprofile.h"
#include "kvprofilefield_p.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "profilefixture.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace StorageFixture;

namespace {

const char *const Connection = "field-formats";

// The fixture's values written into profile_item through the table, as the set SQL files would.
bool insertFixture(const QString &db, int id)
{
    KvProfileItem p;
    ProfileFixture::fillEveryField(p);
    QStringList columns{QStringLiteral("id")};
    QStringList marks{QStringLiteral("?")};
    QVariantList values{id};
    for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field) {
        if (!field->column)
            continue;
        columns.append(QLatin1Char('"') + field->columnName() + QLatin1Char('"'));
        marks.append(QStringLiteral("?"));
        values.append(field->kind == KvProfileField::Text ? QVariant(field->text(p)) : QVariant(field->integer(p)));
    }
    bool ok = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(Connection));
        database.setDatabaseName(db);
        if (database.open()) {
            QSqlQuery query(database);
            query.prepare(QStringLiteral("INSERT INTO profile_item (%1) VALUES (%2)")
                              .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
            for (const QVariant &value : values)
                query.addBindValue(value);
            ok = query.exec();
            if (!ok)
                qWarning("%s", qPrintable(query.lastError().text()));
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(Connection));
    return ok;
}

const QStringList CatalogueRows{
    QStringLiteral("INSERT INTO profile_group (id, name) VALUES (5, 'Group')"),
    QStringLiteral("INSERT INTO profile_set_group_inclusive (set_id, group_id, visible, sequence) VALUES (1, 5, 1, 0)"),
    QStringLiteral("INSERT INTO profile_group_item (group_id, item_id, sequence) VALUES (5, 1, 0)")};

// The fixture, with the fields a format does not carry back at their initial values.
void fillExpected(KvProfileItem &expected, bool (*dropped)(const KvProfileField &))
{
    ProfileFixture::fillEveryField(expected);
    const KvProfileItem fresh;
    for (const KvProfileField *field = KvProfileField::begin(); field != KvProfileField::end(); ++field) {
        if (dropped(*field))
            field->copy(expected, fresh);
    }
}

} // namespace

class TestProfileFieldFormats : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_serial = 0;
    QString path(const QString &name) { return m_dir.filePath(QStringLiteral("%1-%2").arg(++m_serial).arg(name)); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void everyColumnLoadsIntoItsField()
    {
        const QString db = path(QStringLiteral("columns.db"));
        QString error;
        QVERIFY2(createCatalogue(db, CatalogueRows, &error), qPrintable(error));
        QVERIFY(insertFixture(db, 1));
        KvProfileModel model;
        QVERIFY(model.loadProfileFromDB(db, 1, m_dir.path(), QString(), QString()));
        const KvProfileItem *loaded = model.profileByID(1);
        QVERIFY(loaded);
        // Only the display ratio has no column.
        KvProfileItem expected;
        fillExpected(expected, [](const KvProfileField &f) { return f.column == nullptr; });
        QCOMPARE(ProfileFixture::differingFields(*loaded, expected), QStringList());
    }

    // The same profile element, written to a profiles file, either imported into a
    // database and loaded from there or loaded straight from the description files.
    void profileElementCarriesEveryField_data()
    {
        QTest::addColumn<bool>("throughDatabase");
        QTest::newRow("imported into the database") << true;
        QTest::newRow("loaded from the description files") << false;
    }

    void profileElementCarriesEveryField()
    {
        QFETCH(bool, throughDatabase);
        KvProfileItem p;
        ProfileFixture::fillEveryField(p);
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("Profiles"));
        document.appendChild(root);
        QDomElement element = document.createElement(QStringLiteral("Profile"));
        QVERIFY(KvProfile().writeProfileElement(&p, element, document));
        root.appendChild(element);
        const QString profiles = path(QStringLiteral("profiles.xml"));
        QVERIFY(writeFile(profiles, document.toByteArray(4)));
        const QString groups = path(QStringLiteral("groups.xml"));
        QVERIFY(writeFile(groups, "<Groups><ProfileGroup><GroupId value=\"5\"/><GroupName value=\"Group\"/></ProfileGroup></Groups>"));

        KvProfileModel model;
        QString error;
        const KvProfileItem *loaded = nullptr;
        KvProfileItem expected;
        if (throughDatabase) {
            const QString db = path(QStringLiteral("import.db"));
            QVERIFY(createCatalogue(db, {}));
            KvProfileModel importer;
            QVERIFY2(importer.initDBByXML(db, groups, profiles, &error), qPrintable(error));
            QVERIFY(execute(db, {CatalogueRows.at(1), CatalogueRows.at(2)}));
            QVERIFY(model.loadProfileFromDB(db, 1, m_dir.path(), QString(), QString()));
            loaded = model.profileByID(1);
            // What has no column, or is not imported, comes back at its initial value.
            fillExpected(expected, [](const KvProfileField &f) { return f.column == nullptr || f.has(KvProfileField::NotImported); });
        } else {
            QVERIFY2(model.loadProfile(groups, profiles, m_dir.path(), &error), qPrintable(error));
            QCOMPARE(model.cachedItemCount(), 1);
            loaded = model.cachedItemByIndex(0);
        }
        QVERIFY(loaded);
        QCOMPARE(ProfileFixture::differingFields(*loaded, throughDatabase ? expected : p), QStringList());
    }
};

QTEST_MAIN(TestProfileFieldFormats)
#include "tst_kvprofilefieldformats.moc"
