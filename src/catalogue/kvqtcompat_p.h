#ifndef KVQTCOMPAT_P_H
#define KVQTCOMPAT_P_H

// Every Qt 5 / Qt 6 difference the library needs, in one place.

#include <QtGlobal>
#include <QTextStream>

namespace KvCompat {

/// Makes a text stream read and write UTF-8 under both Qt versions.
inline void setUtf8(QTextStream &stream)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    stream.setEncoding(QStringConverter::Utf8);
#else
    stream.setCodec("UTF-8");
#endif
}

} // namespace KvCompat

#endif
