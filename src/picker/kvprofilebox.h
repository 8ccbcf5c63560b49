#ifndef KVPROFILEBOX_H
#define KVPROFILEBOX_H

#include "kvprofile_export.h"
#include "kvprofiletypes.h"

#include <QComboBox>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QPointer>

#include <memory>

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
 *
 * A pick in the popup of a profile under "Recent Used" selects it under the
 * group it was first picked through; every pick is recorded with
 * KvProfileModel::addRecentUsedProfile(). Save the recent file yourself
 * (KvProfileModel::saveRecentUsedProfiles()).
 *
 * @since 1.0
 */
class KVPROFILE_EXPORT KvProfileBox : public QComboBox
{
    Q_OBJECT
    /// The catalogue index of the current profile (currentItemIndex(), setCurrentItemIndex()).
    Q_PROPERTY(QModelIndex currentItemIndex READ currentItemIndex WRITE setCurrentItemIndex)
    /// How the popup's search field finds profiles (searchMode(), setSearchMode()). @since 2.0
    Q_PROPERTY(KvProfileTypes::SearchMode searchMode READ searchMode WRITE setSearchMode)
public:
    // Fixed underlying type: setShowMode() stores any int; other values draw only the frame.
    /// What the closed box shows of the current profile (setShowMode()).
    enum ShowMode : int {
        Show_IconAndName = 1, ///< the small icon and the displayed name (the default)
        Show_LargeIcon = 2    ///< the large icon alone
    };
    Q_ENUM(ShowMode)

    /// Creates an empty box (no catalogue). @param parent the owning widget (QObject parent), or null
    explicit KvProfileBox(QWidget *parent = nullptr);
    /// Destroys the box and its popup, not the catalogue.
    ~KvProfileBox() override;

    /**
     * Shows a catalogue and makes a profile current (emitting currentItemIndexChanged() when it changes).
     * @param model the catalogue; not owned, the box follows its destruction (a QPointer)
     * @param index the catalogue index of the profile to show first, or invalid
     * @return true
     */
    bool setProfileModel(KvProfileModel *model, const QModelIndex &index);
    /// @return the catalogue shown (borrowed), or null (also once it was destroyed)
    KvProfileModel *profileModel() const;

    /**
     * Makes a profile current; a change emits currentItemIndexChanged() once. The index is kept
     * across row changes of the catalogue; the current profile leaving it clears it (and emits).
     * @param index a profile's catalogue index, or invalid for none
     */
    void setCurrentItemIndex(const QModelIndex &index);
    /// @return the catalogue index of the current profile, or invalid
    QModelIndex currentItemIndex() const;

    /// Chooses what the closed box shows. @param mode a ShowMode; any other value draws only the frame
    void setShowMode(int mode);
    /// @return what the closed box shows
    ShowMode showMode() const;

    /**
     * Chooses how the popup's search field finds profiles; the popup is told at once.
     * KvProfileTypes::SearchMode::Words is the recommended mode (the default, Pattern, is the
     * classic search).
     * @param mode the search mode
     * @since 2.0
     */
    void setSearchMode(KvProfileTypes::SearchMode mode);
    /// @return how the popup's search field finds profiles @since 2.0
    KvProfileTypes::SearchMode searchMode() const;
    /**
     * Chooses what the words of KvProfileTypes::SearchMode::Words match besides the names
     * (names still rank first).
     * @param fields the description, format and codec names, in any combination (none at first)
     * @since 2.0
     */
    void setSearchFields(KvProfileTypes::SearchFields fields);
    /// @return what the words match besides the names @since 2.0
    KvProfileTypes::SearchFields searchFields() const;
    /**
     * Among equally good matches of KvProfileTypes::SearchMode::Words, lists the recently used
     * profiles first.
     * @param recentFirst true to list them first (false at first)
     * @since 2.0
     */
    void setSearchRecentFirst(bool recentFirst);
    /// @return whether recently used profiles come first among equals @since 2.0
    bool searchRecentFirst() const;

    /// @return the popup (borrowed; owned by the box), once it was opened; null before
    KvProfileView *profileView() const;

    /// @reimp Opens the popup on the current profile's group, the search cleared.
    void showPopup() override;
    /**
     * @reimp Measured over the groups, as a closed box always was (not over the current group's
     * profiles, which may be many thousands).
     * @return the preferred size
     */
    QSize sizeHint() const override;
    /// @reimp @return the smallest useful size, measured as sizeHint() is
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /**
     * The current profile changed: setCurrentItemIndex(), a pick in the popup or the profile leaving the catalogue.
     * @param idxItem the new current catalogue index (invalid for none)
     */
    void currentItemIndexChanged(const QModelIndex &idxItem);

public Q_SLOTS:
    /**
     * Takes a pick made in the popup: hides it, makes the profile current (under its own group for
     * a pick in "Recent Used") and records it as most recent.
     * @param idxItem the catalogue index picked
     */
    void on_view_currentItemIndexChanged(const QModelIndex &idxItem);

protected:
    /// @reimp Draws the current profile as showMode() says. @param event the paint event
    void paintEvent(QPaintEvent *event) override;
    // Virtual from Qt 6 on; under Qt 5 paintEvent() calls this one directly.
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    /// @reimp Puts the current profile's icon and name into the option. @param option the option to fill
    void initStyleOption(QStyleOptionComboBox *option) const override;
#else
    /// Puts the current profile's icon and name into the option. @param option the option to fill
    void initStyleOption(QStyleOptionComboBox *option) const;
#endif

private:
    // Runs work with the combo box's rows set to the groups, then puts them back.
    template<typename Work>
    auto overGroupRows(Work work) const;
    // Puts the combo box's root and row on the current profile.
    void syncComboRow();
    void connectCatalogueReset();
    // hint, made as high as the current profile's icon needs.
    QSize tallEnoughForIcon(QSize hint) const;
    void onCatalogueAboutToBeReset();
    void onCatalogueReset();
    void onCatalogueRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void onCatalogueRowsRemoved();
    // A row chosen with the combo box's own keys or wheel while closed.
    void onComboActivated(int row);

    void applySearchSettings();

    class Private;
    std::unique_ptr<Private> const d;
};

#endif
