#include "framework.h"

#include <QFrame>

void Framework::customStyleNoEtchWin8(QWidget *widget)
{
    auto *frame = qobject_cast<QFrame *>(widget);
    if (!frame)
        return;
    // Flat look: keep the frame's shape but never draw it raised or sunken.
    frame->setFrameShadow(QFrame::Plain);
}
