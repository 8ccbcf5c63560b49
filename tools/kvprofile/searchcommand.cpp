// kvprofile search: what a user typing TEXT into the picker's search field finds, ranked.
#include "kvtoolsupport.h"

#include "kvprofileallgroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilesearchmatcher_p.h"
#include "kvprofilesearchproxy_p.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace KvTool {

namespace {

// Searches the loaded "All Profiles" group for one text and prints the ranked hits as plain text
// or JSON. The options are checked first, then the database is loaded into a model, and one of two
// searches turns rows into hits: the words search ranks them through a matcher, the pattern search
// runs one regular expression over the names. A hit holds a row number, not a pointer, so printing
// looks the profile up again, and the group must not change between search and print. The row
// number serves the model index and the group's item list alike, so both have to list the profiles
// in the same order.
struct SearchOptions {
    QString text;
    bool words = false;
    // Starts with no flag set, which searches the names alone. Only the words search reads it,
    // though a bad --fields list is rejected in both modes.
    KvProfileTypes::SearchFields fields;
};

// One row found: its place in "All Profiles", how it matched and the matched parts of its name.
struct Hit {
    int row = 0;
    // A smaller rank is a better match and sorts first. The pattern search leaves 0 here, and
    // rankName() then ignores it.
    int rank = 0;
    QList<KvProfileSearchMatcher::Range> parts;
};

QString rankName(int rank, bool words)
{
    // Pattern hits carry no real rank, so this test has to come before the switch, which would
    // otherwise name whatever rank has the value 0.
    if (!words)
        return QStringLiteral("pattern");
    switch (rank) {
    case KvProfileSearchMatcher::NamePrefix:
        return QStringLiteral("name start");
    case KvProfileSearchMatcher::WordPrefix:
        return QStringLiteral("word start");
    case KvProfileSearchMatcher::InsideWord:
        return QStringLiteral("inside a word");
    // A rank outside the three name ranks means the words were found with the help of the extra
    // fields. NoMatch would end here too, but searchWords() drops those rows first.
    default:
        return QStringLiteral("other field");
    }
}

// Builds the text searched beside the name. The space between the parts keeps the last word of one
// field from running into the first word of the next.
QString otherFields(const KvProfileItem *profile, KvProfileTypes::SearchFields fields)
{
    QStringList texts;
    if (fields & KvProfileTypes::SearchField::Description)
        texts << profile->description();
    if (fields & KvProfileTypes::SearchField::Format)
        texts << profile->format_name << profile->format_ext;
    if (fields & KvProfileTypes::SearchField::Codecs)
        texts << profile->video_codec_name << profile->audio_codec_name;
    return texts.join(QLatin1Char(' '));
}

// Adds flags to *fields and returns false at the first unknown name, leaving the flags set so far;
// the caller then gives up, so they are not used. An empty list is valid and adds nothing.
// "format,,codecs" passes because empty parts are skipped, but "format, ,codecs" fails: the blank
// part is not empty when split and is trimmed to nothing afterwards.
bool parseFields(const QString &list, KvProfileTypes::SearchFields *fields)
{
    for (const QString &field : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = field.trimmed().toLower();
        // The name is searched in any case, so "name" is accepted without a flag.
        if (name == QLatin1String("name"))
            continue;
        if (name == QLatin1String("description"))
            *fields |= KvProfileTypes::SearchField::Description;
        else if (name == QLatin1String("format"))
            *fields |= KvProfileTypes::SearchField::Format;
        else if (name == QLatin1String("codecs"))
            *fields |= KvProfileTypes::SearchField::Codecs;
        else
            return false;
    }
    return true;
}

// The words search, as the popup runs it over "All Profiles".
QList<Hit> searchWords(const KvProfileModel &model, const KvProfileAllGroup &all, const SearchOptions &options,
                       bool *close)
{
    KvProfileSearchMatcher matcher;
    // groupModelIndex() takes a non-const group, hence the cast on a group that is only read here.
    const QModelIndex allIndex = model.groupModelIndex(const_cast<KvProfileAllGroup *>(&all));
    const int rows = model.rowCount(allIndex);
    // Gets one entry for each row, as the matcher does, so one row number fits the names, the
    // matcher and the model. A row without a profile is still added, with empty extra text;
    // leaving it out would shift the rows after it.
    QStringList names;
    for (int row = 0; row < rows; ++row) {
        const KvProfileItem *profile = all.item(row);
        names << model.data(model.index(row, 0, allIndex)).toString();
        matcher.addRow(names.last(), profile ? otherFields(profile, options.fields) : QString());
    }
    matcher.setText(options.text);
    QList<Hit> hits;
    // A text without words ends here, before run(), and leaves *close as the caller set it.
    if (!matcher.hasWords())
        return hits;
    // The ranks and closeMatches() are read only after this call, once the rows and the text are
    // in place.
    matcher.run();
    *close = matcher.closeMatches();
    for (int row = 0; row < rows; ++row) {
        if (matcher.rank(row) != KvProfileSearchMatcher::NoMatch)
            hits.append({row, matcher.rank(row), matcher.matchedRanges(names.at(row), *close)});
    }
    // The sort must be stable: rows of equal rank keep their order in "All Profiles". Rows 0, 1
    // and 2 with ranks 2, 0 and 2 come out as 1, 0, 2.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit &a, const Hit &b) { return a.rank < b.rank; });
    return hits;
}

// The classic search: the text, "(", ")" and "*" escaped, as a case-insensitive expression over the names.
QList<Hit> searchPattern(const KvProfileModel &model, const KvProfileAllGroup &all, const SearchOptions &options)
{
    QList<Hit> hits;
    const QString fragment = KvProfileViewSearch::escapeSearchText(options.text);
    const QRegularExpression expression(fragment, QRegularExpression::CaseInsensitiveOption);
    const QModelIndex allIndex = model.groupModelIndex(const_cast<KvProfileAllGroup *>(&all));
    // An empty expression is valid and would match every name with length 0, so it is refused on
    // its own. A text that does not form a valid expression finds nothing and raises no error.
    if (fragment.isEmpty() || !expression.isValid())
        return hits;
    for (int row = 0; row < model.rowCount(allIndex); ++row) {
        const QString name = model.data(model.index(row, 0, allIndex)).toString();
        const QRegularExpressionMatch match = expression.match(name);
        // Only the first match in a name is kept: "hd" in "Full HD HD" gives start 5 and length 2,
        // marked as "Full [HD] HD". An expression such as "x?" can match with length 0, which
        // still counts as a hit and shows as "[]".
        if (match.hasMatch())
            hits.append({row, 0, {{int(match.capturedStart()), int(match.capturedLength())}}});
    }
    return hits;
}

QString foundCount(int count)
{
    if (count == 0)
        return QStringLiteral("No profile found");
    if (count == 1)
        return QStringLiteral("1 profile found");
    return QStringLiteral("%1 profiles found").arg(count);
}

// The name with each matched part between "[" and "]".
QString marked(const QString &name, const QList<KvProfileSearchMatcher::Range> &parts)
{
    // The parts must be in ascending order and must not overlap, because "at" only moves forward.
    // "MP4 Video" with the part (0, 3) first yields "[MP4]" and moves "at" to 3; the rest, "
    // Video", is added at the end.
    QString text;
    int at = 0;
    for (const KvProfileSearchMatcher::Range &part : parts) {
        text += name.mid(at, part.start - at) + QLatin1Char('[') + name.mid(part.start, part.length) + QLatin1Char(']');
        at = part.start + part.length;
    }
    return text + name.mid(at);
}

// Builds the text and the JSON rows in one pass and prints only one of them, so both forms show
// the same hits in the same order.
void printHits(const KvProfileModel &model, const KvProfileAllGroup &all, const SearchOptions &options,
               const QList<Hit> &hits, bool close, bool json)
{
    const QModelIndex allIndex = model.groupModelIndex(const_cast<KvProfileAllGroup *>(&all));
    QJsonArray rows;
    // The three values go into one arg() call, which replaces them in a single pass. With chained
    // calls, a "%2" typed by the user would be taken for a place marker.
    QString text = QStringLiteral("%1 for \"%2\" (%3 mode)\n")
                       .arg(foundCount(int(hits.size())), options.text,
                            options.words ? QStringLiteral("words") : QStringLiteral("pattern"));
    if (close)
        text += QStringLiteral("no exact match; close matches:\n");
    int place = 0;
    for (const Hit &hit : hits) {
        const KvProfileItem *profile = all.item(hit.row);
        const QString name = model.data(model.index(hit.row, 0, allIndex)).toString();
        // A row without a profile is printed with the id -1 and not dropped, so the count in the
        // heading agrees with the rows.
        const int id = profile ? profile->profileID() : -1;
        // The numbers go in first, padded to 3 and 5 characters to line up the columns. The name
        // comes last, together with the rank, so a "%" in it is not replaced.
        text += QStringLiteral("%1. %2  %3  (%4)\n").arg(++place, 3).arg(id, 5).arg(marked(name, hit.parts),
                                                                             rankName(hit.rank, options.words));
        QJsonArray parts;
        for (const KvProfileSearchMatcher::Range &part : hit.parts)
            parts.append(QJsonObject{{QStringLiteral("start"), part.start},
                                     {QStringLiteral("length"), part.length},
                                     {QStringLiteral("text"), name.mid(part.start, part.length)}});
        // The JSON name stays free of brackets; the matched parts are given beside it as start,
        // length and text.
        rows.append(QJsonObject{{QStringLiteral("id"), id},
                                {QStringLiteral("name"), name},
                                {QStringLiteral("match"), rankName(hit.rank, options.words)},
                                {QStringLiteral("matched"), parts}});
    }
    if (!json) {
        print(text);
        return;
    }
    const QJsonObject root{{QStringLiteral("text"), options.text},
                           {QStringLiteral("mode"), options.words ? QStringLiteral("words") : QStringLiteral("pattern")},
                           {QStringLiteral("close"), close},
                           {QStringLiteral("count"), int(hits.size())},
                           {QStringLiteral("profiles"), rows}};
    print(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented)));
}

