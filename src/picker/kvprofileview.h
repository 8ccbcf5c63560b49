#ifndef KVPROFILEVIEW_H
#define KVPROFILEVIEW_H

#include "kvprofile_export.h"
#include "kvprofiletypes.h"

#include <QAbstractItemView>
#include <memory>

class KvProfileModel;
class KvProfileItemModel;
class QSortFilterProxyModel;

/**
 * @brief The picker's popup: groups on the left, the profiles of one group on the right.
 *
 * The left pane lists the top-level groups, the right pane the profiles of
 * one group, or a name search (case-insensitive, over the displayed names)
 * over "All Profiles" while the search field has the focus. Hovering over a
 * group shows its profiles after half a second. For a 3D group the view shows
 * the frame "frmAbout3DUrl", whose link label "labelAbout3DUrl" points to the
 * host parameter "about3DUrl" (HxProductInfo) and stays hidden unless the
 * host shows it.
 *
 * KvProfileBox creates the view on first opening, as its child, and hands it
 * out with KvProfileBox::profileView(); hosts do not create one themselves.
 * The public slots are the view's own connections to its child widgets.
 *
 * @since 1.0
 */
class KVPROFILE_EXPORT KvProfileView : public QAbstractItemView
{
    Q_OBJECT
    /// The catalogue index of the current profile (currentItemIndex(), setCurrentItemIndex()).
    Q_PROPERTY(QModelIndex currentItemIndex READ currentItemIndex WRITE setCurrentItemIndex)
public:
    /// Creates the popup. @param parent the owning widget (the box), or null
    explicit KvProfileView(QWidget *parent = nullptr);
    /// Destroys the popup, not the catalogue.
    ~KvProfileView() override;

    /// @reimp Accepts only a KvProfileModel (not owned), once; anything else is ignored. @param model the catalogue
    void setModel(QAbstractItemModel *model) override;

    /// @return the catalogue index of the current profile
    QModelIndex currentItemIndex() const;
    /// Makes a profile current and shows its group; emits nothing. @param index a profile's catalogue index
    void setCurrentItemIndex(const QModelIndex &index);
    /**
     * Called before every showing: clears the search, opens on the profile's group with the
     * profile current and the keyboard focus in the profile list.
     * @param current the current profile's catalogue index (invalid: nothing happens)
     */
    void prepareForPopup(const QModelIndex &current);

    /**
     * Chooses how the search field finds profiles; a search in progress is run again.
     * KvProfileBox::setSearchMode() passes its choice on.
     * @param mode the search mode (KvProfileTypes::SearchMode::Pattern at first)
     * @since 2.0
     */
    void setSearchMode(KvProfileTypes::SearchMode mode);
    /// @return how the search field finds profiles @since 2.0
    KvProfileTypes::SearchMode searchMode() const;
    /**
     * Chooses what the words of KvProfileTypes::SearchMode::Words match besides the names.
     * @param fields the other fields (none at first)
     * @since 2.0
     */
    void setSearchFields(KvProfileTypes::SearchFields fields);
    /// @return what the words match besides the names @since 2.0
    KvProfileTypes::SearchFields searchFields() const;
    /**
     * Among equally good matches of KvProfileTypes::SearchMode::Words, lists the recently used
     * profiles first (most recent first).
     * @param recentFirst true to list them first (false at first)
     * @since 2.0
     */
    void setSearchRecentFirst(bool recentFirst);
    /// @return whether recently used profiles come first among equals @since 2.0
    bool searchRecentFirst() const;

    /// @reimp @param index a catalogue index @return the rectangle of its row in either list, in this view's coordinates
    QRect visualRect(const QModelIndex &index) const override;
    /// @reimp Scrolls the group list to the group and the profile list to the profile. @param index a catalogue index @param hint where to place it
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    /// @reimp @param point a point in this view @return the catalogue index of the row there, or invalid
    QModelIndex indexAt(const QPoint &point) const override;

Q_SIGNALS:
    /// The user clicked a profile. @param idxItem its catalogue index (never a proxy index)
    void currentItemIndexChanged(QModelIndex idxItem);

public Q_SLOTS:
    /// Shows a group's profiles in the right pane. @param idxGroup the group's catalogue index
    void on_profileGroup_clicked(QModelIndex idxGroup);
    /// The pointer entered a group: selects it and shows it after 500 ms. @param idxGroup the group's catalogue index
    void on_profileGroup_entered(QModelIndex idxGroup);
    /// Right in the group list: moves the keyboard focus to the profile list.
    void on_profileGroup_more();
    /// Shows the new current group's profiles. @param current the new current group @param previous the one before
    void on_profileGroup_currentChanged(QModelIndex current, QModelIndex previous);
    /// Makes the clicked profile current and emits currentItemIndexChanged(). @param idxFilter the row in the profile list
    void on_profileItem_clicked(QModelIndex idxFilter);
    /// The pointer entered a profile: focuses and selects it. @param idxFilter the row in the profile list
    void on_profileItem_entered(QModelIndex idxFilter);
    /// Left in the profile list: moves the keyboard focus to the group list.
    void on_profileItem_parent();
    /**
     * Filters the right pane by displayed name, case-insensitively, anywhere in the name.
     * @param strSearchText the text, trimmed; a regular expression fragment in which "(", ")" and "*"
     *        stand for themselves (a fragment that does not compile matches nothing)
     */
    void on_editSearch_textChanged(QString strSearchText);
    /// Clears the search field.
    void on_btnCleanSearch_clicked();
    /// Scrolls the group list down by a page.
    void on_btnGroupPageDown();
    /// Scrolls the group list up by a page.
    void on_btnGroupPageUp();
    /// Scrolls the profile list down by a page.
    void on_btnItemPageDown();
    /// Scrolls the profile list up by a page.
    void on_btnItemPageUp();

private Q_SLOTS:
    void showGroup();

protected:
    /// @reimp The two lists move their own cursors. @param cursorAction the move @param modifiers the keys held @return an invalid index
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    /// @reimp @return 0
    int horizontalOffset() const override;
    /// @reimp @return 0
    int verticalOffset() const override;
    /// @reimp @param index a catalogue index @return false
    bool isIndexHidden(const QModelIndex &index) const override;
    /// @reimp The two lists select for themselves: does nothing. @param rect the rectangle @param command the selection command
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    /// @reimp @param selection catalogue indexes @return the union of their visualRect()
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    /**
     * @reimp Searches "All Profiles" when the search field gains the focus, scrolls while the pointer
     * rests on an arrow button, keeps Return from acting as a shortcut while typing.
     * @param watched a child widget @param event its event @return whether the event was consumed
     */
    bool eventFilter(QObject *watched, QEvent *event) override;
    /// @reimp Re-translates the texts on a language change. @param event the change
    void changeEvent(QEvent *event) override;
    /// @reimp Hands the focus on to the list that had it last (the profile list at first). @param event the focus event
    void focusInEvent(QFocusEvent *event) override;
    /// @reimp Tab and Shift+Tab cycle through the search field, the groups and the profiles. @param next forwards @return true
    bool focusNextPrevChild(bool next) override;

private:
    class Private;
    std::unique_ptr<Private> const d;
};

#endif
