// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The key code a KeyDown handler receives: 13 for either Enter key, the character code for letters and
// digits, the key itself otherwise.
int KeyCodeOf(int qtKey);

inline constexpr int EnterKeyCode = 13;
