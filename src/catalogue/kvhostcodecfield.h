#ifndef KVHOSTCODECFIELD_H
#define KVHOSTCODECFIELD_H

#include "kvprofile_export.h"

#include <QString>

#include <cstddef>

/**
 * The codec id fields of the host's media records (COOutput::videoCodec and
 * audioCodec): 8-bit text in the local 8-bit encoding, NUL-terminated within
 * the field. The library reads them only through here, so that filling a
 * profile, preselecting a value and the modification check see one text.
 */
class KVPROFILE_EXPORT KvHostCodecField
{
public:
    /// The text of a field of size bytes: up to its NUL, or the whole field when it has none.
    static QString read(const char *field, std::size_t size);
    template<std::size_t N>
    static QString read(const char (&field)[N]) { return read(field, N); }

    /// Stores text in a field of size bytes with its NUL, cut before the first character
    /// that would not fit whole; the rest of the field is zeroed.
    static void write(char *field, std::size_t size, const QString &text);
    template<std::size_t N>
    static void write(char (&field)[N], const QString &text) { write(field, N, text); }
};

#endif
