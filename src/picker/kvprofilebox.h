#ifndef KVPROFILEBOX_H
#define KVPROFILEBOX_H

#include "kvprofile_export.h"

#include <QComboBox>
#include <QModelIndex>

class KvProfileModel;
class KvProfileView;

/**
 * The profile picker: a combo box showing the current profile, whose popup
 * is the two-pane KvProfileView. Reports every change of the current profile
 * once through currentItemIndexChanged() and records picks as recent.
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
    KvProfileModel *profileModel() const { return m_model; }

    /// Catalogue index of the current profile; a change emits currentItemIndexChanged() once.
    void setCurrentItemIndex(const QModelIndex &index);
    QModelIndex currentItemIndex() const { return m_currentItemIndex; }

    void setShowMode(int mode);
    ShowMode showMode() const { return m_showMode; }

    /// The popup, once it was opened (null before).
    KvProfileView *profileView() const { return m_view; }

    void showPopup() override;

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
    // Puts the combo box row back on the current profile's group.
    void syncGroupRow();

    KvProfileModel *m_model = nullptr;
    KvProfileView *m_view = nullptr;
    QModelIndex m_currentItemIndex;
    ShowMode m_showMode = Show_IconAndName;
};

#endif
