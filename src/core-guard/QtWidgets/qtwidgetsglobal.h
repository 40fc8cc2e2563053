// SPDX-License-Identifier: GPL-3.0-or-later
// Found before Qt's own header when the lab core is compiled: every QtWidgets header includes this one,
// so a widget header reached from the core, however it is spelled, stops the build here.
#error "The lab core links Qt::Gui only: widgets belong in the window library."
