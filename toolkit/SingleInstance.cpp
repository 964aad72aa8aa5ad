#include "toolkit/SingleInstance.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lock names may hold any character; the file name keeps letters, digits, "-" and "_" and spells
// every other byte as "%hh", so two different names never share a file.
QString FileNameFor(const QString& name)
{
    QString file;
    for (const char byte : name.toUtf8()) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
            file += QLatin1Char(char(c));
        else
            file += QStringLiteral("%%1").arg(c, 2, 16, QLatin1Char('0'));
    }
    return file + QStringLiteral(".lock");
}

QString TemporaryFolder()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/instance-locks-%1").arg(getuid());
    const QByteArray path = QFile::encodeName(folder);
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    // Someone else's folder of that name must not decide whether we run.
    struct stat info {};
    if (lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
        return QString();
    return folder;
}

// An open descriptor on the lock file, or -1 when the folder cannot hold it. Reading is all a lock
// needs, and so a copy still finds a running one's lock in a folder that turned read-only since.
int OpenLockFile(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return -1;
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + FileNameFor(name));
    const int fd = open(path.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat info {};
    if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        close(fd);
        return -1;
    }
    return fd;
}

// Locks the file in `folder`; nothing when the folder cannot hold it or its file system cannot
// lock, so that only a lock really held by another process is ever reported as such.
std::optional<InstanceLock> LockIn(const QString& folder, const QString& name)
{
    const int fd = OpenLockFile(folder, name);
    if (fd < 0)
        return std::nullopt;
    int result;
    do
        result = flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        // The descriptor stays open for the life of the process: the lock is held until the
        // kernel releases it at the end.
        return InstanceLock::Acquired;
    }
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK)
        return InstanceLock::HeldElsewhere;
    return std::nullopt;
}

} // namespace

InstanceLock AcquireInstanceLock(const QString& name)
{
    // Every copy tries the folders in the same order and passes over the same ones, so two copies
    // started alike meet at the same file.
    if (const auto runtime = LockIn(QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR")), name))
        return *runtime;
    if (const auto temporary = LockIn(TemporaryFolder(), name))
        return *temporary;
    return InstanceLock::Unavailable;
}
