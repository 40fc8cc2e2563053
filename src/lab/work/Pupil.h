// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Whose work it is, as the pupil gave it: either may stay empty.
struct Pupil {
    QString name;      // surname and first name
    QString className; // the class, "8 Б"

    bool operator==(const Pupil &) const = default;
};
