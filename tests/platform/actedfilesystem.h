#pragma once

// File systems that cannot be mounted in the tests, acted out over the real one through the file
// calls of the Linux layer.
#include "platform/posix/filecalls.h"

namespace lw::test {

// Puts the given calls in place of the layer's while it lives.
class ScopedFileCalls {
public:
    explicit ScopedFileCalls(platform::posix::FileCalls calls);
    ~ScopedFileCalls();
    ScopedFileCalls(const ScopedFileCalls&) = delete;
    ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;

private:
    platform::posix::FileCalls saved_;
};

struct ActedFileSystem {
    bool refusesNoReplace = false;  // renameat2 fails with EINVAL on the flag, as on FUSE, NFS and 9p
    bool caseInsensitive = false;   // a name finds the file named so in any letter case, as on vfat
};

// The calls of such a file system. Paths must name files of one folder. As the kernel does, a
// plain rename onto the file itself succeeds and changes nothing.
platform::posix::FileCalls ActOut(ActedFileSystem system);

}  // namespace lw::test
