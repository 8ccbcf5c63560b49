#include "kvhostcodecfield.h"

#include <QByteArray>

#include <cstring>

// Local 8-bit: the host fills these fields from its own strings in the encoding of the
// process it runs in; the codec ids are plain ASCII in practice, which reads alike in every
// 8-bit encoding, so one decoder for every reader keeps them from ever comparing unequal.
QString KvHostCodecField::read(const char *field, std::size_t size)
{
    const void *end = std::memchr(field, '\0', size);
    const std::size_t length = end ? std::size_t(static_cast<const char *>(end) - field) : size;
    return QString::fromLocal8Bit(field, int(length));
}

void KvHostCodecField::write(char *field, std::size_t size, const QString &text)
{
    if (size == 0)
        return;
    std::memset(field, 0, size);
    QString kept = text;
    QByteArray bytes = kept.toLocal8Bit();
    // Drop whole characters from the end until the bytes fit beside the NUL, so a
    // multi-byte character is never cut in half.
    while (std::size_t(bytes.size()) > size - 1) {
        int drop = 1;
        if (kept.size() >= 2 && kept.at(kept.size() - 1).isLowSurrogate() && kept.at(kept.size() - 2).isHighSurrogate())
            drop = 2;
        kept.chop(drop);
        bytes = kept.toLocal8Bit();
    }
    std::memcpy(field, bytes.constData(), std::size_t(bytes.size()));
}
