#ifndef HXRESOURCEMGR_H
#define HXRESOURCEMGR_H

#include "kvprofilehost_export.h"

/**
 * @brief Screen resources of the host: the screen zoom factor.
 *
 * The library multiplies fixed pixel sizes by getZoomDPI() and truncates, and
 * scales the catalogue's icons by it when they are loaded; hosts (and tests)
 * set the factor with setZoomDPI(), before the catalogue is loaded.
 *
 * This "zoom" is the screen factor (1.0, 1.5, 2.0 ...). It is unrelated to the
 * video zoom mode of a profile (0 Full, 1 Letterbox, 4 Pan & Scan, 5 Medium),
 * which CIInput::zoomMode, KvProfileSettingDlg::getzoomSetting() and
 * KvProfileModel::getprofileextdata() carry.
 *
 * @since 1.0
 */
class KVPROFILEHOST_EXPORT HxResourceMgr
{
public:
    /// @return the screen zoom factor; 1.0 until a host sets another one
    static double getZoomDPI();
    /// Sets the factor getZoomDPI() returns. @param factor the factor; values not above 0 are ignored
    static void setZoomDPI(double factor);

private:
    HxResourceMgr() = delete;
};

#endif
