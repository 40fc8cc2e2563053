// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "work/Pupil.h"

#include <optional>

class QWidget;

// Asks whose work it is: the surname and first name, and the class, both of which may stay empty. Enter
// accepts; none when the pupil cancels.
std::optional<Pupil> AskForPupil(QWidget *parent, const Pupil &given);
