// kvprofile export-user / import-user: user profiles from one installation to another.
#include "kvtoolsupport.h"

#include "kvprofile.h"
#include "kvprofileextdata.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"

#include <QCommandLineParser>
#include <QSet>
#include <QFileInfo>
#include <QJsonArray>
#include "kvxmlfile_p.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace KvTool {

namespace {

// A FIFO or a device would block the read, or become a plain file when written.
QString notAFile(const QString &path)
{
    // An empty result means the path may be used. Callers must ask before they open the path,
    // since opening a FIFO can already block.
    if (KvXmlFile::isSpecialFile(path))
        return QStringLiteral("%1: not a file; nothing written").arg(path);
    return QString();
}

// A file the user owns must load before anything overwrites it.
QString unusableUserFile(const QString &path)
{
    // The special-file test has to precede the probe, which reads the file.
    const QString problem = notAFile(path);
    if (!problem.isEmpty())
        return problem;
    KvXmlFile::ReadFault fault;
    // The root element name is not asked for here, so nullptr is passed; only the outcome and, for
    // a refusal, the fault matter.
    switch (KvXmlFile::probe(path, nullptr, QLatin1String("Profile"), KvXmlFile::MaxUserRecords, &fault)) {
    case KvXmlFile::Loaded:
    // A missing file is as good as a loaded one: there is nothing to lose, and the import can
    // create it.
    case KvXmlFile::Missing:
        return QString();
    case KvXmlFile::Unreadable:
        return QStringLiteral("%1: cannot be read or is not well-formed XML; nothing written").arg(path);
    case KvXmlFile::TooDeep:
        return QStringLiteral("%1: nested too deeply; nothing written").arg(path);
    // Leaves the switch for the message at the end, the only one that uses the line and reason
    // from the fault.
    case KvXmlFile::Refused:
        break;
    }
    return QStringLiteral("%1:%2: refused: %3; nothing written").arg(path).arg(fault.line).arg(fault.reason);
}

// Returns true without touching the model when --zoom is absent, and false with *problem set on
// failure. Export and import both call it once the user profiles are in the model and before
// anything is written.
bool loadZoom(KvProfileModel &model, const QCommandLineParser &parser, QString *problem)
{
    if (!parser.isSet(QStringLiteral("zoom")))
        return true;
    const QString dir = parser.value(QStringLiteral("zoom"));
    // The directory is tested by itself, so a mistyped path is reported as such and not as an
    // unreadable store.
    if (!QFileInfo(dir).isDir()) {
        *problem = QStringLiteral("%1: no such directory").arg(dir);
        return false;
    }
    *problem = notAFile(dir + QStringLiteral("/profileext.data"));
    if (!problem->isEmpty())
        return false;
    if (!model.loadprofileextdata(dir)) {
        *problem = QStringLiteral("%1/profileext.data: cannot be read; nothing written").arg(dir);
        return false;
    }
    return true;
}

// Lists one line for each profile, grouped by outcome, then a line of totals. Names pass through
// escaped() here; reportJson() takes them as they are, because the JSON writer does its own
// escaping.
QString reportText(const KvProfileModel::UserImportReport &report, const QString &userFile)
{
    QString text;
    for (const QString &name : report.added)
        text += QStringLiteral("added: %1\n").arg(escaped(name));
    // Both names go into one arg() call, so a "%2" inside the old name is not replaced by the new
    // one.
    for (const auto &pair : report.renamed)
        text += QStringLiteral("renamed: %1 -> %2\n").arg(escaped(pair.first), escaped(pair.second));
    for (const QString &name : report.skipped)
        text += QStringLiteral("skipped: %1\n").arg(escaped(name));
    for (const QString &name : report.replaced)
        text += QStringLiteral("replaced: %1\n").arg(escaped(name));
    for (const auto &pair : report.refused)
        text += QStringLiteral("refused: \"%1\" (%2)\n").arg(escaped(pair.first), escaped(pair.second));
    // Printed even when all the lists are empty. With two names added and one renamed, the line
    // reads "2 added, 1 renamed, 0 skipped, 0 replaced, 0 refused" after the file name.
    text += QStringLiteral("%1: %2 added, %3 renamed, %4 skipped, %5 replaced, %6 refused\n")
                .arg(escaped(userFile))
                .arg(report.added.size())
                .arg(report.renamed.size())
                .arg(report.skipped.size())
                .arg(report.replaced.size())
                .arg(report.refused.size());
    return text;
}

// Carries the same five outcomes as the text report, plus the ids. The lists are present even when
// empty, so a reader need not test for missing keys.
QJsonObject reportJson(const KvProfileModel::UserImportReport &report, const QString &userFile)
{
    QJsonArray renamed;
    for (const auto &pair : report.renamed)
        renamed.append(QJsonObject{{QStringLiteral("from"), pair.first}, {QStringLiteral("to"), pair.second}});
    QJsonArray refused;
    for (const auto &pair : report.refused)
        refused.append(QJsonObject{{QStringLiteral("name"), pair.first}, {QStringLiteral("reason"), pair.second}});
    // A string list converts to a JSON array in one call, but a list of ints does not, so the ids
    // are copied one by one.
    QJsonArray ids;
    for (int id : report.ids)
        ids.append(id);
    return QJsonObject{{QStringLiteral("userFile"), userFile},
                       {QStringLiteral("added"), QJsonArray::fromStringList(report.added)},
                       {QStringLiteral("renamed"), renamed},
                       {QStringLiteral("skipped"), QJsonArray::fromStringList(report.skipped)},
                       {QStringLiteral("replaced"), QJsonArray::fromStringList(report.replaced)},
                       {QStringLiteral("refused"), refused},
                       {QStringLiteral("ids"), ids}};
}

} // namespace

