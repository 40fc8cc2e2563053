// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyCodes.h"

#include <Qt>

int KeyCodeOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return EnterKeyCode;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Delete:
        return 46;
    default:
        return qtKey & 0xffff;
    }
}
