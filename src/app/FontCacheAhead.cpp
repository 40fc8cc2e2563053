// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontCacheAhead.h"

#ifdef LUCHEGRAN_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontCacheAhead::FontCacheAhead()
{
#ifdef LUCHEGRAN_FONTCONFIG
    // FcInit keeps the configuration as the process's current one, which Qt's font database then uses.
    reader_ = std::thread([] { FcInit(); });
#endif
}

FontCacheAhead::~FontCacheAhead()
{
    wait();
}

void FontCacheAhead::wait()
{
    if (reader_.joinable())
        reader_.join();
}
