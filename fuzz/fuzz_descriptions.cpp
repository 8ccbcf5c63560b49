// The description files read straight into a catalogue (groups file, NUL, profiles file).
//
// Profile ids come from a counter the library never resets, and a load that would pass
// the last id is refused. A run hands out every id within a few minutes; from then on no
// profile would load and the walk below would see empty groups only. So when the ids run
// low, a timed run starts itself again with the same arguments and the time it has left,
// and the fuzzer goes on from its corpus directory, which holds every input it kept.
#include "fuzzsupport.h"

#include "kvprofile.h"
#include "kvprofilemodel.h"
#include "kvprofileusergroup.h"

#include <QDir>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Fewer ids left than a typical input holds profiles: a fresh process serves better.
constexpr int IdsKeptInReserve = 256;
// The end of the whole run in seconds since the epoch, passed on to the restarted process.
const char DeadlineVariable[] = "KVPROFILE_FUZZ_DEADLINE";
const std::string TimeFlag = "-max_total_time=";

std::vector<std::string> s_arguments;
long s_runs = 0;

void startAgain()
{
    const char *deadline = getenv(DeadlineVariable);
    if (!deadline)
        return; // not a timed run, e.g. inputs replayed one by one: those must not repeat
    const long left = std::strtol(deadline, nullptr, 10) - long(std::time(nullptr));
    if (left < 2)
        return;
    std::vector<std::string> arguments = s_arguments;
    for (std::string &argument : arguments) {
        if (argument.rfind(TimeFlag, 0) == 0)
            argument = TimeFlag + std::to_string(left);
    }
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(&argument[0]);
    argv.push_back(nullptr);
    fprintf(stderr, "INFO: description profile ids used up after %ld inputs; starting again for %lds\n", s_runs, left);
    fflush(stderr);
    // No destructor runs across exec: the harness's directory goes now.
    QDir(FuzzSupport::start().path()).removeRecursively();
    execv("/proc/self/exe", argv.data());
    perror("execv");
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    s_arguments.assign(*argv, *argv + *argc);
    if (!getenv(DeadlineVariable)) {
        for (const std::string &argument : s_arguments) {
            const long seconds = argument.rfind(TimeFlag, 0) == 0 ? std::strtol(argument.c_str() + TimeFlag.size(), nullptr, 10) : 0;
            if (seconds > 0)
                setenv(DeadlineVariable, std::to_string(long(std::time(nullptr)) + seconds).c_str(), 1);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace FuzzSupport;
    if (KvProfile::nextDescriptionProfileID() > KvProfileUserGroup::MaxProfileID + 1 - IdsKeptInReserve)
        startAgain();
    ++s_runs;
    const QString groups = path(QStringLiteral("groups.xml"));
    const QString profiles = path(QStringLiteral("profiles.xml"));
    const auto files = split(bytes(data, size));
    writeFile(groups, files.first);
    writeFile(profiles, files.second);

    KvProfileModel model;
    QString error;
    if (!model.loadProfile(groups, profiles, iconDirectory(), &error) && error.isEmpty())
        broken("a failed load gave no reason");
    // Walk what was loaded the way a view would.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex group = model.index(row, 0);
        model.data(group, Qt::DisplayRole);
        for (int child = 0; child < model.rowCount(group); ++child)
            model.data(model.index(child, 0, group), Qt::DisplayRole);
    }
    return 0;
}