// Works in a fixed order: arguments, both paths, a probe of the input, the load, the zoom store,
// the names, and last the write. A failure on the way returns before exportUserProfiles(), so the
// output stays untouched.
int runExportUser(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes user profiles of a user profile file to OUT.xml (the same format, with each profile's zoom\n"
        "choice when --zoom names the directory of profileext.data), all of them or those named with --name.\n"
        "OUT.xml is replaced as a whole or not at all. Exit status 2 on bad input; nothing is written then."));
    parser.addPositionalArgument(QStringLiteral("OUT.xml"), QStringLiteral("file to write"));
    parser.addOption({QStringLiteral("user"), QStringLiteral("user profile file to read"), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("name"), QStringLiteral("export the user profiles of this name (repeatable)"), QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("zoom"), QStringLiteral("directory of the zoom store profileext.data"), QStringLiteral("DIR")});
    int status = Ok;
    if (!parseArguments(parser, QStringLiteral("export-user"), arguments, &status))
        return status;
    if (parser.positionalArguments().size() != 1)
        return fail(QStringLiteral("export-user: give exactly one output file"));
    if (!parser.isSet(QStringLiteral("user")))
        return fail(QStringLiteral("export-user: --user FILE is required"));
    const QString userFile = parser.value(QStringLiteral("user"));
    const QString out = parser.positionalArguments().first();
    // Unlike the import, which may start a new user file, an export needs an existing one.
    if (!QFileInfo::exists(userFile))
        return fail(QStringLiteral("%1: no such file").arg(userFile));
    if (KvXmlFile::isSpecialFile(userFile))
        return fail(QStringLiteral("%1: not a file").arg(userFile));
    // The output is tested before the input is parsed. The variable is used again for the result
    // of loadZoom().
    QString problem = notAFile(out);
    if (!problem.isEmpty())
        return fail(problem);
    // The library reads any other file as an empty user file: exporting "nothing" would hide the mistake.
    QString root;
    KvXmlFile::ReadFault fault;
    // The probe yields both the outcome and the root element name, which is compared below. A
    // refusal is reported apart from the other failures because it alone comes with a line and a
    // reason.
    const KvXmlFile::Result probed = KvXmlFile::probe(userFile, &root, QLatin1String("Profile"), KvXmlFile::MaxUserRecords, &fault);
    if (probed == KvXmlFile::Refused)
        return fail(QStringLiteral("%1:%2: refused: %3").arg(userFile).arg(fault.line).arg(fault.reason));
    if (probed == KvXmlFile::Unreadable || probed == KvXmlFile::TooDeep)
        return fail(QStringLiteral("%1: cannot be read or is not well-formed XML").arg(userFile));
    // Well-formed XML of some other kind gets past the tests above and is stopped here; the
    // message shows the root element that was found.
    if (root != QLatin1String("UserProfileSet"))
        return fail(QStringLiteral("%1: not a user profile file: root element \"%2\", not \"UserProfileSet\"").arg(userFile, root));

    KvProfileModel model;
    // No database is loaded for an export, so the user group is made by hand. It needs its model
    // set and has to be entered both in the model's cached groups and under the root group before
    // the file is loaded into it.
    auto *user = new KvProfileUserGroup(0, QStringLiteral("User Defined"), &model);
    user->setModel(&model);
    model.appendCachedGroup(user);
    model.rootGroup()->appendGroup(user, 0);
    if (!KvProfile().loadUserProfileFile(user, userFile, QString()))
        return fail(QStringLiteral("%1: cannot be read as a user profile file").arg(userFile));
    if (!loadZoom(model, parser, &problem))
        return fail(problem);

    // Stays empty when no --name is given, which stands for all user profiles.
    QList<int> ids;
    for (const QString &name : parser.values(QStringLiteral("name"))) {
        bool found = false;
        for (int i = 0; i < user->directItemCount(); ++i) {
            const KvProfileItem *profile = user->directItem(i);
            // The comparison is exact, including upper and lower case. The loop goes on after a
            // hit, so several profiles that share the name are all exported.
            if (profile->nativeName() == name) {
                ids.append(profile->profileID());
                found = true;
            }
        }
        // One unknown name ends the whole export before the write, even if the other names were
        // found.
        if (!found)
            return fail(QStringLiteral("%1: no user profile is named \"%2\"").arg(userFile, name));
    }
    if (!model.exportUserProfiles(out, ids))
        return fail(QStringLiteral("%1: cannot be written").arg(out));
    // The ids may repeat when the same --name is given twice, so the distinct ones are counted:
    // [7, 7] reports 1 profile. With no ids, the count is that of the whole user group.
    const int written = ids.isEmpty() ? user->directItemCount() : int(QSet<int>(ids.cbegin(), ids.cend()).size());
    print(QStringLiteral("%1: %2 user profile(s) written\n").arg(escaped(out)).arg(written));
    return Ok;
}

