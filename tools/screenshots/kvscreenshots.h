#ifndef KVSCREENSHOTS_H
#define KVSCREENSHOTS_H

#include <QString>
#include <QStringList>

class KvProfileModel;
class QObject;

/// What the renderers need: a loaded catalogue and where to write.
struct KvShotContext
{
    KvProfileModel *model = nullptr; ///< loaded catalogue (sample set)
    QString outputDir;               ///< PNG files go here
    QString iconDir;                 ///< the catalogue's icon directory (for 3D previews)
    double zoom = 1.0;               ///< zoom factor the pictures are taken at; used in file names
    QString look;                    ///< added to file names: "-hc-black", "-rtl"; empty for the default look
};

/// Renders the closed box (both modes) and the open popup (on a group, and
/// with "mp4" searched). Returns the files written.
QStringList renderPickerShots(const KvShotContext &context);
/// Sets the 14 image3D_* preview properties of a settings dialog from the pictures in previewDir.
void applyPreviewPictures(QObject *dialog, const QString &previewDir);
/// Renders the settings dialog for a video, an audio-only and a 3D profile.
QStringList renderDialogShots(const KvShotContext &context);
/// Renders the picker and the 3D dialog again under the high-contrast black and
/// white palettes and right to left ("-hc-black", "-hc-white", "-rtl" in the
/// file names), restoring the application's palette and direction after.
QStringList renderLookShots(const KvShotContext &context);

#endif
