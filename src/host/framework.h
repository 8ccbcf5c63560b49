#ifndef FRAMEWORK_H
#define FRAMEWORK_H

#include "kvprofilehost_export.h"

class QWidget;

/**
 * @brief Styling helpers of the host framework.
 * @since 1.0
 */
class KVPROFILEHOST_EXPORT Framework
{
public:
    /**
     * Gives a frame the host's flat look (no etched frames); styling only.
     * @param widget the frame to style (borrowed; null or a widget that is no QFrame is left alone)
     */
    static void customStyleNoEtchWin8(QWidget *widget);

private:
    Framework() = delete;
};

#endif
