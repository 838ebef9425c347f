#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace quindle::platform {

// While it lives, this process can open no further file, as a game that has used up what
// `ulimit -n` allows it finds: every open fails with "Too many open files". Root too.
class NoFileDescriptorsLeft {
 public:
  NoFileDescriptorsLeft() {
    getrlimit(RLIMIT_NOFILE, &old_);
    // A new descriptor is the lowest one free: a limit at it leaves none.
    const int lowest = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (lowest < 0) return;
    close(lowest);
    rlimit none = old_;
    none.rlim_cur = static_cast<rlim_t>(lowest);
    lowered_ = setrlimit(RLIMIT_NOFILE, &none) == 0;
  }
  ~NoFileDescriptorsLeft() {
    if (lowered_) setrlimit(RLIMIT_NOFILE, &old_);
  }
  NoFileDescriptorsLeft(const NoFileDescriptorsLeft&) = delete;
  NoFileDescriptorsLeft& operator=(const NoFileDescriptorsLeft&) = delete;

  bool lowered() const { return lowered_; }

 private:
  rlimit old_{};
  bool lowered_ = false;
};

}  // namespace quindle::platform
