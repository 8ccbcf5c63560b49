#ifndef FRAMEWORK_H
#define FRAMEWORK_H

#include "kvprofilehost_export.h"

class QWidget;

/// Styling helpers of the host framework.
class KVPROFILEHOST_EXPORT Framework
{
public:
    /// Gives the frame the host's flat look (no etched frames); styling only.
    static void customStyleNoEtchWin8(QWidget *widget);

private:
    Framework() = delete;
};

#endif
