// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

// The one face of every text the program shows, on screen and on paper: it has the Cyrillic glyphs.
inline constexpr const char *ProgramFontFamily = "DejaVu Sans";

// The face at a size in points, as a print sets its texts.
inline QFont ProgramFontAt(double points)
{
    QFont font(QString::fromLatin1(ProgramFontFamily));
    font.setPointSizeF(points);
    return font;
}
