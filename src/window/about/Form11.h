// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/Controls.h"

#include <QWidget>

// The about window: two pictures and nothing else. A click anywhere in it, or Escape, hides it; hiding keeps
// it, with its place on the screen, for the next showing.
class Form11 : public QWidget {
    Q_OBJECT
public:
    Form11();

    ImageBox *Image1; // the portrait
    ImageBox *Image2; // the QR code

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
