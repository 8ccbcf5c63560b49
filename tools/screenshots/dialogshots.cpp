// Renders the profile settings dialog for a video, an audio-only and a 3D
// profile of the loaded catalogue.

#include "kvscreenshots.h"

#include "kvprofileallgroup.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofilesettingdlg.h"
#include "kvprofileusergroup.h"

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QEventLoop>
#include <QFileInfo>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// The first profile of the catalogue that passes the test, under the first
// plain top-level group listing it (so the box names a real group).
QModelIndex findProfile(KvProfileModel *model, const std::function<bool(const KvProfileItem *)> &wanted)
{
    // Takes the groups in root order and the profiles in group order, so the same catalogue gives
    // the same profile each time.
    KvProfileGroup *root = model->rootGroup();
    for (int g = 0; g < root->groupCount(); ++g) {
        KvProfileGroup *group = root->groupByIndex(g);
        // qobject_cast gives null for any other class, so only these three special groups and null
        // entries are passed over. A profile listed only in them is not found.
        if (!group || qobject_cast<KvProfileAllGroup *>(group) || qobject_cast<KvProfileRecentGroup *>(group)
            || qobject_cast<KvProfileUserGroup *>(group))
            continue;
        for (int i = 0; i < group->itemCount(); ++i) {
            const KvProfileItem *profile = group->item(i);
            if (profile && wanted(profile))
                return model->index(i, 0, model->groupModelIndex(group));
        }
    }
    // An invalid index tells the caller that nothing passed the test, and the shot is left out.
    return QModelIndex();
}

// Runs an event loop for the given time. A plain sleep would not do, because timers, layout and
// paint events are handled only while the loop runs.
void settle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

// Declared ahead because the one-argument overload calls it before its definition.
QStringList renderDialogShots(const KvShotContext &context, std::initializer_list<const char *> wantedShots);

// Sets the pictures by property name, so a plain QObject is enough. setProperty() on a name the
// class does not declare adds a dynamic property and shows no error, so a misspelt name here goes
// unnoticed.
void applyPreviewPictures(QObject *dialog, const QString &dir)
{
    const struct {
        const char *property;
        const char *file;
    } previews[] = {
        {"image3D_SBS_LR", "sbs_lr.png"},
        {"image3D_SBS_LR_HALF", "sbs_lr_half.png"},
        {"image3D_SBS_TB", "sbs_tb.png"},
        {"image3D_SBS_TB_HALF", "sbs_tb_half.png"},
        {"image3D_ANAGLYPH_RC_GRAY", "anaglyph_rc_gray.png"},
        {"image3D_ANAGLYPH_RC_HALF", "anaglyph_rc_half.png"},
        {"image3D_ANAGLYPH_RC_COLOR", "anaglyph_rc_color.png"},
        {"image3D_ANAGLYPH_RC_DUBOIS", "anaglyph_rc_dubois.png"},
        {"image3D_ANAGLYPH_GM_GRAY", "anaglyph_gm_gray.png"},
        {"image3D_ANAGLYPH_GM_HALF", "anaglyph_gm_half.png"},
        {"image3D_ANAGLYPH_GM_COLOR", "anaglyph_gm_color.png"},
        {"image3D_ANAGLYPH_YB_GRAY", "anaglyph_yb_gray.png"},
        {"image3D_ANAGLYPH_YB_HALF", "anaglyph_yb_half.png"},
        {"image3D_ANAGLYPH_YB_COLOR", "anaglyph_yb_color.png"},
    };
    for (const auto &preview : previews)
        dialog->setProperty(preview.property, QDir(dir).filePath(QLatin1String(preview.file)));
}


QStringList renderDialogShots(const KvShotContext &context)
{
    return renderDialogShots(context, {"video", "audio", "3d"});
}

