#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

// What every harness needs: an application object (the catalogue's pictures
// are images, so no GUI platform is started), a private directory for the files an input becomes, and a way to turn one
// input into two files.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <utility>

#include <sys/stat.h>

namespace FuzzSupport {

/// Starts the application once and returns the harness's directory.
inline const QTemporaryDir &start()
{
    static int argc = 1;
    static char name[] = "kvprofile-fuzz";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        // The readers report faults through their results; the log would only slow the run down.
        qputenv("QT_LOGGING_RULES", "*=false");
        new QCoreApplication(argc, argv);
    }
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    return dir;
}

inline QString path(const QString &name)
{
    return start().filePath(name);
}

/// The icon directory every input names its pictures in: the shipped pictures, so that
/// the names in the seeds load and scale, and entries no reader may open as a picture
/// (a FIFO blocks whoever opens it, which the per-input timeout reports as a hang).
inline const QString &iconDirectory()
{
    static const QString icons = [] {
        const QString dir = path(QStringLiteral("icons"));
        const QDir shipped(QStringLiteral(KVPROFILE_SOURCE_DIR "/data/icons"));
        if (!QDir().mkpath(dir) || shipped.entryList(QDir::Files).isEmpty())
            std::abort();
        for (const QString &name : shipped.entryList(QDir::Files))
            QFile::copy(shipped.filePath(name), dir + QLatin1Char('/') + name);
        if (mkfifo(QFile::encodeName(dir + QStringLiteral("/fifo.png")).constData(), 0600) != 0
            || !QDir().mkpath(dir + QStringLiteral("/directory.png"))
            || !QFile::link(dir + QStringLiteral("/fifo.png"), dir + QStringLiteral("/link.png")))
            std::abort();
        return dir;
    }();
    return icons;
}

inline void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        std::abort();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<int>(size));
}

/// XML holds no NUL: an input is split at its first NUL into two files; without one
/// both files get the whole input.
inline std::pair<QByteArray, QByteArray> split(const QByteArray &input)
{
    const int nul = input.indexOf('\0');
    if (nul < 0)
        return {input, input};
    return {input.left(nul), input.mid(nul + 1)};
}

/// Stops the run with a message the fuzzer keeps next to the input.
[[noreturn]] inline void broken(const char *what)
{
    fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

} // namespace FuzzSupport

#endif
