// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Form10Probe.h"

#include <memory>

// The main window as a benchmark drives it: in the program's font, shown and exposed; null if the platform
// never exposed it. A QApplication must exist.
std::unique_ptr<Form10> shownMainWindow();
