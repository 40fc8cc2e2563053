// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the four pictures into a folder, three of them at three scales: make-pictures QR_MODULES_PNG OUTPUT_FOLDER
#include "Pictures.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>

namespace {

bool save(const QImage &picture, const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    if (picture.isNull() || !picture.save(path, "PNG")) {
        std::fprintf(stderr, "make-pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s: %d × %d\n", qPrintable(path), picture.width(), picture.height());
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-pictures QR_MODULES_PNG OUTPUT_FOLDER\n");
        return 2;
    }
    // The mark's lettering must come out the same on every machine that makes it.
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans"))) {
        std::fprintf(stderr, "make-pictures: the font DejaVu Sans is missing (Debian: fonts-dejavu-core)\n");
        return 1;
    }
    const QImage modules(QString::fromLocal8Bit(argv[1]));
    if (modules.isNull()) {
        std::fprintf(stderr, "make-pictures: cannot read the QR modules from %s\n", argv[1]);
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    if (!save(SpectrumStrip(), folder, QStringLiteral("spectrum.png")))
        return 1;
    // The plain pictures, and the same at two and three pixels to each of theirs: name.png, name@2x.png, name@3x.png.
    for (int scale = 1; scale <= 3; ++scale) {
        const QString suffix = scale == 1 ? QStringLiteral(".png") : QStringLiteral("@%1x.png").arg(scale);
        if (!save(AuthorMark(scale), folder, QStringLiteral("author-mark") + suffix) ||
            !save(Portrait(scale), folder, QStringLiteral("portrait") + suffix) ||
            !save(QrCodePicture(modules, scale), folder, QStringLiteral("qr-code") + suffix))
            return 1;
    }
    return 0;
}
