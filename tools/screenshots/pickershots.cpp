// Pictures of the profile picker: the closed box in both show modes and the
// open popup, once on a group and once with a search typed.
#include "kvscreenshots.h"

#include "kvprofileallgroup.h"
#include "kvprofilebox.h"
#include "kvprofilegroup.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"
#include "kvprofileview.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QThread>
#include <QWidget>

#include <memory>

namespace {

// Shows real picker widgets, lets the event loop catch up, and grabs them into PNG files whose
// paths collect in one list. One starting profile is chosen first and shared by the pictures; then
// a fresh window is built for each closed mode and for the popup. Because painting and layout run
// through events, settle() has to come between a change to a widget and the grab that should show
// it.
void settle()
{
    // One pass is not enough, since handling an event can queue more or start a short timer. The
    // pauses add up to at least 50 ms for such timers to expire.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

// The profile to show: the host's default when it set one, otherwise the
// first profile of the first ordinary group that lists any.
QModelIndex pickProfile(KvProfileModel *model)
{
    const QModelIndex preset = model->defaultIndex();
    // A valid parent means the index is a profile inside a group; a top-level index is a group and
    // is passed over.
    if (preset.isValid() && preset.parent().isValid())
        return preset;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex group = model->index(row, 0);
        const KvProfileGroup *node = model->groupByModelIndex(group);
        if (!node || node == model->groupAll() || node == model->groupRecentUsed() || node == model->groupUserDefined())
            continue;
        if (model->rowCount(group) > 0)
            return model->index(0, 0, group);
    }
    // Reached when no ordinary group lists a profile, so one of the skipped groups may supply it.
    // The result can be invalid, which renderPickerShots checks.
    return model->rowCount() > 0 ? model->index(0, 0, model->index(0, 0)) : QModelIndex();
}

QString fileName(const KvShotContext &context, const QString &what)
{
    return QDir(context.outputDir)
        .filePath(QStringLiteral("picker-%1%2@%3x.png").arg(what, context.look, QString::number(context.zoom, 'f', 1)));
}

bool save(const QPixmap &pixmap, const QString &path, QStringList &written)
{
    // Only a file that was really written enters the list, and the exit status of the program
    // rests on that list.
    if (pixmap.isNull() || !pixmap.save(path, "PNG"))
        return false;
    written << path;
    return true;
}

// A window holding one box, as a host form would.
struct BoxWindow
{
    // Owns the box too: box is a child of this widget and is deleted with it, so it must not be
    // deleted separately.
    std::unique_ptr<QWidget> window{new QWidget};
    KvProfileBox *box = nullptr;

    BoxWindow(KvProfileModel *model, const QModelIndex &current, int mode, double zoom)
    {
        auto *layout = new QHBoxLayout(window.get());
        const int margin = static_cast<int>(8 * zoom);
        layout->setContentsMargins(margin, margin, margin, margin);
        box = new KvProfileBox(window.get());
        box->setShowMode(mode);
        box->setProfileModel(model, current);
        layout->addWidget(box);
        // At zoom 1.5 the large-icon box is 420 by 96 pixels; the other mode takes its height from
        // the size hint.
        const int height = mode == KvProfileBox::Show_LargeIcon ? static_cast<int>(64 * zoom) : box->sizeHint().height();
        box->setFixedSize(static_cast<int>(280 * zoom), height);
        window->show();
        settle();
    }
};

// The recommended search mode: words in any order, the matched parts highlighted.
void saveWordsSearch(KvProfileBox *box, QLineEdit *edit, const KvShotContext &context, QStringList &written)
{
    box->setSearchMode(KvProfileTypes::SearchMode::Words);
    edit->setText(QStringLiteral("1080 mp4"));
    settle();
    save(box->profileView()->window()->grab(), fileName(context, QStringLiteral("popup-search-words")), written);
    // Puts the mode and the text back after the grab, so the popup is left with no search active.
    box->setSearchMode(KvProfileTypes::SearchMode::Pattern);
    edit->clear();
    settle();
}

} // namespace

QStringList renderPickerShots(const KvShotContext &context)
{
    QStringList written;
    KvProfileModel *model = context.model;
    if (!model)
        return written;
    const QModelIndex current = pickProfile(model);
    if (!current.isValid())
        return written;

    {
        // The braces destroy each window before the next one is built.
        BoxWindow shot(model, current, KvProfileBox::Show_IconAndName, context.zoom);
        save(shot.window->grab(), fileName(context, QStringLiteral("closed-name")), written);
    }
    {
        BoxWindow shot(model, current, KvProfileBox::Show_LargeIcon, context.zoom);
        save(shot.window->grab(), fileName(context, QStringLiteral("closed-icon")), written);
    }
    {
        BoxWindow shot(model, current, KvProfileBox::Show_IconAndName, context.zoom);
        shot.box->showPopup();
        settle();
        KvProfileView *view = shot.box->profileView();
        // If the popup did not open, its pictures are skipped and the closed ones are still
        // returned.
        if (view && view->isVisible()) {
            save(view->window()->grab(), fileName(context, QStringLiteral("popup-group")), written);

            // The user clicks into the search box and types.
            auto *edit = view->findChild<QLineEdit *>(QStringLiteral("editSearch"));
            edit->setFocus(Qt::MouseFocusReason);
            // Sent by hand because setFocus() delivers no focus event while the window is
            // inactive. sendEvent() handles it before returning, so an event on the stack is fine.
            QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
            QCoreApplication::sendEvent(edit, &focusIn);
            edit->setText(QStringLiteral("mp4"));
            settle();
            save(view->window()->grab(), fileName(context, QStringLiteral("popup-search")), written);
            saveWordsSearch(shot.box, edit, context, written);
        }
        shot.box->hidePopup();
        settle();
    }
    return written;
}
