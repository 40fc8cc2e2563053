// SPDX-License-Identifier: GPL-3.0-or-later
#include "EmbeddedPicture.h"

#include <QHash>
#include <QImageReader>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

QImage readPng(const QString &resource)
{
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The pictures being read ahead: those still to read, and those read and not yet taken.
struct PicturesAhead {
    // Guards toRead and read, which the reading thread and the callers share.
    std::mutex mutex;
    std::condition_variable oneRead;
    QStringList toRead;
    QHash<QString, QImage> read;
    std::thread reader;

    PicturesAhead() = default;
    PicturesAhead(const PicturesAhead &) = delete;
    PicturesAhead &operator=(const PicturesAhead &) = delete;
    PicturesAhead(PicturesAhead &&) = delete;
    PicturesAhead &operator=(PicturesAhead &&) = delete;
    ~PicturesAhead()
    {
        // Destroying a joinable std::thread ends the program, so exit waits here until the whole
        // list is read.
        if (reader.joinable())
            reader.join();
    }

    void readAll()
    {
        std::unique_lock lock(mutex);
        while (!toRead.isEmpty()) {
            // The name stays in toRead while its picture is decoded, so a caller wanting it keeps
            // waiting instead of decoding it again.
            const QString resource = toRead.first();
            // Decoded unlocked, so callers after other pictures are not held up.
            lock.unlock();
            const QImage image = readPng(resource);
            lock.lock();
            toRead.removeFirst();
            // A failed read is stored too, as a null image, which releases its waiter.
            read.insert(resource, image);
            oneRead.notify_all();
        }
    }
};

PicturesAhead &picturesAhead()
{
    static PicturesAhead ahead;
    return ahead;
}

} // namespace

QImage readEmbeddedPng(const QString &resource)
{
    PicturesAhead &ahead = picturesAhead();
    {
        std::unique_lock lock(ahead.mutex);
        // A picture that was never listed passes at once and is read below, on the caller's
        // thread.
        ahead.oneRead.wait(lock, [&] { return !ahead.toRead.contains(resource); });
        if (ahead.read.contains(resource))
            return ahead.read.take(resource);
    }
    return readPng(resource);
}

void readEmbeddedPngsAhead(const QStringList &resources)
{
    PicturesAhead &ahead = picturesAhead();
    const std::lock_guard lock(ahead.mutex);
    // The thread stays joinable after its work is done, so a later call also returns here.
    if (ahead.reader.joinable())
        return;
    ahead.toRead = resources;
    ahead.reader = std::thread([&ahead] { ahead.readAll(); });
}