// Fills both outputs and returns false on the first problem. They may be partly filled by then, so
// the caller must not use them after false.
bool readSearchOptions(const QCommandLineParser &parser, SearchOptions *options, int *profileSet)
{
    // This count comes first because at(1) below relies on it. Unquoted, "full hd" arrives as two
    // arguments, which makes three with the database.
    if (parser.positionalArguments().size() != 2) {
        fail(QStringLiteral("search: give a database and one search text (quote a text of several words)"));
        return false;
    }
    if (!parser.isSet(QStringLiteral("set"))) {
        fail(QStringLiteral("search: --set N is required"));
        return false;
    }
    if (!intOption(parser, QStringLiteral("set"), profileSet))
        return false;
    // The option has "words" as its default, so a missing --mode passes this test.
    const QString mode = parser.value(QStringLiteral("mode"));
    if (mode != QLatin1String("words") && mode != QLatin1String("pattern")) {
        fail(QStringLiteral("search: --mode is \"pattern\" or \"words\", not \"%1\"").arg(mode));
        return false;
    }
    options->words = mode == QLatin1String("words");
    options->text = parser.positionalArguments().at(1);
    if (!parseFields(parser.value(QStringLiteral("fields")), &options->fields)) {
        fail(QStringLiteral("search: --fields takes description, format and codecs, separated by commas"));
        return false;
    }
    return true;
}

} // namespace

