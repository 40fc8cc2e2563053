// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Form10.h"
#include "app/StartUp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const StartUp::OpenedProgram program = StartUp::openProgram(argc, argv);
    if (!program.application)
        return program.exitCode;

    Form10 window;
    window.show();
    StartUp::traceWindowShown();
    return QApplication::exec();
}
