# Warnings are errors for everything we write; sanitizers only for the game and its tests.
add_library(quindle_warnings INTERFACE)
target_compile_options(quindle_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)

add_library(quindle_sanitize INTERFACE)
if(QUINDLE_SANITIZE)
  target_compile_options(quindle_sanitize INTERFACE
      -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(quindle_sanitize INTERFACE -fsanitize=address,undefined)
endif()
if(QUINDLE_FUZZ)
  # The fuzzers' main comes from libFuzzer; the game only carries its coverage hooks.
  target_compile_options(quindle_sanitize INTERFACE
      -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  target_link_options(quindle_sanitize INTERFACE -fsanitize=address,undefined)
endif()
