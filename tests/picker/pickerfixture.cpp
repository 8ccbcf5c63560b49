/*
 * Builds the catalogue the picker tests run on and supplies the pixel helpers that check what was
 * painted. The constructor writes solid-colour icons to a temporary directory, points the model at
 * them, then adds groups, fills them with profiles and finally builds the groups' descendant
 * lists. That order matters, since icons are read from files and the lists are derived from
 * finished groups. Tests look up profiles and indexes by ID, grab a widget as an image, and pass
 * inkBox() a colour test to find where something was drawn.
 */
#include "pickerfixture.h"

#include "kvprofileallgroup.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"

#include <QPixmap>

namespace {

// Fills the whole icon with one opaque colour, so any pixel of it identifies the icon and its
// bounding box equals its size.
void writeIcon(const QString &path, const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    image.save(path, "PNG");
}

// Adds the profile both to the model's cache, where lookups by ID find it, and to one group, where
// sequence sets its place. The returned pointer lets the caller add icons afterwards.
KvProfileItem *addProfile(KvProfileModel *model, KvProfileGroup *group, int id, const QString &name,
                          const QString &description, const QString &codec, int sequence)
{
    auto *profile = new KvProfileItem(model);
    profile->setModel(model);
    profile->setProfileID(id);
    profile->setNativeName(name);
    profile->setNativeDescription(description);
    profile->video_codec_name = codec;
    model->appendCachedItem(profile);
    group->appendItem(profile, sequence);
    return profile;
}

// Returns the concrete group type, so the caller can use calls of that type, such as
// registerProfileID(), without a cast.
template<typename Group>
Group *addGroup(KvProfileModel *model, int id, const QString &name, int sequence)
{
    auto *group = new Group(id, name, model);
    group->setModel(model);
    model->appendCachedGroup(group);
    model->rootGroup()->appendGroup(group, sequence);
    return group;
}

} // namespace

PickerCatalogue::PickerCatalogue()
    : m_model(new KvProfileModel)
{
    // Sizes differ as well as colours: a 16 by 16 green area is the small profile icon, a 32 by 32
    // orange one the large.
    writeIcon(iconPath(QStringLiteral("group.png")), QSize(16, 16), PickerColors::GroupIcon);
    writeIcon(iconPath(QStringLiteral("profile.png")), QSize(16, 16), PickerColors::ProfileIcon);
    writeIcon(iconPath(QStringLiteral("profile_large.png")), QSize(32, 32), PickerColors::ProfileIconLarge);
    writeIcon(iconPath(QStringLiteral("group_more.png")), QSize(8, 12), PickerColors::More);
    writeIcon(iconPath(QStringLiteral("flag_cuda.png")), QSize(10, 8), PickerColors::Cuda);
    writeIcon(iconPath(QStringLiteral("flag_ati.png")), QSize(12, 8), PickerColors::Ati);

    KvProfileModel *m = m_model.get();
    m->setMoreIcon(iconPath(QStringLiteral("group_more.png")));
    m->setCUDAIcon(iconPath(QStringLiteral("flag_cuda.png")));
    m->setATIIcon(iconPath(QStringLiteral("flag_ati.png")));
    m->setFlagColor(PickerColors::Flag);

    // The last argument is the group's place under the root, so "Audio" with ID 12 is row 5. Tests
    // turn IDs into rows instead of relying on these numbers.
    addGroup<KvProfileAllGroup>(m, 1, QStringLiteral("All Profiles"), 0);
    addGroup<KvProfileRecentGroup>(m, 2, QStringLiteral("Recent Used"), 1);
    KvProfileUserGroup *user = addGroup<KvProfileUserGroup>(m, 3, QStringLiteral("User Defined"), 2);
    KvProfileGroup *video = addGroup<KvProfileGroup>(m, 10, QStringLiteral("Video"), 3);
    video->setIcon(iconPath(QStringLiteral("group.png")));
    KvProfileGroup *threeD = addGroup<KvProfileGroup>(m, 11, QStringLiteral("3D Video"), 4);
    threeD->setFlags(1);
    KvProfileGroup *audio = addGroup<KvProfileGroup>(m, 12, QStringLiteral("Audio"), 5);
    KvProfileGroup *many = addGroup<KvProfileGroup>(m, 13, QStringLiteral("Many"), 6);

    KvProfileItem *h264 = addProfile(m, video, 101, QStringLiteral("MP4 Video (H.264)"),
                                     QStringLiteral("H.264 video in an MP4 file"), QStringLiteral("libx264"), 0);
    h264->setIcon(iconPath(QStringLiteral("profile.png")));
    h264->setIconLarge(iconPath(QStringLiteral("profile_large.png")));
    addProfile(m, video, 102, QStringLiteral("MP4 Video (MPEG-4)"), QStringLiteral("MPEG-4 part 2 video"),
               QStringLiteral("mpeg4"), 1);
    // Has "mp4" in its description but not in its name, which lets a search test tell the two
    // apart.
    addProfile(m, video, 103, QStringLiteral("AVI Video"), QStringLiteral("Plays where mp4 does not"),
               QStringLiteral("libxvid"), 2);
    addProfile(m, threeD, 213, QStringLiteral("3D MP4 Video"), QStringLiteral("Anaglyph 3D"),
               QStringLiteral("libx264"), 0);
    KvProfileItem *sbs = addProfile(m, threeD, 214, QStringLiteral("3D Side by Side mp4"),
                                    QStringLiteral("Side by side 3D"), QStringLiteral("libx264"), 1);
    sbs->setIconLarge(iconPath(QStringLiteral("profile_large.png")));
    addProfile(m, audio, 301, QStringLiteral("MP3 Audio"), QStringLiteral("MPEG layer 3"), QString(), 0);
    addProfile(m, audio, 302, QStringLiteral("AAC Audio (m4a)"), QStringLiteral("Advanced audio coding"),
               QString(), 1);
    addProfile(m, user, 10000, QStringLiteral("My mp4 phone"), QStringLiteral("Saved by the user"),
               QStringLiteral("libx264"), 0);
    user->registerProfileID(10000);
    // IDs start at 401 but places start at 0: i = 20 gives profile 420, "Clip 20", at row 19.
    // Thirty rows make the list long enough to scroll.
    for (int i = 1; i <= 30; ++i)
        addProfile(m, many, 400 + i, QStringLiteral("Clip %1").arg(i, 2, 10, QLatin1Char('0')),
                   QStringLiteral("Clip number %1").arg(i), QStringLiteral("mpeg4"), i - 1);

    // Runs after the last profile is added; a list built earlier would lack the profiles added
    // later.
    for (int row = 0; row < m->rootGroup()->groupCount(); ++row)
        m->rootGroup()->groupByIndex(row)->buildDescendantItemList();
}

