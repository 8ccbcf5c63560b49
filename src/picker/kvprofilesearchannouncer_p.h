#ifndef KVPROFILESEARCHANNOUNCER_P_H
#define KVPROFILESEARCHANNOUNCER_P_H

// Tells a screen reader what a search found while the user types. Not installed.

#include <QString>
#include <QTimer>
#include <QWidget>

class QAccessibleInterface;

/**
 * A notification without a picture of its own: each text it is given is
 * shown to assistive technologies once typing pauses, as a notification
 * appearing (the one change screen readers speak whatever has the focus).
 * A description change of the focused search field is not enough: Qt's
 * AT-SPI bridge up to 6.5 sends the object rather than the new text, and Orca
 * then says nothing.
 *
 * The widget takes no room and paints nothing; it stays out of the tab chain.
 */
class KvProfileSearchAnnouncer : public QWidget
{
    Q_OBJECT
public:
    explicit KvProfileSearchAnnouncer(QWidget *parent = nullptr);
    ~KvProfileSearchAnnouncer() override;

    /// Queues text to be told once nothing new was queued for a moment; a
    /// text equal to the last one told is not told again.
    void announce(const QString &text);
    /// Drops a queued text and forgets the last one told (a new search, a closed popup).
    void reset();
    /// The text queued and not told yet; empty when none.
    QString pendingText() const { return m_timer.isActive() ? m_pending : QString(); }
    /// How long typing must pause before a text is told.
    static constexpr int PauseMilliseconds = 350;

    /// The accessible interface of an announcer (a notification named by its text).
    static QAccessibleInterface *accessibleFactory(const QString &className, QObject *object);

private:
    void tell();

    QTimer m_timer;
    QString m_pending;
    QString m_told;
};

#endif
