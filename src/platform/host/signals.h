#pragma once

#include <cstdio>

namespace quindle::platform {

// A write beyond the file-size limit fails with EFBIG, like any failed save, instead of
// killing the game.
void ignoreFileSizeLimitSignal();

// SIGINT and SIGTERM noted for a run without a window, which reads no SDL quit event; call
// before SDL starts so that SDL leaves them to us.
void catchStopSignals();

// The signal that asked the run to stop, or 0.
int stopSignal();

// Standard input as a stream that ends as soon as a stop signal comes, even while it waits for
// a line; null when it cannot be made.
std::FILE* inputEndingAtStopSignal();

}  // namespace quindle::platform
