#ifndef HXRESOURCEMGR_H
#define HXRESOURCEMGR_H

#include "kvprofilehost_export.h"

/**
 * Screen resources of the host. The library multiplies fixed pixel sizes by
 * getZoomDPI() and truncates; hosts (and tests) set the factor with setZoomDPI().
 */
class KVPROFILEHOST_EXPORT HxResourceMgr
{
public:
    /// The screen zoom factor; 1.0 until a host sets another one.
    static double getZoomDPI();
    /// Sets the factor returned by getZoomDPI(); values not above 0 are ignored.
    static void setZoomDPI(double factor);

private:
    HxResourceMgr() = delete;
};

#endif
