#ifndef KVAPPLICATIONFILTER_P_H
#define KVAPPLICATIONFILTER_P_H

#include <QObject>

/**
 * Keeps an object installed as the application object's event filter, from
 * the application's thread. Qt refuses a filter that lives in another thread,
 * so an object made on a worker thread (a catalogue loaded in the background)
 * is installed once it has been moved to the application's thread, and taken
 * off again when it moves away. A child of the filtering object, moved with it.
 */
class KvApplicationFilter : public QObject
{
    Q_OBJECT
public:
    /// @param filter the filtering object, which becomes the parent
    explicit KvApplicationFilter(QObject *filter);
    ~KvApplicationFilter() override;

protected:
    bool event(QEvent *event) override;

private:
    Q_DISABLE_COPY(KvApplicationFilter)
    void install();
};

#endif
