// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "WindowEvents.h"

#include <QTest>

#include <cstddef>
#include <optional>
#include <random>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Under AddressSanitizer the heap is its allocator's, and only it can say how much of it is in use. GCC ships
// no header for it, so the one function is declared here.
#if defined(__SANITIZE_ADDRESS__)
#define LUCHEGRAN_HEAP_FROM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUCHEGRAN_HEAP_FROM_ASAN 1
#endif
#endif
#ifdef LUCHEGRAN_HEAP_FROM_ASAN
extern "C" std::size_t __sanitizer_get_current_allocated_bytes(); // NOLINT(bugprone-reserved-identifier)
#endif

// A seeded stream of real events on the window, as a class of restless pupils would produce, with the
// window's promises checked after every one of them. LUCHEGRAN_SOAK_EVENTS sets its length (20,000 by
// default); LUCHEGRAN_SOAK_FLAT_HEAP=1 also fails it when the live heap grows by more than 1 MB between
// the 10,000th event and the last.
class SoakTest : public QObject {
    Q_OBJECT
public:
    static void initMain();

private slots:
    void randomEventsKeepTheWindowSound();
};

namespace {

constexpr qint64 DefaultEvents = 20000;
constexpr qint64 WarmUpEvents = 10000;
constexpr qint64 HeapGrowthLimit = 1000000;

qint64 eventCount()
{
    bool given = false;
    const qint64 events = qEnvironmentVariable("LUCHEGRAN_SOAK_EVENTS").toLongLong(&given);
    return given && events > 0 ? events : DefaultEvents;
}

// The bytes the program holds on the heap now, freed blocks left out; nothing where the allocator cannot say
// (mallinfo2 is glibc's own).
std::optional<qint64> liveHeapBytes()
{
#if defined(LUCHEGRAN_HEAP_FROM_ASAN)
    return static_cast<qint64>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<qint64>(heap.uordblks) + static_cast<qint64>(heap.hblkhd);
#else
    return std::nullopt;
#endif
}

std::optional<qint64> reportLiveHeap(qint64 events)
{
    const std::optional<qint64> bytes = liveHeapBytes();
    if (bytes)
        qInfo("live heap after %lld events: %lld bytes", events, *bytes);
    return bytes;
}

} // namespace

// Before QTest starts its watchdog: a long soak gets the time it needs, some 10 ms an event even under the
// sanitizers, rather than the five minutes QTest gives a test function.
void SoakTest::initMain()
{
    constexpr qint64 MillisecondsPerEvent = 10;
    constexpr qint64 DefaultTimeoutMs = 300000;
    const qint64 needed = eventCount() * MillisecondsPerEvent;
    if (needed > DefaultTimeoutMs && !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(needed));
}

void SoakTest::randomEventsKeepTheWindowSound()
{
    const unsigned seed = qEnvironmentVariableIsSet("LUCHEGRAN_SOAK_SEED")
                              ? qEnvironmentVariable("LUCHEGRAN_SOAK_SEED").toUInt()
                              : 20261222U;
    const qint64 events = eventCount();
    std::mt19937 random(seed);
    const Choice below = [&random](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };

    quietOffscreenPlatform();
    ShownForm shown;
    Form10 &form = shown.form;
    std::optional<qint64> heapAfterWarmUp;
    for (qint64 event = 1; event <= events; ++event) {
        const QString what = playEvent(form, below);
        settle();
        const QString broken = brokenPromise(form);
        if (!broken.isEmpty())
            QFAIL(qPrintable(QStringLiteral("seed %1, event %2 (%3): %4").arg(seed).arg(event).arg(what, broken)));
        if (event == WarmUpEvents)
            heapAfterWarmUp = reportLiveHeap(event);
    }
    const std::optional<qint64> heapAtEnd = reportLiveHeap(events);
    if (events > WarmUpEvents && heapAfterWarmUp && heapAtEnd) {
        const qint64 growth = *heapAtEnd - *heapAfterWarmUp;
        qInfo("growth after the first %lld events: %lld bytes, %.2f bytes an event", WarmUpEvents, growth,
              static_cast<double>(growth) / static_cast<double>(events - WarmUpEvents));
        if (qEnvironmentVariableIntValue("LUCHEGRAN_SOAK_FLAT_HEAP") == 1)
            QVERIFY2(growth <= HeapGrowthLimit, "the live heap grew by more than 1 MB");
    }
}

LUCHEGRAN_TEST_MAIN(SoakTest)
#include "tst_soak.moc"
