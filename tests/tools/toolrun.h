#ifndef TOOLRUN_H
#define TOOLRUN_H

// Runs the kvprofile tool (KVPROFILE_TOOL, set by the build) as a user would,
// offscreen, and keeps what it said.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace ToolRun {

struct Run
{
    int status = -1; // -1: did not finish in time, -2: crashed
    QString out;
    QString err;
    // stderr without Qt's own environment notes.
    QStringList errorLines() const
    {
        QStringList lines;
        for (const QString &line : err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (!line.startsWith(QLatin1String("QStandardPaths:")))
                lines.append(line);
        }
        return lines;
    }
};

// launcher: a program and its arguments that start the tool (setpriv as another user), or nothing.
inline Run run(const QStringList &arguments, const QStringList &launcher = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    if (launcher.isEmpty())
        process.start(QStringLiteral(KVPROFILE_TOOL), arguments);
    else
        process.start(launcher.first(), launcher.mid(1) + QStringList{QStringLiteral(KVPROFILE_TOOL)} + arguments);
    Run result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

} // namespace ToolRun

#endif
