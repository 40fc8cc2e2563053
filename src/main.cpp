// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/FittedWindow.h"
#include "main/StartUp.h"

#include "main/Form10.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

int main(int argc, char *argv[])
{
    const StartUp::OpenedProgram program = StartUp::openProgram(argc, argv);
    if (!program.application)
        return program.exitCode;

    FittedWindow window;
    window.show();
    StartUp::traceWindowShown();
    StartUp::finishAfterFirstFrame(window.form());
    window.form().StartRecovery(
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("recovery")));
    return QApplication::exec();
}