// Returns the paths of the files that were really saved. A wanted shot is missing from the list
// when the catalogue has no fitting profile or the save fails, and a name outside the table is
// ignored.
QStringList renderDialogShots(const KvShotContext &context, std::initializer_list<const char *> wantedShots)
{
    QStringList written;
    if (!context.model)
        return written;

    // The tests exclude one another. Audio format 0 with 3D output 2 is "3d", and any other audio
    // format is "audio" whatever its 3D output. Audio format 0 with 3D output 0 is "video" only if
    // is3DProfile() is false as well.
    const struct {
        const char *name;
        std::function<bool(const KvProfileItem *)> wanted;
    } shots[] = {
        {"video", [](const KvProfileItem *p) { return p->audio_format == 0 && p->a3d_output == 0 && !p->is3DProfile(); }},
        {"audio", [](const KvProfileItem *p) { return p->audio_format != 0; }},
        {"3d", [](const KvProfileItem *p) { return p->audio_format == 0 && p->a3d_output > 0; }},
    };

    // The previews ship beside the icon directory.
    const QString previewDir = QFileInfo(QDir(context.iconDir).filePath(QStringLiteral("../previews"))).absoluteFilePath();
    // One decimal is always written: a zoom of 2 becomes "2.0".
    const QString zoom = QString::number(context.zoom, 'f', 1);
    for (const auto &shot : shots) {
        // The names are compared as text, since equal literals need not share an address. Shots
        // come out in table order, not in the order asked for.
        if (std::find_if(wantedShots.begin(), wantedShots.end(),
                         [&shot](const char *w) { return std::strcmp(w, shot.name) == 0; }) == wantedShots.end())
            continue;
        const QModelIndex index = findProfile(context.model, shot.wanted);
        if (!index.isValid())
            continue;
        // A new dialog for each shot, so no state from the previous profile shows up in the
        // picture.
        KvProfileSettingDlg dlg;
        dlg.setZoomSettingEnabled(true);
        dlg.init(context.model, index, nullptr, nullptr);
        // Has to come before settle(), in which the first preview is drawn; set later, the
        // pictures could miss the grab.
        applyPreviewPictures(&dlg, previewDir);
        dlg.show();
        settle(100); // layout, the first preview (1 ms timer) and the profile box focus
        const QString path = QDir(context.outputDir)
                                 .filePath(QStringLiteral("dialog-%1%2@%3x.png").arg(QLatin1String(shot.name), context.look, zoom));
        if (dlg.grab().save(path))
            written.append(path);
        dlg.hide();
    }
    return written;
}

namespace {

QPalette highContrastPalette(bool dark)
{
    // The colours of the common high-contrast themes: white on black with a
    // cyan highlight, black on white with a purple one.
    const QColor window = dark ? QColor(Qt::black) : QColor(Qt::white);
    const QColor text = dark ? QColor(Qt::white) : QColor(Qt::black);
    const QColor highlight = dark ? QColor(0x1a, 0xeb, 0xff) : QColor(0x37, 0x00, 0x6e);
    const QColor highlightedText = dark ? QColor(Qt::black) : QColor(Qt::white);
    // The constructor works out a full palette from two colours; the lines below then fix the
    // roles that need exact contrast.
    QPalette palette(text, window);
    // Both groups get the same colours, so the picture does not depend on whether the window is
    // active.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button})
            palette.setColor(group, role, window);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, text);
        palette.setColor(group, QPalette::Highlight, highlight);
        palette.setColor(group, QPalette::HighlightedText, highlightedText);
        palette.setColor(group, QPalette::Link, highlight);
    }
    // Disabled text is the same mid grey in both themes, and its backgrounds keep the window
    // colour, so it stands out from the enabled text.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Window, window);
    palette.setColor(QPalette::Disabled, QPalette::Button, window);
    return palette;
}

} // namespace

QStringList renderLookShots(const KvShotContext &context)
{
    QStringList written;
    // Palette and direction belong to the whole application, so they are kept here and put back
    // after each look.
    const QPalette palette = QApplication::palette();
    const Qt::LayoutDirection direction = QApplication::layoutDirection();
    const struct {
        const char *look;
        bool highContrast;
        bool dark;
        bool rightToLeft;
    } looks[] = {
        {"-hc-black", true, true, false},
        {"-hc-white", true, false, false},
        {"-rtl", false, false, true},
    };
    for (const auto &look : looks) {
        if (look.highContrast)
            QApplication::setPalette(highContrastPalette(look.dark));
        // Set for each look, so the high-contrast shots run left to right even if the application
        // does not.
        QApplication::setLayoutDirection(look.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        // The context is const, so a copy carries the look. Its suffix keeps the files of one look
        // from replacing those of another.
        KvShotContext shot = context;
        shot.look = QLatin1String(look.look);
        written += renderPickerShots(shot);
        written += renderDialogShots(shot, {"3d"});
        // Restored inside the loop and not after it: "-rtl" sets no palette and would otherwise be
        // drawn in the colours of "-hc-white".
        QApplication::setPalette(palette);
        QApplication::setLayoutDirection(direction);
    }
    return written;
}
