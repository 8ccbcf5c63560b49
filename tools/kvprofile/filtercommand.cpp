// kvprofile filter / accepts: the input file filter of an input set.
#include "kvtoolsupport.h"

#include "kvfileinputfilter.h"

#include <QCommandLineParser>

namespace KvTool {

namespace {

// Shared front half: options, database, loaded filter. False with *status set.
bool loadFilter(QCommandLineParser &parser, const QString &command, const QStringList &arguments,
                KvFileInputFilter &filter, int *status)
{
    // Registered here so that both commands share it. It has to be in place before
    // parseArguments(), because the parser rejects an option it doesn't know.
    parser.addOption({QStringLiteral("input-set"), QStringLiteral("input set number"), QStringLiteral("N")});
    if (!parseArguments(parser, command, arguments, status))
        return false;
    *status = Usage;
    // parseArguments() has already chosen the status for a bad option or for --help (Ok). Only
    // after it has passed is *status set to Usage, which every later early return leaves in place.
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        fail(command + QStringLiteral(": give a database"));
        return false;
    }
    // intOption() accepts an absent option and leaves the default, so without this check a
    // forgotten --input-set would quietly mean set 0.
    if (!parser.isSet(QStringLiteral("input-set"))) {
        fail(command + QStringLiteral(": --input-set N is required"));
        return false;
    }
    int setId = 0;
    if (!intOption(parser, QStringLiteral("input-set"), &setId))
        return false;
    // Runs before the set lookup, which reports a failure only as -1; this call gives the reason
    // in words.
    const QString problem = databaseProblem(positional.first());
    if (!problem.isEmpty()) {
        fail(problem);
        return false;
    }
    // An empty filter would look like an input set that lists no types.
    const int exists = inputSetExists(positional.first(), setId);
    if (exists < 0) {
        fail(QStringLiteral("%1: cannot read its input sets").arg(positional.first()));
        return false;
    }
    if (exists == 0) {
        fail(QStringLiteral("%1: %2 has no input set %3").arg(command, positional.first()).arg(setId));
        return false;
    }
    QString error;
    // withoutPath() drops the path from the front of the loader's error, since this line already
    // begins with it.
    if (!filter.loadFileInputFilterFromDB(positional.first(), setId, &error)) {
        fail(QStringLiteral("%1: cannot load the input filter: %2").arg(positional.first(), withoutPath(error, positional.first())));
        return false;
    }
    *status = Ok;
    return true;
}

} // namespace

int runFilter(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Prints the open-file dialog filter text of input set N."));
    parser.addPositionalArgument(QStringLiteral("DB"), QStringLiteral("profile database"));
    KvFileInputFilter filter;
    int status = Ok;
    if (!loadFilter(parser, QStringLiteral("filter"), arguments, filter, &status))
        return status;
    // Checked after the load, so with two databases given, a problem with the first one is
    // reported before their number is.
    if (parser.positionalArguments().size() != 1)
        return fail(QStringLiteral("filter: give exactly one database"));
    // escaped() turns line breaks within the filter text into \n, so the output is one line. The
    // final newline is added afterwards and print() keeps it.
    print(escaped(filter.openFileInputfilterString()) + QLatin1Char('\n'));
    return Ok;
}

int runAccepts(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Tells for each extension (without the dot) whether input set N accepts it, one line each\n"
        "(\"mp4: yes\"). Exit status 1 when any is refused."));
    parser.addPositionalArgument(QStringLiteral("DB"), QStringLiteral("profile database"));
    parser.addPositionalArgument(QStringLiteral("EXT"), QStringLiteral("extensions to test"), QStringLiteral("EXT..."));
    KvFileInputFilter filter;
    int status = Ok;
    if (!loadFilter(parser, QStringLiteral("accepts"), arguments, filter, &status))
        return status;
    // The first positional argument is the database, already used by loadFilter(); the rest are
    // extensions.
    const QStringList extensions = parser.positionalArguments().mid(1);
    if (extensions.isEmpty())
        return fail(QStringLiteral("accepts: give at least one extension"));
    bool allAccepted = true;
    QString text;
    // A refusal doesn't end the loop, so every extension gets its line. If the set takes mp4 but
    // not xyz, the output is "mp4: yes" and "xyz: no", and the status is 1.
    for (const QString &extension : extensions) {
        const bool accepted = filter.isInputFileExtSupported(extension);
        allAccepted = allAccepted && accepted;
        text += escaped(extension) + (accepted ? QStringLiteral(": yes\n") : QStringLiteral(": no\n"));
    }
    print(text);
    return allAccepted ? Ok : Found;
}

} // namespace KvTool
