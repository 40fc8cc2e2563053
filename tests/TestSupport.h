// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Form10Probe.h"

#include <QList>
#include <QString>
#include <QWidget>

// What the tests share: typing into the fields as a pupil does, pressing the canvas at a user point,
// reading the canvas's colours back, and comparing doubles.

// Types text into a field with real key events, one per character; Cyrillic letters, commas and the like
// go as key events that carry their text.
void typeText(QWidget *field, const QString &text);

// Replaces a field's text the way a pupil does: select all, then type.
void retype(QWidget *field, const QString &text);

void pressEnter(QWidget *field);

// A mouse click on the canvas at the pixel that holds the user point (x, y).
void clickCanvasAt(PictureBox *canvas, double x, double y, Qt::MouseButton button = Qt::LeftButton);

// The text of a field, whichever kind of text box it is.
QString textOf(const QWidget *field);

bool fuzzyEqual(double a, double b, double tolerance = 1e-9);

// Every number the lab state holds is finite: no input, however wild, may leave an infinity or a NaN in it.
bool HoldsOnlyFiniteNumbers(const LabState &lab);

// Whether the canvas shows the text that PrintText draws with its top-left corner at the user point (x, y),
// standing on ground of one colour. The text is drawn again on a blank canvas of the same size, pixel ratio
// and scale, filled with that ground; every pixel it inks there must hold the same colour on the canvas.
// Pixels it leaves blank are not compared, since ticks, lines and the dot where a text starts lie around
// texts; nor are pixels where the canvas shows one of the colours of lines that cross the text, crossingInk.
bool showsText(const PictureBox &canvas, double x, double y, const QString &text, QRgb ground,
               const QList<QRgb> &crossingInk = {});

// A window shown and exposed on the offscreen platform, as the pupil gets it after start-up.
struct ShownForm {
    ShownForm();
    Form10 form;
};
