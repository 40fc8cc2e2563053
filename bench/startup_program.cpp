// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start-up, step for step as main() does it, up to its first painted frame.
#include "FirstFrame.h"
#include "app/Form10.h"
#include "app/StartUp.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    StartUp::describeProgram();
    if (const std::optional<int> exitCode = StartUp::answerCommandLine(argc, argv))
        return *exitCode;
    if (!StartUp::displayNamed())
        return StartUp::NoDisplay;

    const std::unique_ptr<QApplication> app = StartUp::openApplication(argc, argv);
    StartUp::installQtTranslation(*app);
    StartUp::useProgramFont();
    QApplication::setWindowIcon(StartUp::programIcon());

    Form10 window;
    return RunToFirstFrame(window);
}
