#include "kvscreenshots.h"

QStringList renderPickerShots(const KvShotContext &)
{
    return {};
}