int runSearch(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Loads profile set N and prints the profiles a user typing TEXT into the picker's search field finds,\n"
        "best first, each with its id, its name with the matched parts in [ ] and how it matched.\n"
        "Exit status 1 when nothing is found."));
    parser.addPositionalArgument(QStringLiteral("DB"), QStringLiteral("profile database"));
    parser.addPositionalArgument(QStringLiteral("TEXT"), QStringLiteral("the text typed"));
    parser.addOption({QStringLiteral("set"), QStringLiteral("profile set to load"), QStringLiteral("N")});
    parser.addOption({QStringLiteral("mode"), QStringLiteral("pattern (the classic search) or words (default)"),
                      QStringLiteral("MODE"), QStringLiteral("words")});
    parser.addOption({QStringLiteral("fields"),
                      QStringLiteral("words mode: also match description, format, codecs (comma-separated)"),
                      QStringLiteral("LIST")});
    parser.addOption({QStringLiteral("user"), QStringLiteral("user profile file"), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("print JSON instead of text")});
    int status = Ok;
    if (!parseArguments(parser, QStringLiteral("search"), arguments, &status))
        return status;
    SearchOptions options;
    int profileSet = 0;
    if (!readSearchOptions(parser, &options, &profileSet))
        return Usage;
    const QString path = parser.positionalArguments().first();
    // Checked before the load, so that a bad path gets its own message and not a load error.
    const QString problem = databaseProblem(path);
    if (!problem.isEmpty())
        return fail(problem);

    KvProfileModel model;
    QString error;
    if (!model.loadProfileFromDB(path, profileSet, QString(), parser.value(QStringLiteral("user")), QString(), &error))
        return fail(QStringLiteral("%1: cannot load the catalogue: %2").arg(path, withoutPath(error, path)));
    const KvProfileAllGroup *all = model.groupAll();
    if (!all)
        return fail(QStringLiteral("%1: profile set %2 has no \"All Profiles\" group").arg(path).arg(profileSet));
    // Has to start as false: the pattern search does not set it, and the words search leaves it
    // alone when the text holds no words.
    bool close = false;
    const QList<Hit> hits = options.words ? searchWords(model, *all, options, &close) : searchPattern(model, *all, options);
    // Printed for an empty result too, so JSON readers get a document with count 0.
    printHits(model, *all, options, hits, close, parser.isSet(QStringLiteral("json")));
    return hits.isEmpty() ? Found : Ok;
}

} // namespace KvTool
