/*
 * Sets up an in-memory profile catalogue for settings tests, plus matching codec structs,
 * simulated combo box input and a recorder of dialogs as they appear. The catalogue constructor
 * works in a fixed order: groups, then profiles, then membership, then the descendant lists, with
 * a model tester attached last. The index helpers turn the stored group and profile pointers into
 * model indexes on demand. The recorder works apart from the catalogue, through an event filter on
 * the application.
 */
#include "settingsfixture.h"

#include "kvprofileallgroup.h"
#include "kvprofilegroup.h"
#include "kvprofileitem.h"
#include "kvprofilemodel.h"
#include "kvprofilerecentgroup.h"
#include "kvprofileusergroup.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <cstring>

namespace {

// Each selected value also occurs in its choice list, so a combo box can find it: 1280 by 720
// matches "1280*720", and 25 matches "25$25 fps". Commas separate the choices and "$" divides
// value from label; resolutions carry no label.
void fillVideo(KvProfileItem *p)
{
    p->format_ext = QStringLiteral("mp4");
    p->format_name = QStringLiteral("mp4");
    p->video_codec_name = QStringLiteral("libx264");
    p->width = 1280;
    p->height = 720;
    p->frame_rate = 25;
    p->video_bitrate = 2000000;
    p->DisplayRatioWidth = 16;
    p->DisplayRatioHeight = 9;
    p->audio_codec_name = QStringLiteral("libfaac");
    p->sample_rate = 44100;
    p->channel = 2;
    p->audio_bitrate = 128000;
    p->video_codecs = QStringLiteral("libx264$H.264,mpeg4$MPEG-4");
    p->resolutions = QStringLiteral("640*360,854*480,1280*720,1920*1080");
    p->frame_rates = QStringLiteral("0$Keep Original,25$25 fps,30$30 fps");
    p->video_bitrates = QStringLiteral("1000000$1000 kbps,2000000$2000 kbps");
    p->audio_codecs = QStringLiteral("libfaac$AAC,ac3$AC3,mp2$MP2,wmapro_dmo$WMA Pro,libmp3lame$MP3");
    p->sample_rates = QStringLiteral("22050$22 kHz,44100$44.1 kHz,48000$48 kHz");
    p->channels = QStringLiteral("1$Mono,2$Stereo,6$Surround");
    p->audio_bitrates = QStringLiteral(
        "24000$24 kbps,56000$56 kbps,72000$72 kbps,80000$80 kbps,128000$128 kbps,528000$528 kbps,"
        "530000$530 kbps,640000$640 kbps");
}

// The profile is only cached in the model here; the caller still has to append it to a group.
KvProfileItem *makeProfile(KvProfileModel *model, int id, const char *name)
{
    auto *p = new KvProfileItem(model);
    p->setProfileID(id);
    p->setNativeName(QString::fromLatin1(name));
    p->setModel(model);
    model->appendCachedItem(p);
    return p;
}

template<typename G>
G *makeGroup(KvProfileModel *model, int id, const char *name, int sequence)
{
    auto *g = new G(id, QString::fromLatin1(name), model);
    g->setModel(model);
    model->appendCachedGroup(g);
    model->rootGroup()->appendGroup(g, sequence);
    return g;
}

} // namespace

// seq advances only for groups that are created, so there are no gaps: with WithUserGroup alone,
// user gets 0, video 1 and audio 2. Group ids stay fixed whatever the options.
SettingsCatalogue::SettingsCatalogue(int userProfileCount, int options)
    : model(new KvProfileModel)
{
    KvProfileModel *m = model.get();
    int seq = 0;
    if (options & WithAllGroup)
        all = makeGroup<KvProfileAllGroup>(m, 1, "All Profiles", seq++);
    if (options & WithRecentGroup)
        recent = makeGroup<KvProfileRecentGroup>(m, 2, "Recent Used", seq++);
    if (options & WithUserGroup)
        user = makeGroup<KvProfileUserGroup>(m, 3, "User Defined", seq++);
    video = makeGroup<KvProfileGroup>(m, 4, "Video", seq++);
    audio = makeGroup<KvProfileGroup>(m, 5, "Audio", seq++);

    mp4 = makeProfile(m, 1, "MP4 Video");
    fillVideo(mp4);

    mp3 = makeProfile(m, 2, "MP3 Audio");
    fillVideo(mp3); // video lists present, but an audio-only profile must not offer them
    // These overrides must follow fillVideo, which would otherwise put the MP4 extension and AAC
    // codec back.
    mp3->audio_format = 1;
    mp3->format_ext = QStringLiteral("mp3");
    mp3->audio_codec_name = QStringLiteral("libmp3lame");
    mp3->audio_codecs = QStringLiteral("libmp3lame$MP3");

    threeD = makeProfile(m, 3, "3D MP4");
    fillVideo(threeD);
    threeD->setFlags(1);
    threeD->a3d_output = 12;
    threeD->a3d_depth = 30;
    threeD->a3d_switch_LR = true;

    video->appendItem(mp4, 0);
    video->appendItem(threeD, 1);
    audio->appendItem(mp3, 0);

    // Without a user group no user profiles are made, whatever the count. A count of 2 gives ids
    // 10000 and 10001, named "Mine 1" and "Mine 2", and userProfiles keeps that creation order.
    for (int i = 0; i < userProfileCount && user; ++i) {
        KvProfileItem *p = makeProfile(m, 10000 + i, "");
        fillVideo(p);
        p->setNativeName(QStringLiteral("Mine %1").arg(i + 1));
        user->appendItem(p, 0);
        user->registerProfileID(p->profileID());
        userProfiles.append(p);
    }
    for (int i = 0; i < m->rootGroup()->groupCount(); ++i)
        m->rootGroup()->groupByIndex(i)->buildDescendantItemList();
    // The dialog changes the catalogue (Save As, Delete, recent picks): it must stay a sound model.
    new QAbstractItemModelTester(m, QAbstractItemModelTester::FailureReportingMode::Fatal, m);
}

