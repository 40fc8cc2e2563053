// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

// The font configuration is read on a thread of its own while the application connects to the display:
// on Linux, fontconfig parsing its configuration files and opening its font caches is the larger part of
// the fonts' share of a start, and it needs nothing of Qt. Qt's own first look at the fonts then finds it
// done. Where the program is built without fontconfig, this does nothing.
class FontCacheAhead {
public:
    FontCacheAhead();
    ~FontCacheAhead();
    FontCacheAhead(const FontCacheAhead &) = delete;
    FontCacheAhead &operator=(const FontCacheAhead &) = delete;
    FontCacheAhead(FontCacheAhead &&) = delete;
    FontCacheAhead &operator=(FontCacheAhead &&) = delete;

    // Until the configuration is read; before Qt asks for a font, so that only one configuration is built.
    void wait();

private:
    std::thread reader_;
};
