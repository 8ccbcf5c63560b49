// Placeholder until the storage subsystem lands.
#include "kvfileinputfilter.h"
KvFileInputFilter::KvFileInputFilter(QObject *parent) : QObject(parent) { }
KvFileInputFilter::~KvFileInputFilter() = default;
bool KvFileInputFilter::loadFileInputFilterFromDB(const QString &, int) { return false; }
QString KvFileInputFilter::openFileInputfilterString() const { return {}; }
bool KvFileInputFilter::isInputFileExtSupported(const QString &) const { return false; }
void KvFileInputFilter::appendInputFilter(QString &, const QString &) const { }
