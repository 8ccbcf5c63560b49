// The zoom store ("profileext.data"): load, save, and the saved store loads back equal.
#include "fuzzsupport.h"

#include "kvprofileextdata.h"

#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace FuzzSupport;
    const QString file = path(QStringLiteral("profileext.data"));
    const QString saved = path(QStringLiteral("saved.data"));
    writeFile(file, bytes(data, size));
    QFile::remove(saved);

    KvProfileExtData store;
    if (store.loadFromFile(file) < 0)
        return 0;
    if (store.saveToFile(saved) < 0)
        broken("a loaded zoom store could not be saved");
    KvProfileExtData again;
    if (again.loadFromFile(saved) < 0)
        broken("a saved zoom store does not load back");
    // Entries of ids below 1 are not written.
    QMap<int, int> kept = store.entries();
    for (auto it = kept.begin(); it != kept.end();)
        it = it.key() < 1 ? kept.erase(it) : std::next(it);
    if (again.entries() != kept)
        broken("a saved zoom store loads back with other entries");
    return 0;
}
