// Every layer: the settings dialog builds its form.
#include "layerprogram.h"

#include "kvprofilesettingdlg.h"

#include <QApplication>
#include <QComboBox>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    KvProfileSettingDlg dialog;
    LAYER_EXPECT(dialog.findChild<QComboBox *>(QStringLiteral("cmbVideoCodecs")));
    std::printf("settings: the dialog's form is built\n");
    return 0;
}
