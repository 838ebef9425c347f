#include "platform/host/signals.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace quindle::platform {

namespace {

volatile std::sig_atomic_t stopped = 0;
// Written once by the handler, so a wait that starts after the signal still sees it.
int wakeup[2] = {-1, -1};

extern "C" void noteStop(int signal) {
  const int saved = errno;
  stopped = signal;
  if (wakeup[1] != -1) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = write(wakeup[1], &byte, 1);
  }
  errno = saved;
}

ssize_t readInput(void*, char* buffer, std::size_t size) {
  pollfd wanted[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeup[0], POLLIN, 0}};
  while (stopped == 0) {
    if (poll(wanted, 2, -1) < 0 && errno != EINTR) return -1;
    if (stopped != 0) break;
    if (wanted[0].revents != 0) {
      const ssize_t n = read(STDIN_FILENO, buffer, size);
      if (n >= 0 || errno != EINTR) return n;
    }
  }
  // The input ends here, as if the pipe had closed.
  return 0;
}

}  // namespace

void ignoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void catchStopSignals() {
  if (wakeup[0] == -1 && pipe2(wakeup, O_CLOEXEC | O_NONBLOCK) != 0) wakeup[0] = wakeup[1] = -1;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = noteStop;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocking read ends at once.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int stopSignal() { return stopped; }

std::FILE* inputEndingAtStopSignal() {
  if (wakeup[0] == -1) return nullptr;
  cookie_io_functions_t functions{};
  functions.read = readInput;
  return fopencookie(nullptr, "r", functions);
}

}  // namespace quindle::platform
