// A minimal host: builds a catalogue, the picker and the settings dialog against the installed package.
#include <kvprofilebox.h>
#include <kvprofileview.h>
#include <kvprofilemodel.h>
#include <kvprofilesettingdlg.h>
#include <kvfileinputfilter.h>
#include <kvprofile_version.h>
#include <hxresourcemgr.h>

#include <QApplication>
#include <QDir>
#include <QTextStream>

#include <cstring>

// Declared by hand because its definition sits in modelheader.cpp, which has no header of its own;
// both signatures must stay the same.
bool builtInGroupsHaveNoIndex(const KvProfileModel &model);

#if KVPROFILE_VERSION < KVPROFILE_VERSION_CHECK(1, 0, 0) || KVPROFILE_VERSION >= KVPROFILE_VERSION_CHECK(256, 0, 0)
#error "KVPROFILE_VERSION is not a packed version"
#endif

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The zoom factor is set before the model and the widgets are built, so that they start out
    // with it.
    HxResourceMgr::setZoomDPI(1.0);
    // Compares the text of two string literals; comparing with != would only compare their
    // addresses.
    if (std::strcmp(KVPROFILE_VERSION_STRING, EXPECTED_VERSION) != 0) {
        QTextStream(stdout) << "consumer sees version " << KVPROFILE_VERSION_STRING << ", expected " << EXPECTED_VERSION << "\n";
        return 1;
    }
    KvProfileModel model;
    if (!builtInGroupsHaveNoIndex(model)) {
        QTextStream(stdout) << "consumer: an empty catalogue has built-in groups\n";
        return 1;
    }
    KvProfileBox box;
    box.setProfileModel(&model, QModelIndex());
    // The box's popup is part of the API: a host can reach it and use it, not only null-check it.
    box.showPopup();
    // Fetched after showPopup(), because the box creates its view on first opening and returns
    // null before that.
    KvProfileView *view = box.profileView();
    if (!view || view->model() != &model || view->currentItemIndex() != box.currentItemIndex()) {
        QTextStream(stdout) << "consumer cannot use the box's popup\n";
        return 1;
    }
    view->prepareForPopup(box.currentItemIndex());
    box.hidePopup();
    KvProfileSettingDlg dialog;
    dialog.setZoomSettingEnabled(true);
    // Null is passed for both records, so the dialog must initialise without any host values.
    if (!dialog.init(&model, QModelIndex(), nullptr, nullptr))
        return 1;
    KvFileInputFilter filter;
    // A missing German translation does not stop the run: the summary line is still printed, and
    // the exit status then reports the failure.
    const bool translations = QDir(QStringLiteral(KVPROFILE_TRANSLATIONS)).exists(QStringLiteral("kvprofile_de.qm"));
    QTextStream(stdout) << "consumer " << (translations ? "ok" : "missing translations") << ": " << model.rowCount() << " groups, Qt "
                        << qVersion() << "\n";
    return translations ? 0 : 1;
}
