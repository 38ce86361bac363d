// The process's file-size limit makes each write past its bytes fail where it happens, with
// EFBIG, as a full disk fails it with ENOSPC, without a file system of its own.
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <cstddef>

namespace kx::testing {

inline constexpr const char* TOO_LARGE = "File too large (os error 27)";

// Lowers the file-size limit for the life of the object. The signal that a write past it raises
// is ignored, so the write fails with EFBIG instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        previous_handler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = before_;
        lowered.rlim_cur = bytes;
        active_ = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        ::signal(SIGXFSZ, previous_handler_);
    }
    bool active() const { return active_; }

private:
    rlimit before_{};
    sighandler_t previous_handler_ = SIG_DFL;
    bool active_ = false;
};

}  // namespace kx::testing
