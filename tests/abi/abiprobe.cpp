/*
 * Implements the probe's variants, so its ABIPROBE_CHANGE conditions must match the header's.
 */
#include "abiprobe.h"

AbiProbe::AbiProbe()
    : m_value(1)
#if ABIPROBE_CHANGE == 1
    , m_added(2)
#endif
{
}

int AbiProbe::value() const
{
    return m_value;
}

#if ABIPROBE_CHANGE == 2
int AbiProbe::added() const
{
    // Yields 2, as m_value stays 1.
    return m_value + 1;
}
#endif
