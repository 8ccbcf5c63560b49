#ifndef KVPROFILEBOX_H
#define KVPROFILEBOX_H

#include "kvprofile_export.h"

#include <QComboBox>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPointer>

class KvProfileModel;
class KvProfileView;

/**
 * The profile picker: a combo box showing the current profile, whose popup
 * is the two-pane KvProfileView. Reports every change of the current profile
 * once through currentItemIndexChanged() and records picks as recent.
 *
 * The combo box's own rows are the profiles of the current profile's group
 * (rootModelIndex() is that group), so currentText() and the accessible
 * name are the current profile's displayed name. The catalogue is not
 * owned and may be destroyed first: the box then shows nothing.
 */
class KVPROFILE_EXPORT KvProfileBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QModelIndex currentItemIndex READ currentItemIndex WRITE setCurrentItemIndex)
public:
    // Fixed underlying type: setShowMode() stores any int; other values draw only the frame.
    enum ShowMode : int {
        Show_IconAndName = 1,
        Show_LargeIcon = 2
    };
    Q_ENUM(ShowMode)

    explicit KvProfileBox(QWidget *parent = nullptr);
    ~KvProfileBox() override;

    /// Uses model (not owned) and makes index current; true.
    bool setProfileModel(KvProfileModel *model, const QModelIndex &index);
    KvProfileModel *profileModel() const;

    /// Catalogue index of the current profile; a change emits currentItemIndexChanged() once.
    /// Kept across row changes of the catalogue; the current profile leaving it clears it (and emits).
    void setCurrentItemIndex(const QModelIndex &index);
    QModelIndex currentItemIndex() const { return m_currentItemIndex; }

    void setShowMode(int mode);
    ShowMode showMode() const { return m_showMode; }

    /// The popup, once it was opened (null before).
    KvProfileView *profileView() const;

    void showPopup() override;
    /// Measured over the groups, as a closed box always was (not over the
    /// current group's profiles, which may be many thousands).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void currentItemIndexChanged(const QModelIndex &idxItem);

public Q_SLOTS:
    void on_view_currentItemIndexChanged(const QModelIndex &idxItem);

protected:
    void paintEvent(QPaintEvent *event) override;
    // Virtual from Qt 6 on; under Qt 5 paintEvent() calls this one directly.
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    void initStyleOption(QStyleOptionComboBox *option) const override;
#else
    void initStyleOption(QStyleOptionComboBox *option) const;
#endif

private:
    // Runs work with the combo box's rows set to the groups, then puts them back.
    template<typename Work>
    auto overGroupRows(Work work) const;
    // Puts the combo box's root and row on the current profile.
    void syncComboRow();
    // hint, made as high as the current profile's icon needs.
    QSize tallEnoughForIcon(QSize hint) const;
    void onCatalogueAboutToBeReset();
    void onCatalogueReset();
    void onCatalogueRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void onCatalogueRowsRemoved();
    // A row chosen with the combo box's own keys or wheel while closed.
    void onComboActivated(int row);

    QPointer<KvProfileModel> m_model;
    QPointer<KvProfileView> m_view;
    QPersistentModelIndex m_currentItemIndex;
    // The current profile's ids while the catalogue resets (persistent indexes do not survive it).
    int m_resetGroupID = -1;
    int m_resetProfileID = -1;
    // The current profile is among rows being removed.
    bool m_currentLeaving = false;
    ShowMode m_showMode = Show_IconAndName;
};

#endif
