#ifndef CONVERTER_H
#define CONVERTER_H

#include <ciinput.h>
#include <cooutput.h>

#include <QMainWindow>
#include <QModelIndex>
#include <QString>

class KvProfileBox;
class KvProfileItem;
class KvProfileModel;

/// Where a converter keeps its catalogue and the user's own files.
struct ConverterPaths
{
    QString database;    ///< the profile database (the installed sample: KvProfile_SAMPLE_DB)
    int profileSet = 1;
    QString iconDir;     ///< KvProfile_ICONS_DIR
    QString previewDir;  ///< KvProfile_PREVIEWS_DIR
    QString configDir;   ///< user profiles, recent list, zoom choices
};

/**
 * The smallest converter front end: a profile picker and a button that opens the
 * settings dialog on the current profile. Its output records follow the profile picked.
 */
class Converter : public QMainWindow
{
    Q_OBJECT
public:
    explicit Converter(QWidget *parent = nullptr);
    ~Converter() override;

    /// Loads the catalogue and the user's files and shows the current profile; false when
    /// the database cannot be loaded.
    bool start(const ConverterPaths &paths);
    /// Runs the settings dialog on the current profile; true when it was accepted.
    bool editProfile();
    /// Writes the user's profiles, recent list and zoom choices; false when one fails.
    bool shutDown();

    KvProfileModel *model() const { return m_model; }
    KvProfileBox *box() const { return m_box; }
    const COOutput &output() const { return m_output; }
    int zoomMode() const { return m_input.zoomMode; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void onProfileChosen(const QModelIndex &index);
    void takeSettingsFrom(const KvProfileItem *profile, int zoom);

    ConverterPaths m_paths;
    KvProfileModel *m_model = nullptr;
    KvProfileBox *m_box = nullptr;
    CIInput m_input;    // the source being converted
    COOutput m_output;  // the output settings chosen for it
};

#endif
