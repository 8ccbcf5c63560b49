#ifndef HXDIALOGBASE_H
#define HXDIALOGBASE_H

#include "kvprofilehost_export.h"

#include <QDialog>

class QMenuBar;

/**
 * Base of the host's dialogs: a QDialog whose derived class builds its widgets
 * into a client frame named "hxDialogExClient" and then calls
 * postCreateDerivedDialog() as the last step of its constructor.
 */
class KVPROFILEHOST_EXPORT HxDialogBase : public QDialog
{
    Q_OBJECT
public:
    explicit HxDialogBase(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HxDialogBase() override;

    /// Frames the client frame; call once at the end of the derived constructor.
    /// hasCloseButton false removes the window's close button; with hasMenuBar
    /// the dialog takes menuBar into its layout. Later calls do nothing.
    void postCreateDerivedDialog(bool hasCloseButton, bool hasMenuBar, QMenuBar *menuBar);
    /// True once postCreateDerivedDialog() ran.
    bool isDerivedDialogCreated() const { return m_created; }

public Q_SLOTS:
    /// Runs the dialog modally and returns QDialog::result() (the exit code
    /// when the dialog deleted itself on closing).
    int exec() override;

private:
    bool m_created = false;
};

#endif
