// SPDX-License-Identifier: GPL-3.0-or-later
// Photographs the whole X screen the program runs on: grab_screen OUTPUT.png
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: grab_screen OUTPUT.png\n");
        return 2;
    }
    // Window 0 is the root window: the screen as the pupil would see it, every window on it included.
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    if (screen.isNull() || !screen.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "grab_screen: cannot photograph the screen into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
