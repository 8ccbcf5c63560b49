#ifndef KVPROFILE3DPANEL_P_H
#define KVPROFILE3DPANEL_P_H

// The "3D Settings" group of the settings dialog: the mapping between the
// 3d_output coding and the controls, their enabling and the preview picture.
// Not part of the public API.

#include "kvprofile_export.h"

#include <QPixmap>
#include <QSize>
#include <QString>

class KvProfileSettingDlgUi;

class KVPROFILE_EXPORT KvProfile3DPanel
{
public:
    /// Number of preview pictures, one per image3D_* property of the dialog.
    static constexpr int PictureCount = 14;

    /// The 3d_output value the controls express; with 3D off (and ignoreEnable false) 0, depth 0, no switch.
    static int outputType(const KvProfileSettingDlgUi &ui, int &depth, bool &switchLR, bool ignoreEnable);
    /// Sets the controls from a 3d_output value; off leaves split screen, half width,
    /// full colour red/cyan and depth 5 ready for when the user turns 3D on.
    static void setOutputType(const KvProfileSettingDlgUi &ui, int type, int depth, bool switchLR);
    /// Enables the mode controls only with 3D on, and each mode's sub-controls only with that mode.
    static void updateControlsState(const KvProfileSettingDlgUi &ui);

    /// Index into the dialog's picture paths for a 3d_output value, in the order of
    /// the image3D_* properties; a value without a picture of its own gets the
    /// half-width side-by-side picture.
    static int pictureIndex(int type);
    /// The picture at path scaled to fit area (device independent pixels) with its aspect
    /// ratio kept, for a screen of device pixel ratio ratio: the pixmap carries the ratio
    /// and comes from the "@2x" variant beside path when the plain picture has fewer
    /// pixels than needed. Null when the path is empty or does not load.
    static QPixmap previewPicture(const QString &path, const QSize &area, qreal ratio = 1.0);

private:
    KvProfile3DPanel() = delete;
};

#endif
