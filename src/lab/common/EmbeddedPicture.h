// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

// One of the program's embedded pictures, read as the PNG it is. Qt reads PNG itself; guessing the format
// from the data would first load every image format plugin on the system, and their libraries with them.
QImage readEmbeddedPng(const QString &resource);
// The picture's size as its header gives it, without decoding its pixels.
QSize embeddedPngSize(const QString &resource);
