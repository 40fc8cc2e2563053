// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "TestSupport.h"

#include <QTest>

// What the measurement tests share: filling the three fields as a pupil does and pressing "Пуск".

inline void fillFields(Form10 &form, const QString &radius, const QString &upperLeg, const QString &lowerLeg)
{
    retype(inside(form).Text1, radius);
    retype(inside(form).Text2, upperLeg);
    retype(inside(form).Text3, lowerLeg);
}

inline void clickStart(Form10 &form)
{
    QTest::mouseClick(inside(form).Command1, Qt::LeftButton);
}

inline void startWith(Form10 &form, const QString &radius, const QString &upperLeg, const QString &lowerLeg)
{
    fillFields(form, radius, upperLeg, lowerLeg);
    clickStart(form);
}

// Every pixel of the canvas has the one colour: nothing is drawn on it.
inline bool canvasIsPlain(const Canvas &canvas, QRgb colour)
{
    const QImage &image = canvas.image();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) | 0xff000000U) != colour)
                return false;
        }
    }
    return true;
}
