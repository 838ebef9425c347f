/*
 * Turns stored settings into usable values; readPlaySettings is built from the single-key readers,
 * so both routes give the same answers.
 */
#include "shell/playsettings.h"

#include <cmath>

namespace quindle::shell {

int piececount(const platform::Box& settings) {
  const std::optional<double> n = settings.retrieveNumber("numberofpieces");
  if (n) {
    for (int allowed : {9, 12, 16, 20, 24}) {
      // The comparison is exact: 12 is accepted, 12.5 becomes 9.
      if (*n == allowed) return allowed;
    }
  }
  return 9;
}

bool settingswitch(const platform::Box& settings, std::string_view key) {
  // A missing switch reads as false, although PlaySettings itself starts at true.
  return settings.retrieveBool(key).value_or(false);
}

double snapmargin(const platform::Box& settings) {
  const std::optional<double> m = settings.retrieveNumber("margin");
  // Infinity would pass the test above 0, hence isfinite.
  return m && std::isfinite(*m) && *m > 0 ? *m : 40;
}

PlaySettings readPlaySettings(const platform::Box& settings) {
  return {piececount(settings), settingswitch(settings, "backhelp"),
          settingswitch(settings, "outline"), snapmargin(settings)};
}

}  // namespace quindle::shell
