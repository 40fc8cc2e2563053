// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the four pictures into a folder: make-pictures QR_MODULES_PNG OUTPUT_FOLDER
#include "Pictures.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>

namespace {

bool save(const QImage &picture, const QDir &folder, const char *name)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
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
    const bool written = save(SpectrumStrip(), folder, "spectrum.png") &&
                         save(AuthorMark(), folder, "author-mark.png") && save(Portrait(), folder, "portrait.png") &&
                         save(QrCodePicture(modules), folder, "qr-code.png");
    return written ? 0 : 1;
}
