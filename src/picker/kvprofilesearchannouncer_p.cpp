/*
 * Holds back the newest text until its one-shot timer runs out, then makes it the widget's
 * accessible name and shows the widget afresh, which is what gets spoken. The last text told is
 * remembered to keep it from being repeated, until reset() forgets it. The notification role comes
 * from accessibleFactory(), which has to be installed with QAccessible.
 */
#include "kvprofilesearchannouncer_p.h"

#include <QAccessible>
#include <QAccessibleWidget>

KvProfileSearchAnnouncer::KvProfileSearchAnnouncer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("searchAnnouncer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(0, 0);
    hide();
    m_timer.setSingleShot(true);
    m_timer.setInterval(PauseMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &KvProfileSearchAnnouncer::tell);
}

KvProfileSearchAnnouncer::~KvProfileSearchAnnouncer() = default;

void KvProfileSearchAnnouncer::announce(const QString &text)
{
    // While another text waits, one equal to the last told still goes on to replace it; tell()
    // then finds nothing new and stays silent.
    if (text.isEmpty() || (text == m_told && !m_timer.isActive())) {
        m_timer.stop();
        return;
    }
    m_pending = text;
    // Restarted on every keystroke: a screen reader would otherwise cut each
    // count short with the next one.
    m_timer.start();
}

void KvProfileSearchAnnouncer::reset()
{
    m_timer.stop();
    m_pending.clear();
    m_told.clear();
}

void KvProfileSearchAnnouncer::tell()
{
    if (m_pending == m_told)
        return;
    m_told = m_pending;
    // Set before the widget appears, so the notification already carries its text.
    setAccessibleName(m_told);
    // Screen readers speak a notification as it appears.
    hide();
    if (parentWidget() && parentWidget()->isVisible())
        show();
}

QAccessibleInterface *KvProfileSearchAnnouncer::accessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("KvProfileSearchAnnouncer") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}
