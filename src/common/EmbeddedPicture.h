// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// One of the program's embedded pictures, read as the PNG it is. Qt reads PNG itself; guessing the format
// from the data would first load every image format plugin on the system, and their libraries with them.
// A picture read ahead is taken from there, once it is read.
QImage readEmbeddedPng(const QString &resource);

// Starts reading the pictures a start shows on a thread of its own, in the order given, while the window is
// still being built; once per process. Only once the application object exists: the image reader asks it
// where Qt's plugins lie.
void readEmbeddedPngsAhead(const QStringList &resources);
