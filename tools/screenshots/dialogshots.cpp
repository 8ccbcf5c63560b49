#include "kvscreenshots.h"

QStringList renderDialogShots(const KvShotContext &)
{
    return {};
}
