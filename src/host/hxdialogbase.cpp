#include "hxdialogbase.h"

#include <QFrame>
#include <QLayout>
#include <QMenuBar>
#include <QPointer>

HxDialogBase::HxDialogBase(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
}

HxDialogBase::~HxDialogBase() = default;

void HxDialogBase::postCreateDerivedDialog(bool hasCloseButton, bool hasMenuBar, QMenuBar *menuBar)
{
    if (m_created)
        return;
    m_created = true;

    if (auto *client = findChild<QFrame *>(QStringLiteral("hxDialogExClient"))) {
        // The derived dialog owns the layouts; the base only draws the frame.
        client->setFrameShape(QFrame::StyledPanel);
        client->setFrameShadow(QFrame::Plain);
    }

    if (hasMenuBar && menuBar) {
        if (QLayout *outer = layout())
            outer->setMenuBar(menuBar);
        else
            menuBar->setParent(this);
    }

    // Changing window flags re-creates the native window; only do it when needed.
    if (!hasCloseButton && (windowFlags() & Qt::WindowCloseButtonHint)) {
        const bool wasVisible = isVisible();
        setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
        if (wasVisible)
            show();
    }
}

int HxDialogBase::exec()
{
    // A dialog with Qt::WA_DeleteOnClose is gone when exec() returns.
    QPointer<HxDialogBase> self(this);
    const int code = QDialog::exec();
    return self ? result() : code;
}
