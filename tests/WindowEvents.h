// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "main/Form10.h"

#include <QString>

#include <functional>

// The events a restless pupil gives the shown window, and the promises the window keeps under them; the soak
// draws the events from a seeded generator, the window fuzzer decodes them from its input.

// Where every detail of an event comes from: below(n) gives a whole number in [0, n).
using Choice = std::function<int(int)>;

// Plays one event on the shown window through real Qt events (keys into a field, clicks on the buttons but
// Exit, on the author mark and in the about window, presses on the canvas, a speed change, an animation
// frame, keys on the author mark, in the about window and on the canvas) and says what it was. The animation's timer is
// stopped afterwards: frames come only as events, so that the same choices always give the same run.
QString playEvent(Form10 &form, const Choice &below);

// Lets Qt deliver what the last event queued, as the event loop does between two events, the deferred
// deletions too.
void settle();

// Leaves out the two warnings the offscreen platform gives each time the canvas menu opens (it can neither
// raise a window nor grab the keyboard) and the one it gives each time the window's size limits change, so
// that a long run's output keeps what matters; the rest go on as before.
void quietOffscreenPlatform();

// The first promise of the window that no longer holds, or an empty text.
QString brokenPromise(Form10 &form);
