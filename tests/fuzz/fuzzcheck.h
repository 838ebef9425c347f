#pragma once

// What a harness found wrong: an abort, which libFuzzer keeps as a crash with the input that
// caused it; its stack names the check. The line on stderr shows when the input is run again by
// hand (the fuzz tests close the game's stderr, which a damaged box writes to at every input).

#include <cstdio>
#include <cstdlib>

#define QUINDLE_FUZZ_CHECK(condition)                                                    \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)
