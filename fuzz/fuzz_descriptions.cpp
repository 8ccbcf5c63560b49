// The description files read straight into a catalogue (groups file, NUL, profiles file).
//
// Profile ids come from a counter the library never resets, so once a long run has
// handed out every id the profiles file is still read but its profiles are refused.
#include "fuzzsupport.h"

#include "kvprofilemodel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace FuzzSupport;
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