SettingsCatalogue::~SettingsCatalogue() = default;

// The group matters as well as the profile, because the row is counted within that group and the
// parent index comes from it.
QModelIndex SettingsCatalogue::indexOf(KvProfileGroup *group, KvProfileItem *profile) const
{
    return model->index(group->itemIndex(profile), 0, model->groupModelIndex(group));
}

QModelIndex SettingsCatalogue::videoIndex() const
{
    return indexOf(video, mp4);
}

QModelIndex SettingsCatalogue::audioIndex() const
{
    return indexOf(audio, mp3);
}

QModelIndex SettingsCatalogue::threeDIndex() const
{
    return indexOf(video, threeD);
}

// Takes a row under the user group, not a profile id, and needs a catalogue built with
// WithUserGroup.
QModelIndex SettingsCatalogue::userIndex(int row) const
{
    return model->index(row, 0, model->groupModelIndex(user));
}

// A catalogue without a recent group gives an empty list, just like a recent group with no
// entries.
QList<QPair<int, int>> SettingsCatalogue::recentEntries() const
{
    QList<QPair<int, int>> entries;
    if (!recent)
        return entries;
    for (int i = 0; i < recent->entryCount(); ++i) {
        int g = 0;
        int p = 0;
        recent->recentEntry(i, g, p);
        entries.append(qMakePair(g, p));
    }
    return entries;
}

// Taking the array by reference keeps sizeof at 32 instead of a pointer's size. At most 31
// characters are copied over zeroed bytes, so the result is always terminated and a longer name is
// cut.
void setCodec(char (&field)[32], const char *codec)
{
    std::memset(field, 0, sizeof field);
    std::strncpy(field, codec, sizeof field - 1);
}

// Uses the same settings as fillVideo, so the two must be changed together. The memset has to come
// first, or it would wipe the codec names.
COOutput makeOutput()
{
    COOutput out;
    std::memset(&out, 0, sizeof out);
    setCodec(out.videoCodec, "libx264");
    out.width = 1280;
    out.height = 720;
    out.frameRate = 25;
    out.videoBitrate = 2000000;
    out.displayRatioWidth = 16;
    out.displayRatioHeight = 9;
    setCodec(out.audioCodec, "libfaac");
    out.sampleRate = 44100;
    out.channels = 2;
    out.audioBitrate = 128000;
    return out;
}

// The 3D values are stored even when flag3D is false, so a test can supply them with the flag off.
CIInput makeInput(int zoomMode, bool flag3D, int type, int depth, int switchLR)
{
    CIInput in;
    std::memset(&in, 0, sizeof in);
    in.zoomMode = zoomMode;
    in.flags = flag3D ? CIInput::Flag3DInForce : 0;
    in.output3D = type;
    in.depth3D = depth;
    in.switchLR3D = switchLR;
    return in;
}

void pickRow(QComboBox *combo, int row)
{
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    // The popup must be on screen before its row geometry can be used. On failure QVERIFY returns
    // from this helper only, so the calling test carries on.
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex index = view->model()->index(row, combo->modelColumn(), view->rootIndex());
    // Scrolling comes before visualRect, since a row outside the visible area would give a point
    // the click cannot reach.
    view->scrollTo(index);
    const QPoint centre = view->visualRect(index).center();
    QTest::mouseMove(view->viewport(), centre);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTRY_VERIFY(!view->window()->isVisible());
}

// Needs an editable combo box, as lineEdit() is null otherwise. Real key events make the edit emit
// textEdited, which setText would not, and validators see each step: typing "30" over "25" passes
// through "", "3" and "30".
void typeInto(QComboBox *combo, const QString &text)
{
    QLineEdit *edit = combo->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

ShownDialogRecorder::ShownDialogRecorder(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

ShownDialogRecorder::~ShownDialogRecorder()
{
    qApp->removeEventFilter(this);
}

// The three lists grow together, so one position describes one showing, and a dialog shown twice
// is recorded twice. Values are read at the Show event, so later edits are not captured. A maximum
// length of -1 means there was no "editText" child, which tells that case from an empty field.
bool ShownDialogRecorder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        if (auto *dialog = qobject_cast<QDialog *>(watched)) {
            if (dialog->isModal() || dialog->isWindow()) {
                titles.append(dialog->windowTitle());
                QLineEdit *edit = dialog->findChild<QLineEdit *>(QStringLiteral("editText"));
                editTexts.append(edit ? edit->text() : QString());
                editMaxLengths.append(edit ? edit->maxLength() : -1);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
