#ifndef ABIPROBE_H
#define ABIPROBE_H

// A class built three ways, to see the ABI comparison tell a compatible change
// from a breaking one. ABIPROBE_CHANGE: 0 as released, 1 a data member added
// (the size changes), 2 a function added.
class __attribute__((visibility("default"))) AbiProbe
{
public:
    AbiProbe();
    int value() const;
#if ABIPROBE_CHANGE == 2
    int added() const;
#endif

private:
    int m_value;
#if ABIPROBE_CHANGE == 1
    int m_added;
#endif
};

#endif
