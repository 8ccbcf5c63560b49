// kvprofile COMMAND ...: builds, lists and lints profile databases.
#include "kvtoolsupport.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

// Printed through fromLatin1(), so the text must stay within Latin-1. It shares its name with the
// status KvTool::Usage, which is why statuses are written with their namespace here.
const char Usage[] =
    "Usage: kvprofile COMMAND [ARGUMENTS]\n"
    "\n"
    "Builds, shows and checks KvProfile profile databases.\n"
    "\n"
    "Commands:\n"
    "  build-db OUT.db --groups FILE --profiles FILE [--sets FILE] [--schema FILE] [--sql FILE ...]\n"
    "                  [--keep-ids-from OLD.db] [--strict] [--force]\n"
    "                  check the description files, then create OUT.db (replacing it) from them\n"
    "  list DB --set N [--user FILE] [--recent FILE] [--icons DIR] [--json]\n"
    "                  the catalogue of one profile set as the model shows it\n"
    "  search DB --set N TEXT [--mode words|pattern] [--fields description,format,codecs] [--user FILE] [--json]\n"
    "                  the profiles the picker's search finds for TEXT, best first, with what matched\n"
    "  filter DB --input-set N\n"
    "                  the open-file dialog filter of an input set\n"
    "  accepts DB --input-set N EXT...\n"
    "                  whether the input set accepts each extension (exit 1 if any is refused)\n"
    "  check [DB] [--groups FILE --profiles FILE [--sets FILE]] [--set N] [--icons DIR] [--previous OLD.db]\n"
    "                  [--min-resolution WxH] [--max-resolution WxH] [--json] [--strict]\n"
    "                  list every problem of a catalogue or its description files (exit 1 on errors)\n"
    "  export-user --user FILE OUT.xml [--name NAME ...] [--zoom DIR]\n"
    "                  write user profiles (with their zoom choices) to a file for another installation\n"
    "  import-user DB --set N --user FILE IN.xml [--on-clash rename|skip|replace] [--zoom DIR] [--json]\n"
    "                  add exported user profiles to FILE and print what happened to each\n"
    "\n"
    "\"kvprofile COMMAND --help\" describes a command, \"kvprofile --version\" names the version.\n"
    "Exit status 2: bad arguments or unusable files.\n";

// Qt's own messages go to stderr as the tool's lines, and its notes about the environment
// (a missing XDG_RUNTIME_DIR, which the offscreen platform does not need) not at all.
QString currentInput;

// Replaces Qt's default handler for the whole process, so whatever Qt logs while a command runs
// takes this form on stderr and stays out of the output on stdout.
void toolMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    // Folds a message of several lines into one, so each message gives a single line with the
    // tool's prefix.
    QString line = message.simplified();
    // Swaps Qt's wording for one a user can act on. The input's name is added afterwards, so it is
    // kept for this message as well.
    if (line.contains(QLatin1String("Broken filename passed to function")))
        line = QStringLiteral("a picture file name holds a NUL character; that picture is not shown");
    if (!currentInput.isEmpty())
        line = currentInput + QStringLiteral(": ") + line;
    // Debug and info messages carry no label; all other types, critical ones included, are marked
    // as warnings. After a fatal message Qt ends the program once this handler returns.
    std::fprintf(stderr, "kvprofile: %s%s\n", type == QtDebugMsg || type == QtInfoMsg ? "" : "warning: ", KvTool::escaped(line).toUtf8().constData());
}

} // namespace

int main(int argc, char **argv)
{
    // Installed before the application object exists, so messages from its construction are caught
    // too.
    qInstallMessageHandler(toolMessages);
    // The file a command reads names the Qt messages it causes (a database, then a user file).
    for (int i = 2; i < argc && currentInput.isEmpty(); ++i) {
        // The scan starts at 2, after the program and the command, so argv[i - 1] is always valid.
        // The first argument that is neither an option nor the value of --set is taken: in "list
        // --set 3 cat.db" the 3 is passed over and cat.db is chosen. This happens before
        // QCoreApplication is created, because its constructor may remove arguments from argv.
        if (argv[i][0] != '-' && qstrcmp(argv[i - 1], "--set") != 0)
            currentInput = QString::fromLocal8Bit(argv[i]);
    }
    // Catalogue nodes hold their pictures as images: no command needs a GUI application,
    // a display or a platform plugin.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kvprofile"));

    // The first entry is the program itself. Once the command is taken off as well, the commands
    // receive only their own arguments.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    // A bare call is an error on stderr with status 2, whereas a request for help prints to stdout
    // and succeeds.
    if (arguments.isEmpty())
        return KvTool::fail(QStringLiteral("no command given; see \"kvprofile --help\""));
    const QString command = arguments.takeFirst();
    // Matches only in the command's place. In "kvprofile list --help" the option stays in the list
    // and parseArguments() answers it.
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
        KvTool::print(QString::fromLatin1(Usage));
        return KvTool::Ok;
    }
    // The version macro must expand to a string literal, since QStringLiteral accepts nothing
    // else.
    if (command == QLatin1String("--version") || command == QLatin1String("version")) {
        KvTool::print(QStringLiteral("kvprofile %1\n").arg(QStringLiteral(KVPROFILE_TOOL_VERSION)));
        return KvTool::Ok;
    }
    // Names are compared exactly, case included, and the command's return value becomes the exit
    // status of the process.
    if (command == QLatin1String("build-db"))
        return KvTool::runBuildDb(arguments);
    if (command == QLatin1String("list"))
        return KvTool::runList(arguments);
    if (command == QLatin1String("search"))
        return KvTool::runSearch(arguments);
    if (command == QLatin1String("filter"))
        return KvTool::runFilter(arguments);
    if (command == QLatin1String("accepts"))
        return KvTool::runAccepts(arguments);
    if (command == QLatin1String("check"))
        return KvTool::runCheck(arguments);
    if (command == QLatin1String("export-user"))
        return KvTool::runExportUser(arguments);
    if (command == QLatin1String("import-user"))
        return KvTool::runImportUser(arguments);
    // Reached when no name matched. The name is echoed through fail(), which escapes any control
    // characters typed in it.
    return KvTool::fail(QStringLiteral("unknown command \"%1\"; see \"kvprofile --help\"").arg(command));
}
