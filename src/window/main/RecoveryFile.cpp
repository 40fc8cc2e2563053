// SPDX-License-Identifier: GPL-3.0-or-later
#include "main/RecoveryFile.h"

#include "main/WholeFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {

const QString Suffix = QStringLiteral(".luchegran");
const QString LockSuffix = QStringLiteral(".lock");

// Unique among the programs running now and those that ran before.
QString ownName()
{
    return QStringLiteral("work-%1-%2%3")
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch())
        .arg(Suffix);
}

} // namespace

RecoveryFile::RecoveryFile(const QString &folder)
    : folder_(folder), path_(QDir(folder).filePath(ownName())), lock_(path_ + LockSuffix)
{
    // Held until the program ends; a lock whose program is gone is free at once, whatever its age.
    lock_.setStaleLockTime(0);
}

void RecoveryFile::holdOwnLock()
{
    QDir().mkpath(folder_);
    if (!lock_.isLocked())
        lock_.tryLock(0);
}

QString RecoveryFile::keep(const QByteArray &work)
{
    holdOwnLock();
    return WriteWholeFile(path_, work);
}

void RecoveryFile::remove()
{
    QFile::remove(path_);
}

std::vector<RecoveryFile::LeftBehind> RecoveryFile::leftBehind()
{
    holdOwnLock();
    // Picked by their ending rather than by a name filter, which would compile a regular expression.
    const QString own = QFileInfo(path_).absoluteFilePath();
    QFileInfoList found;
    QStringList locks;
    for (QDirIterator entry(folder_, QDir::Files); entry.hasNext();) {
        entry.next();
        if (entry.fileName().endsWith(Suffix) && entry.fileInfo().absoluteFilePath() != own)
            found << entry.fileInfo();
        else if (entry.fileName().endsWith(Suffix + LockSuffix) &&
                 entry.fileInfo().absoluteFilePath() != own + LockSuffix)
            locks << entry.filePath();
    }
    // A lock with no work beside it, left by a program that is gone, goes: taken and let go, it is removed, so
    // that the folder does not fill with them start after start.
    for (const QString &lockPath : std::as_const(locks)) {
        if (QFileInfo::exists(lockPath.chopped(LockSuffix.size())))
            continue;
        QLockFile lonely(lockPath);
        lonely.setStaleLockTime(0);
        if (lonely.tryLock(0))
            lonely.unlock();
    }
    // The latest first, and by name where two are as old, as QDir::Time sorts them.
    std::sort(found.begin(), found.end(), [](const QFileInfo &first, const QFileInfo &second) {
        const QDateTime firstModified = first.lastModified();
        const QDateTime secondModified = second.lastModified();
        if (firstModified != secondModified)
            return firstModified > secondModified;
        return first.fileName() < second.fileName();
    });
    std::vector<LeftBehind> files;
    for (const QFileInfo &file : found) {
        auto lock = std::make_unique<QLockFile>(file.absoluteFilePath() + LockSuffix);
        lock->setStaleLockTime(0);
        if (lock->tryLock(0))
            files.push_back({file.absoluteFilePath(), std::move(lock)});
    }
    return files;
}

void RecoveryFile::forget(LeftBehind &file)
{
    QFile::remove(file.path);
    file.lock.reset();
}

QString RecoveryFile::setAside(LeftBehind &file)
{
    QString aside = file.path + QStringLiteral(".unreadable");
    QFile::remove(aside);
    QFile::rename(file.path, aside);
    file.lock.reset();
    return aside;
}