PickerCatalogue::~PickerCatalogue() = default;

KvProfileItem *PickerCatalogue::profile(int id) const
{
    return m_model->profileByID(id);
}

KvProfileGroup *PickerCatalogue::group(int id) const
{
    return m_model->groupByID(id);
}

KvProfileAllGroup *PickerCatalogue::all() const
{
    return m_model->groupAll();
}

KvProfileRecentGroup *PickerCatalogue::recent() const
{
    return m_model->groupRecentUsed();
}

QModelIndex PickerCatalogue::index(int groupID, int profileID) const
{
    return m_model->indexByGroupIDAndProfileID(groupID, profileID);
}

QModelIndex PickerCatalogue::groupIndex(int groupID) const
{
    return m_model->groupModelIndex(m_model->groupByID(groupID));
}

// A null area means the whole image, and any other area is clipped to the image so that no pixel
// outside is read. Matches at (2, 3) and (5, 4) give the box at (2, 3), 4 wide and 2 high.
QRect inkBox(const QImage &image, const std::function<bool(QRgb)> &accept, const QRect &within)
{
    const QRect area = within.isNull() ? image.rect() : within.intersected(image.rect());
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (accept(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The alpha test is separate because the first comparison forces alpha to 255: half-transparent
// blue, 0x800000FF, passes the first part and fails the second.
std::function<bool(QRgb)> exactly(const QColor &color)
{
    const QRgb wanted = color.rgb();
    return [wanted](QRgb pixel) { return (pixel | 0xFF000000u) == wanted && qAlpha(pixel) == 255; };
}

// Needs a dark brightest channel and channels close together. Grey (128, 128, 128) counts; pure
// blue fails on brightness, and very pale antialiased edges are left out.
bool isTextInk(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    return qMax(r, qMax(g, b)) < 140 && qMax(r, qMax(g, b)) - qMin(r, qMin(g, b)) < 30;
}

// Red blended half into white, (255, 128, 128), still counts. The orange icon (255, 128, 0) fails
// because green and blue differ by 128, and magenta fails because red does not exceed blue.
bool isFlagInk(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    return r > 150 && r - g > 60 && r - b > 60 && qAbs(g - b) < 30;
}
