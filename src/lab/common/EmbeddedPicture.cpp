// SPDX-License-Identifier: GPL-3.0-or-later
#include "EmbeddedPicture.h"

#include <QImageReader>

QImage readEmbeddedPng(const QString &resource)
{
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
