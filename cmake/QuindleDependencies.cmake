# One place per outside dependency, each with a message that names the Debian package to install.
find_package(PkgConfig QUIET)
if(NOT PkgConfig_FOUND)
  message(FATAL_ERROR "pkg-config is missing: install the Debian package pkg-config (./run or ./test do it)")
endif()

function(quindle_require target module package)
  pkg_check_modules(${target} QUIET IMPORTED_TARGET ${module})
  if(NOT ${target}_FOUND)
    message(FATAL_ERROR "${module} is missing: install the Debian package ${package} (./run or ./test do it)")
  endif()
endfunction()

quindle_require(SDL2 sdl2 libsdl2-dev)
quindle_require(SDL2_IMAGE SDL2_image libsdl2-image-dev)
quindle_require(SDL2_MIXER SDL2_mixer libsdl2-mixer-dev)
quindle_require(SDL2_TTF SDL2_ttf libsdl2-ttf-dev)
# The check sums of a PNG's chunks, checked before the picture is decoded.
quindle_require(ZLIB zlib zlib1g-dev)
quindle_require(FONTCONFIG fontconfig libfontconfig-dev)
# Pango's line breaking also serves the game's wrapped texts.
quindle_require(PANGO pango libpango1.0-dev)
quindle_require(CAIRO cairo libcairo2-dev)
quindle_require(PANGOCAIRO pangocairo libpango1.0-dev)

# The tests and benchmarks only: without them the game still builds, as ./run builds it.
set(QUINDLE_TESTS OFF)
if(QUINDLE_BUILD_TESTS)
  find_package(GTest QUIET)
  find_package(benchmark QUIET)
  if(GTest_FOUND AND benchmark_FOUND)
    set(QUINDLE_TESTS ON)
  else()
    message(STATUS "GoogleTest or Google Benchmark is missing, so only the game is built: ./test "
                   "installs them (Debian packages libgtest-dev, libgmock-dev, libbenchmark-dev)")
  endif()
endif()
find_package(Threads REQUIRED)
