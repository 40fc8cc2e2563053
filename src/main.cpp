// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/FittedWindow.h"
#include "main/StartUp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const StartUp::OpenedProgram program = StartUp::openProgram(argc, argv);
    if (!program.application)
        return program.exitCode;

    FittedWindow window;
    window.show();
    StartUp::traceWindowShown();
    return QApplication::exec();
}
