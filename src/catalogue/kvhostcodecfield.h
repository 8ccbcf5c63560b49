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
 *
 * A host can use it to fill its records: `KvHostCodecField::write(output.videoCodec,
 * QStringLiteral("libx264"))`.
 *
 * @since 1.0
 */
class KVPROFILE_EXPORT KvHostCodecField
{
public:
    /**
     * Reads a codec field.
     * @param field the field's first byte (borrowed, not kept) @param size the field's size in bytes
     * @return the text up to its NUL, or of the whole field when it has none
     */
    static QString read(const char *field, std::size_t size);
    /// Reads a codec field of known size. @tparam N the field's size @param field the field @return as read(const char *, std::size_t)
    template<std::size_t N>
    static QString read(const char (&field)[N]) { return read(field, N); }

    /**
     * Stores text in a codec field with its NUL, cut before the first character that would not
     * fit whole; the rest of the field is zeroed.
     * @param field the field's first byte @param size the field's size in bytes (0: nothing written)
     * @param text the codec id
     */
    static void write(char *field, std::size_t size, const QString &text);
    /// Stores text in a codec field of known size. @tparam N the field's size @param field the field @param text the codec id
    template<std::size_t N>
    static void write(char (&field)[N], const QString &text) { write(field, N, text); }
};

#endif
