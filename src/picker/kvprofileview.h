#ifndef KVPROFILEVIEW_H
#define KVPROFILEVIEW_H

#include "kvprofile_export.h"

#include <QAbstractItemView>
#include <memory>

class KvProfileModel;
class KvProfileItemModel;
class QSortFilterProxyModel;

/**
 * The picker's popup: top-level groups on the left, the profiles of one
 * group (or a name search over "All Profiles") on the right.
 */
class KVPROFILE_EXPORT KvProfileView : public QAbstractItemView
{
    Q_OBJECT
    Q_PROPERTY(QModelIndex currentItemIndex READ currentItemIndex WRITE setCurrentItemIndex)
public:
    explicit KvProfileView(QWidget *parent = nullptr);
    ~KvProfileView() override;

    /// Accepts only a KvProfileModel, once.
    void setModel(QAbstractItemModel *model) override;

    /// Catalogue index of the current profile; setting it emits nothing.
    QModelIndex currentItemIndex() const;
    void setCurrentItemIndex(const QModelIndex &index);
    /// Called before every showing: clears the search, opens on current's group with current selected.
    void prepareForPopup(const QModelIndex &current);

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;

Q_SIGNALS:
    void currentItemIndexChanged(QModelIndex idxItem);

public Q_SLOTS:
    void on_profileGroup_clicked(QModelIndex idxGroup);
    void on_profileGroup_entered(QModelIndex idxGroup);
    void on_profileGroup_more();
    void on_profileGroup_currentChanged(QModelIndex current, QModelIndex previous);
    void on_profileItem_clicked(QModelIndex idxFilter);
    void on_profileItem_entered(QModelIndex idxFilter);
    void on_profileItem_parent();
    void on_editSearch_textChanged(QString strSearchText);
    void on_btnCleanSearch_clicked();
    void on_btnGroupPageDown();
    void on_btnGroupPageUp();
    void on_btnItemPageDown();
    void on_btnItemPageUp();

private Q_SLOTS:
    void showGroup();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    /// Hands the focus on to the list that had it last (the profile list at first).
    void focusInEvent(QFocusEvent *event) override;
    /// Tab and Shift+Tab cycle through the search field, the groups and the profiles.
    bool focusNextPrevChild(bool next) override;

private:
    class Private;
    std::unique_ptr<Private> const d;
};

#endif
