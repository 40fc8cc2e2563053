// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Runs a start-up to the first painted frame of the window: prints the monotonic clock at that frame in
// nanoseconds on standard output, then ends the process.
int RunToFirstFrame(QWidget &window);
