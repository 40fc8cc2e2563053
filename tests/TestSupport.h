// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Form10Probe.h"
#include "common/QtCompat.h"

#include <QApplication>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QTest>
#include <QWidget>

// The canvas's press signal carries the button, which a signal spy and a data table keep in a QVariant.
Q_DECLARE_METATYPE(Qt::MouseButton)

// A test object's own set-up before the application exists, where it has one.
template <typename TestObject> void runInitMain()
{
    if constexpr (requires { TestObject::initMain(); })
        TestObject::initMain();
}

// Points the program's settings at an empty folder of the test's own, so that no test reads or writes the
// user's: once before each test program, and again wherever a test wants the window as at its first start.
void StartWithNoSettings();

// QTEST_MAIN, with the application scaling its windows as the program's does and settings of its own.
#define LUCHEGRAN_TEST_MAIN(TestObject)                                                                                \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        QtCompat::scaleLikeQt6();                                                                                      \
        StartWithNoSettings();                                                                                         \
        runInitMain<TestObject>();                                                                                     \
        QApplication application(argc, argv);                                                                          \
        QApplication::setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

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

// The contrast ratio of two colours by the web's accessibility formula, worked here from its definition.
double contrast(QRgb a, QRgb b);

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
