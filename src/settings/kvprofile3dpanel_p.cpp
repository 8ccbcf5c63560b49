/*
 * Maps one output type number to the dialog's 3D controls and back, and prepares the picture that
 * illustrates a type. Type 0 is off, 1 to 4 are the split screen layouts and 10 to 19 the anaglyph
 * types, which are also the item data of the anaglyph combo. No state is kept here: outputType()
 * reads what setOutputType() or the user left in the controls. setOutputType() does not touch
 * their enabling, so updateControlsState() has to follow a change of mode.
 */
#include "kvprofile3dpanel_p.h"

#include "kvpicturefile_p.h"
#include "kvprofileparameterlists_p.h"
#include "kvprofilesettingdlgui_p.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

// Writes depth and switchLR on each path. With ignoreEnable the mode is read even while 3D is
// unchecked, so the choice waiting behind the check box can be had.
int KvProfile3DPanel::outputType(const KvProfileSettingDlgUi &ui, int &depth, bool &switchLR, bool ignoreEnable)
{
    if (!ignoreEnable && !ui.chk3DEnable->isChecked()) {
        depth = 0;
        switchLR = false;
        return 0;
    }
    int type = 0;
    if (ui.radio3DAnaglyph->isChecked()) {
        // Without a selected row the data is invalid and toInt() gives 0, the value for off.
        type = ui.cmb3DAnaglyph->currentData().toInt();
    } else if (ui.radio3DSplitScreen->isChecked()) {
        if (ui.radio3DSide->isChecked())
            type = 1;
        else if (ui.radio3DSideHalf->isChecked())
            type = 2;
        else if (ui.radioTopBottom->isChecked())
            type = 3;
        else if (ui.radioTopBottomHalf->isChecked())
            type = 4;
    }
    depth = ui.spin3DDepth->value();
    switchLR = ui.chk3DSwitchLR->isChecked();
    return type;
}

void KvProfile3DPanel::setOutputType(const KvProfileSettingDlgUi &ui, int type, int depth, bool switchLR)
{
    ui.chk3DEnable->setChecked(type > 0);
    if (type <= 0) {
        KvProfileParameterLists::selectData(ui.cmb3DAnaglyph, 12);
        ui.radio3DSplitScreen->setChecked(true);
        ui.radio3DSideHalf->setChecked(true);
        ui.slider3DDepth->setValue(5);
        ui.spin3DDepth->setValue(5);
        ui.chk3DSwitchLR->setChecked(false);
        return;
    }
    // A positive type outside both ranges leaves the mode controls as they are; depth and switch
    // are still applied.
    if (type >= 10 && type <= 19) {
        ui.radio3DAnaglyph->setChecked(true);
        KvProfileParameterLists::selectData(ui.cmb3DAnaglyph, type);
        ui.radio3DSideHalf->setChecked(true);
    } else if (type >= 1 && type <= 4) {
        ui.radio3DSplitScreen->setChecked(true);
        // The order has to follow the numbers outputType() returns: type 3 picks split[2],
        // radioTopBottom.
        QRadioButton *const split[] = {ui.radio3DSide, ui.radio3DSideHalf, ui.radioTopBottom, ui.radioTopBottomHalf};
        split[type - 1]->setChecked(true);
        // The mode not in use gets its default too, so no choice from an earlier call lingers
        // there.
        KvProfileParameterLists::selectData(ui.cmb3DAnaglyph, 12);
    }
    ui.slider3DDepth->setValue(depth);
    ui.spin3DDepth->setValue(depth);
    ui.chk3DSwitchLR->setChecked(switchLR);
}

void KvProfile3DPanel::updateControlsState(const KvProfileSettingDlgUi &ui)
{
    const bool on = ui.chk3DEnable->isChecked();
    ui.radio3DAnaglyph->setEnabled(on);
    ui.radio3DSplitScreen->setEnabled(on);
    ui.slider3DDepth->setEnabled(on);
    ui.spin3DDepth->setEnabled(on);
    ui.chk3DSwitchLR->setEnabled(on);
    ui.cmb3DAnaglyph->setEnabled(on && ui.radio3DAnaglyph->isChecked());
    const bool split = on && ui.radio3DSplitScreen->isChecked();
    for (QRadioButton *radio : {ui.radio3DSideHalf, ui.radio3DSide, ui.radioTopBottomHalf, ui.radioTopBottom})
        radio->setEnabled(split);
}

// The four split screen pictures come first, then the ten anaglyph ones: type 4 gives 3, type 10
// gives 4 and type 19 gives 13, the last of PictureCount.
int KvProfile3DPanel::pictureIndex(int type)
{
    if (type >= 1 && type <= 4)
        return type - 1;
    if (type >= 10 && type <= 19)
        return type - 10 + 4;
    return 1;
}

QPixmap KvProfile3DPanel::previewPicture(const QString &path, const QSize &area, qreal ratio)
{
    QPixmap pixmap;
    if (path.isEmpty() || !pixmap.load(path))
        return pixmap;
    // Written as a negation so that a NaN ratio also falls back to 1.
    if (!(ratio > 0))
        ratio = 1.0;
    pixmap.setDevicePixelRatio(1.0);
    // The area in device pixels; a picture smaller than that comes from its
    // double-size variant when one lies beside it, so it is not blown up.
    const QSize device(qRound(area.width() * ratio), qRound(area.height() * ratio));
    // Example: an area of 200 by 100 at ratio 2 is 400 by 200 device pixels. A 320 by 180 picture
    // would grow to 355 by 200, so the variant is tried; if that does not load, the plain picture
    // is enlarged.
    if (pixmap.size().scaled(device, Qt::KeepAspectRatio).width() > pixmap.width()) {
        QPixmap variant;
        if (variant.load(KvPictureFile::doubleSizePath(path))) {
            // Qt gives an image read from an "@2x" file a ratio of 2; the scaling here counts raw
            // pixels.
            variant.setDevicePixelRatio(1.0);
            pixmap = variant;
        }
    }
    // Pictures come in any shape (16:9 ones, mostly); stretched into the area they would lie about the mode.
    pixmap = pixmap.scaled(device, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Set last, so that the scaled pixels are drawn at the size of the area and not ratio times
    // larger.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}
