// SPDX-License-Identifier: GPL-3.0-or-later
// Any file handed to Ctrl+O is either refused with a reason or read as a work whose every run Start takes,
// and a work read and written again is written the same.
#include "work/WorkFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const WorkReading reading = ReadWork(bytes);
    if (reading.work.has_value() == !reading.refusal.isEmpty())
        std::abort();
    if (!reading.work)
        return 0;
    const Work &work = *reading.work;
    if (work.runs.size() > RunTable::Rows)
        std::abort();
    if (static_cast<qsizetype>(ReplayRuns(work.runs).RunCount) != work.runs.size())
        std::abort();
    // Compared as written: a text the file spelled in another way (an escape, a lone surrogate) is written
    // the one way the program writes it.
    const QByteArray written = WriteWork(work);
    const WorkReading again = ReadWork(written);
    if (!again.work || WriteWork(*again.work) != written)
        std::abort();
    return 0;
}
