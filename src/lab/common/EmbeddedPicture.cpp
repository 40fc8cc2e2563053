// SPDX-License-Identifier: GPL-3.0-or-later
#include "EmbeddedPicture.h"

#include <QImageReader>

namespace {

QImageReader &asPng(QImageReader &reader)
{
    reader.setAutoDetectImageFormat(false);
    return reader;
}

} // namespace

QImage readEmbeddedPng(const QString &resource)
{
    QImageReader reader(resource, "png");
    return asPng(reader).read();
}

QSize embeddedPngSize(const QString &resource)
{
    QImageReader reader(resource, "png");
    return asPng(reader).size();
}
