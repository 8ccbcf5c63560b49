#ifndef HXSCROLLBUTTON_H
#define HXSCROLLBUTTON_H

#include "kvprofilehost_export.h"

#include <QToolButton>

/**
 * Flat tool button that paints an arrow (up by default) in the palette's
 * button text colour and emits clicked(). Disabled buttons paint a greyed arrow.
 */
class KVPROFILEHOST_EXPORT HxScrollButton : public QToolButton
{
    Q_OBJECT
public:
    explicit HxScrollButton(QWidget *parent = nullptr);
    ~HxScrollButton() override;

    /// Qt::UpArrow or Qt::DownArrow (also left/right).
    void setArrowDirection(Qt::ArrowType direction);
    Qt::ArrowType arrowDirection() const { return m_direction; }

    /// 32 x 16 pixels times the host's zoom factor, truncated.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::ArrowType m_direction = Qt::UpArrow;
};

#endif
