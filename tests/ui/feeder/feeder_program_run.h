#pragma once

// Header only, for the tests whose target defines VANTREL_FEEDER_PROGRAM.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vantrel::testing {

struct FeederRun {
    int status = -1;  // -1: not finished in time
    QByteArray out;
    QByteArray err;
};

// vantrel-feeder, run in `folder` on the arguments, as a user would, given
// `timeout_ms` to finish.
inline FeederRun RunFeederProgram(const QString &folder, const QStringList &arguments, int timeout_ms)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(VANTREL_FEEDER_PROGRAM), arguments);
    FeederRun run;
    if (!process.waitForFinished(timeout_ms))
        return run;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

}  // namespace vantrel::testing
