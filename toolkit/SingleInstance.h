#pragma once

#include <QString>

enum class InstanceLock {
    Acquired,        // this process holds the lock now
    HeldElsewhere,   // another process of this user holds it
    Unavailable,     // no folder could hold a lock file: nobody can hold the lock
};

// A per-user lock named `name`: a flock'ed file in $XDG_RUNTIME_DIR, or in a per-user folder under
// the temporary directory when that variable is unset or its folder cannot hold the file (missing,
// read-only, not a folder). The kernel releases it when the process ends, even when killed; it is
// never released before.
InstanceLock AcquireInstanceLock(const QString& name);
