#ifndef KVPROFILESCROLLBARPAINTER_P_H
#define KVPROFILESCROLLBARPAINTER_P_H

// Paints the picker's list scroll bars in bands. Not installed.

#include "kvprofile_export.h"

#include <QObject>

class QScrollBar;

/**
 * Paints a scroll bar, while neither hovered nor pressed, as its style would,
 * but in bands of a few dozen pixel rows, each drawn into a small image
 * first. The raster engine hands a gradient fill taller than about a hundred
 * rows (the style's groove) to its thread pool and waits for it; for a bar a
 * few pixels wide that hand-off costs more than the fill, and a list repaints
 * its bar whenever its row count changes, on every search keystroke. The
 * pixels are the same.
 */
class KVPROFILE_EXPORT KvProfileScrollBarPainter : public QObject
{
public:
    explicit KvProfileScrollBarPainter(QObject *parent = nullptr);
    ~KvProfileScrollBarPainter() override;

    /// Paints bar in bands from now on; either of the two may be destroyed first.
    void watch(QScrollBar *bar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

#endif
