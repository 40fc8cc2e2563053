// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QMetaObject>
#include <QScrollArea>

class Form10;
class QScreen;

// The program's window round the main window's controls. Where it fits the available area of its screen it
// is the main window as it stands; where it does not, it takes the size of that area, frame and all, the
// controls scroll inside it at their own places and sizes, and the control that gets the focus is brought
// into view. It fits itself again when its frame arrives, when its screen or that screen's area changes and
// when the user zooms the controls. Until the user chooses a zoom, the controls take the one that fits.
class FittedWindow : public QScrollArea {
    Q_OBJECT
public:
    FittedWindow();
    ~FittedWindow() override;
    FittedWindow(const FittedWindow &) = delete;
    FittedWindow &operator=(const FittedWindow &) = delete;
    FittedWindow(FittedWindow &&) = delete;
    FittedWindow &operator=(FittedWindow &&) = delete;

    [[nodiscard]] Form10 &form() const { return *form_; }

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitOnScreen();
    void followScreen(QScreen *screen);
    void bringIntoView(QWidget *focused);
    // The width of the vertical bar and the height of the horizontal one.
    [[nodiscard]] QSize scrollBarExtents() const;

    Form10 *form_;
    // The frame's margins when the window was last fitted; a window manager adds its frame after the show.
    QMargins fittedFrameMargins;
    bool watchingWindow = false;
    QMetaObject::Connection areaWatch;
    QMetaObject::Connection focusWatch;
};
