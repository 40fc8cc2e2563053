// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start-up, through the same steps as main(), up to its first painted frame.
#include "FirstFrame.h"
#include "app/Form10.h"
#include "app/StartUp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const StartUp::OpenedProgram program = StartUp::openProgram(argc, argv);
    if (!program.application)
        return program.exitCode;

    Form10 window;
    return RunToFirstFrame(window);
}
