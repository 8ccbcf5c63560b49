#include "kvprofilecatalogueloader.h"

#include "kvpicturefile_p.h"
#include "kvprofilemodel.h"

#include <QThread>

class KvProfileCatalogueLoader::Private
{
public:
    QThread *worker = nullptr; // owned; runs one load
    // Written by the worker before it ends; read here only after it has ended.
    std::unique_ptr<KvProfileModel> loaded;
    bool ok = false;
    QString error;
    std::unique_ptr<KvProfileModel> model;
};

KvProfileCatalogueLoader::KvProfileCatalogueLoader(QObject *parent)
    : QObject(parent)
    , d(new Private)
{
}

KvProfileCatalogueLoader::~KvProfileCatalogueLoader()
{
    if (d->worker) {
        d->worker->wait();
        delete d->worker;
    }
}

bool KvProfileCatalogueLoader::start(const QString &databasePath, int profileSet, const QString &iconDirectory,
                                     const QString &userProfilePath, const QString &recentProfilePath)
{
    if (d->worker)
        return false;
    Private *state = d.get();
    QThread *home = thread();
    // The worker makes its pictures for the screens' ratio, read here while it is safe to.
    KvPictureFile::screenRatio();
    d->worker = QThread::create([=]() {
        auto model = std::make_unique<KvProfileModel>();
        state->ok = model->loadProfileFromDB(databasePath, profileSet, iconDirectory, userProfilePath,
                                             recentProfilePath, &state->error);
        // Only the model's own thread can give it away; its children go with it.
        model->moveToThread(home);
        state->loaded = std::move(model);
    });
    d->worker->setObjectName(QStringLiteral("KvProfileCatalogueLoader"));
    // Queued: the worker ends on its own thread, the model is collected on this one.
    connect(d->worker, &QThread::finished, this, &KvProfileCatalogueLoader::collect, Qt::QueuedConnection);
    d->worker->start();
    return true;
}

void KvProfileCatalogueLoader::collect()
{
    if (!d->worker)
        return;
    d->worker->wait();
    delete d->worker;
    d->worker = nullptr;
    d->model = std::move(d->loaded);
    emit finished(d->ok);
}

bool KvProfileCatalogueLoader::isRunning() const
{
    return d->worker != nullptr;
}

KvProfileModel *KvProfileCatalogueLoader::takeModel()
{
    return d->model.release();
}

QString KvProfileCatalogueLoader::errorString() const
{
    return d->error;
}
