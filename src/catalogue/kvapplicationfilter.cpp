#include "kvapplicationfilter_p.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

KvApplicationFilter::KvApplicationFilter(QObject *filter)
    : QObject(filter)
{
    install();
}

KvApplicationFilter::~KvApplicationFilter() = default;

void KvApplicationFilter::install()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (application && parent() && application->thread() == thread())
        application->installEventFilter(parent());
}

bool KvApplicationFilter::event(QEvent *event)
{
    if (event->type() == QEvent::ThreadChange) {
        // Sent before the move, on the old thread; the posted call moves with this
        // object and runs on the new one.
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeEventFilter(parent());
        QMetaObject::invokeMethod(this, &KvApplicationFilter::install, Qt::QueuedConnection);
    }
    return QObject::event(event);
}
