#ifndef HXSCROLLBUTTON_H
#define HXSCROLLBUTTON_H

#include "kvprofilehost_export.h"

#include <QToolButton>

/**
 * Flat tool button that paints an arrow (up by default) in the palette's
 * button text colour and emits clicked(). Disabled buttons paint a greyed arrow.
 *
 * @since 1.0
 */
class KVPROFILEHOST_EXPORT HxScrollButton : public QToolButton
{
    Q_OBJECT
public:
    /// Creates an up-arrow button. @param parent the owning widget (QObject parent), or null
    explicit HxScrollButton(QWidget *parent = nullptr);
    /// Destroys the button.
    ~HxScrollButton() override;

    /// Sets the arrow painted. @param direction Qt::UpArrow or Qt::DownArrow (also left/right)
    void setArrowDirection(Qt::ArrowType direction);
    /// @return the arrow painted
    Qt::ArrowType arrowDirection() const { return m_direction; }

    /// @reimp @return 32 x 16 pixels times the screen zoom factor (HxResourceMgr::getZoomDPI()), truncated
    QSize sizeHint() const override;

protected:
    /// @reimp Paints the arrow in the palette's button text colour. @param event the paint event
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::ArrowType m_direction = Qt::UpArrow;
};

#endif
