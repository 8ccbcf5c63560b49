#ifndef HXDIALOGBASE_H
#define HXDIALOGBASE_H

#include "kvprofilehost_export.h"

#include <QDialog>

class QMenuBar;

/**
 * Base of the host's dialogs: a QDialog whose derived class builds its widgets
 * into a client frame named "hxDialogExClient" and then calls
 * postCreateDerivedDialog() as the last step of its constructor.
 *
 * @since 1.0
 */
class KVPROFILEHOST_EXPORT HxDialogBase : public QDialog
{
    Q_OBJECT
public:
    /**
     * Creates the dialog; the derived class builds its widgets next.
     * @param parent the owning widget (QObject parent and window parent), or null
     * @param flags the window flags, as for QDialog
     */
    explicit HxDialogBase(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    /// Destroys the dialog and its child widgets.
    ~HxDialogBase() override;

    /**
     * Frames the client frame; call once at the end of the derived constructor.
     * Later calls do nothing.
     * @param hasCloseButton false removes the window's close button
     * @param hasMenuBar true takes menuBar into the dialog's layout
     * @param menuBar the menu bar to show (the dialog takes it as a child), or null
     */
    void postCreateDerivedDialog(bool hasCloseButton, bool hasMenuBar, QMenuBar *menuBar);
    /// @return true once postCreateDerivedDialog() ran
    bool isDerivedDialogCreated() const { return m_created; }

public Q_SLOTS:
    /**
     * Runs the dialog modally.
     * @return QDialog::result() (the exit code when the dialog deleted itself on closing)
     */
    int exec() override;

private:
    bool m_created = false;
};

#endif
