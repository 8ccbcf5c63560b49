#include "hxresourcemgr.h"

namespace {
// The host sets the factor once for the whole process; every widget reads it.
double s_zoomDPI = 1.0;
}

double HxResourceMgr::getZoomDPI()
{
    return s_zoomDPI;
}

void HxResourceMgr::setZoomDPI(double factor)
{
    // Also rejects NaN: a factor that is not above 0 would collapse or mirror every size.
    if (!(factor > 0.0))
        return;
    s_zoomDPI = factor;
}
