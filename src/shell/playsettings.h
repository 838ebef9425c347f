// The settings box is outside input: whatever a file holds, the scenes read these keys only
// through here, so a bad value can never reach a table index, a file name or a test.
#pragma once

#include "platform/services/store.h"

namespace quindle::shell {

struct PlaySettings {
  int numberofpieces = 9;
  bool backhelp = true;
  bool outline = true;
  double margin = 40;
};

// A count other than 9, 12, 16, 20 or 24 is 9; a margin that is not a finite number above 0 is
// 40; a switch is on only when it holds exactly true.
PlaySettings readPlaySettings(const platform::Box& settings);

// The same rules one key at a time, for a scene that reads only some of them.
int piececount(const platform::Box& settings);
bool settingswitch(const platform::Box& settings, std::string_view key);
double snapmargin(const platform::Box& settings);

}  // namespace quindle::shell
