#include <fontconfig/fontconfig.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

#include "generator.h"
#include "registry.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: assetgen --out DIR [--jobs N]\n"
               "       assetgen --contact-sheet FILE.png [--only TEXT]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, sheet, filter;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) return usage();
    if (arg == "--out") {
      out = argv[++i];
    } else if (arg == "--contact-sheet") {
      sheet = argv[++i];
    } else if (arg == "--only") {
      filter = argv[++i];
    } else if (arg == "--jobs") {
      jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
    } else {
      return usage();
    }
  }
  if (out.empty() && sheet.empty()) return usage();

  // Fontconfig loads its configuration once here rather than racing in the workers.
  FcInit();
  assetgen::registerAll();
  try {
    if (!sheet.empty()) {
      assetgen::writeContactSheet(sheet, filter);
      std::printf("assetgen: contact sheet %s\n", sheet.c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
  if (!out.empty()) {
    auto start = std::chrono::steady_clock::now();
    auto result = assetgen::generate(out, jobs);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto& e : result.errors) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
    if (!result.errors.empty()) return 1;
    std::printf("assetgen: %d files in %s in %.2f s on %u threads\n", result.files, out.c_str(),
                seconds, jobs);
  }
  return 0;
}
