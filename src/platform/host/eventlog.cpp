/*
 * Writes and flushes each echoed line at once, so a reader on a pipe can follow the run.
 */
#include "platform/host/eventlog.h"

#include <cstdio>

namespace quindle::platform {

void EventLog::record(std::string line) {
  if (echo_) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  if (keep_) lines_.push_back(std::move(line));
}

}  // namespace quindle::platform
