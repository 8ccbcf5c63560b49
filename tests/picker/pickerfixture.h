#ifndef PICKERFIXTURE_H
#define PICKERFIXTURE_H

// A small catalogue built in code for the picker tests, with icons of
// distinctive colours so painted rows can be checked pixel by pixel.

#include <QColor>
#include <QImage>
#include <QModelIndex>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class KvProfileModel;
class KvProfileGroup;
class KvProfileItem;
class KvProfileAllGroup;
class KvProfileRecentGroup;
class KvProfileUserGroup;

namespace PickerColors {
const QColor GroupIcon(0, 0, 255);
const QColor ProfileIcon(0, 200, 0);
const QColor ProfileIconLarge(255, 128, 0);
const QColor More(255, 0, 255);
const QColor Cuda(0, 255, 255);
const QColor Ati(255, 255, 0);
const QColor Flag(255, 0, 0);
}

/**
 * Groups (ids): "All Profiles" 1, "Recent Used" 2, "User Defined" 3,
 * "Video" 10 (with icon), "3D Video" 11 (3D flag), "Audio" 12, "Many" 13.
 * Profiles (ids): Video 101 "MP4 Video (H.264)" libx264, 102 "MP4 Video (MPEG-4)",
 * 103 "AVI Video" (description mentions mp4); 3D 213 "3D MP4 Video" libx264 (no ATI),
 * 214 "3D Side by Side mp4" libx264; Audio 301 "MP3 Audio", 302 "AAC Audio (m4a)";
 * user 10000 "My mp4 phone"; Many: 401..430 "Clip 01".."Clip 30".
 * Icons are loaded at the zoom factor in force when the fixture is built.
 */
class PickerCatalogue
{
public:
    PickerCatalogue();
    ~PickerCatalogue();

    KvProfileModel *model() const { return m_model.get(); }
    KvProfileItem *profile(int id) const;
    KvProfileGroup *group(int id) const;
    KvProfileAllGroup *all() const;
    KvProfileRecentGroup *recent() const;
    /// Catalogue index of profile under group, or invalid.
    QModelIndex index(int groupID, int profileID) const;
    QModelIndex groupIndex(int groupID) const;
    QString iconPath(const QString &name) const { return m_icons.filePath(name); }

private:
    QTemporaryDir m_icons;
    std::unique_ptr<KvProfileModel> m_model;
};

/// The bounding box of the pixels that fit accept (null when none).
QRect inkBox(const QImage &image, const std::function<bool(QRgb)> &accept, const QRect &within = QRect());
/// Pixels of exactly this colour.
std::function<bool(QRgb)> exactly(const QColor &color);
/// Dark, colourless pixels: text drawn in black, antialiased or not.
bool isTextInk(QRgb pixel);
/// Reddish pixels: the flag-coloured badge, antialiased or not.
bool isFlagInk(QRgb pixel);

#endif
