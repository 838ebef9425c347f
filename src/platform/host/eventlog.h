#pragma once

#include <string>
#include <vector>

namespace quindle::platform {

// What the game was asked to do that a scripted run checks: "scene title", "play chime.wav",
// "stop-all", "alert TITLE | BUTTON | BUTTON", "link URL", "quit". Echoed to stdout at once
// when echo is on (headless runs); kept for tests when keep is on.
class EventLog {
 public:
  explicit EventLog(bool echo = false, bool keep = true) : echo_(echo), keep_(keep) {}
  void record(std::string line);
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  void setEcho(bool echo) { echo_ = echo; }

 private:
  bool echo_;
  bool keep_;
  std::vector<std::string> lines_;
};

}  // namespace quindle::platform