// Loads the catalogue together with the target user file, merges IN.xml into the model, and then
// writes the model back to that file. The catalogue is needed because name clashes are judged
// against the profiles it shows.
int runImportUser(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Adds the profiles of an exported file IN.xml to the user profile file FILE as new user profiles of\n"
        "profile set N of DB (new ids from the user block; zoom choices into profileext.data when --zoom names\n"
        "its directory). A name the catalogue already shows is renamed (\"Name (2)\"), skipped, or replaces the\n"
        "user profile of that name (a shipped profile is never replaced; its name is renamed). FILE is written\n"
        "atomically and the report printed. Exit status 2 on bad input; nothing is written then."));
    parser.addPositionalArgument(QStringLiteral("DB"), QStringLiteral("profile database"));
    parser.addPositionalArgument(QStringLiteral("IN.xml"), QStringLiteral("exported user profiles"));
    parser.addOption({QStringLiteral("set"), QStringLiteral("profile set to load"), QStringLiteral("N")});
    parser.addOption({QStringLiteral("user"), QStringLiteral("user profile file to add to"), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("on-clash"), QStringLiteral("rename (default), skip or replace"), QStringLiteral("POLICY")});
    parser.addOption({QStringLiteral("zoom"), QStringLiteral("directory of the zoom store profileext.data"), QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("print the report as JSON")});
    int status = Ok;
    if (!parseArguments(parser, QStringLiteral("import-user"), arguments, &status))
        return status;
    if (parser.positionalArguments().size() != 2)
        return fail(QStringLiteral("import-user: give a database and the file to import"));
    if (!parser.isSet(QStringLiteral("set")))
        return fail(QStringLiteral("import-user: --set N is required"));
    if (!parser.isSet(QStringLiteral("user")))
        return fail(QStringLiteral("import-user: --user FILE is required"));
    int profileSet = 0;
    if (!intOption(parser, QStringLiteral("set"), &profileSet))
        return Usage;
    // The default holds both without --on-clash and with an explicit "rename".
    KvProfileModel::UserImportClash policy = KvProfileModel::RenameOnClash;
    // Without the option the value is empty and matches no policy, so the last test also asks
    // isSet(). An empty value that was really given, as in "--on-clash=", is thereby rejected.
    const QString clash = parser.value(QStringLiteral("on-clash"));
    if (clash == QLatin1String("skip"))
        policy = KvProfileModel::SkipOnClash;
    else if (clash == QLatin1String("replace"))
        policy = KvProfileModel::ReplaceOnClash;
    else if (parser.isSet(QStringLiteral("on-clash")) && clash != QLatin1String("rename"))
        return fail(QStringLiteral("import-user: --on-clash takes rename, skip or replace, not \"%1\"").arg(clash));

    const QString path = parser.positionalArguments().at(0);
    const QString in = parser.positionalArguments().at(1);
    const QString userFile = parser.value(QStringLiteral("user"));
    QString problem = databaseProblem(path);
    if (!problem.isEmpty())
        return fail(problem);
    // This file is read by the load below and overwritten at the end. If a damaged one were let
    // through, the save could replace its profiles with the few that were read.
    problem = unusableUserFile(userFile);
    if (!problem.isEmpty())
        return fail(problem);
    // Only the kind of file is tested here; its content is judged by importUserProfiles() and
    // comes back in the report.
    problem = notAFile(in);
    if (!problem.isEmpty())
        return fail(problem);

    KvProfileModel model;
    QString error;
    if (!model.loadProfileFromDB(path, profileSet, QString(), userFile, QString(), &error))
        return fail(QStringLiteral("%1: cannot load the catalogue: %2").arg(path, withoutPath(error, path)));
    // The imported profiles need this group to go into, so a set without it is turned down before
    // the import.
    if (!model.groupUserDefined())
        return fail(QStringLiteral("import-user: profile set %1 has no \"User Defined\" group").arg(profileSet));
    // The store is loaded before the import, so the later save starts from the zoom choices
    // already there. Without --zoom it is neither read nor written.
    if (!loadZoom(model, parser, &problem))
        return fail(problem);

    // Changes the model only. The user file keeps its old content until saveUserProfiles() below.
    const KvProfileModel::UserImportReport report = model.importUserProfiles(in, policy);
    // Only an input that could not be read as a whole is an error. Single refused profiles are
    // listed in the report, and the command still ends with Ok.
    if (!report.fileRead)
        return fail(report.error + QStringLiteral(" Nothing written."));
    if (!model.saveUserProfiles(userFile))
        return fail(QStringLiteral("%1: cannot be written; it is left as it was").arg(userFile));
    if (parser.isSet(QStringLiteral("zoom")) && !model.saveprofileextdata(parser.value(QStringLiteral("zoom"))))
        return fail(QStringLiteral("%1/profileext.data: cannot be written").arg(parser.value(QStringLiteral("zoom"))));

    // The report is printed only after the saves have succeeded, so it does not announce profiles
    // that failed to reach the file.
    if (parser.isSet(QStringLiteral("json")))
        print(QString::fromUtf8(QJsonDocument(reportJson(report, userFile)).toJson(QJsonDocument::Indented)));
    else
        print(reportText(report, userFile));
    return Ok;
}

} // namespace KvTool
