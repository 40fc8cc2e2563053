// SPDX-License-Identifier: GPL-3.0-or-later
// Compiled only by the test that proves the guard: a widget header spelled with its module's folder,
// the one spelling that Qt::Gui's include path could still resolve.
#include <QtWidgets/QWidget>
