/*
 * Reads play settings from boxes that hold good, missing, wrongly typed and out-of-range values,
 * and checks that each bad one gives the default.
 */
#include "shell/playsettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace quindle::shell {
namespace {

using platform::Box;
using platform::StoredValue;

// Without a value the key is left out altogether, so the reader meets a missing entry and not an
// empty one.
Box boxWith(std::string_view key, std::optional<StoredValue> value) {
  platform::StoredValues values;
  if (value) values.emplace(std::string(key), *value);
  return Box("settings", std::nullopt, std::move(values));
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(PlaySettings, BadValuesFromTheBoxFallBackBeforeAnythingUsesThem) {
  struct Count {
    std::optional<StoredValue> stored;
    int read;
  };
  // Only the five listed counts pass. A fraction such as 12.5 is not rounded to 12, and the text
  // "12" is not converted; both give 9.
  const Count counts[] = {
      {9, 9},    {12, 12}, {16, 16}, {20, 20},  {24, 24},  {std::nullopt, 9}, {0, 9},    {13, 9},
      {12.5, 9}, {-12, 9}, {25, 9},  {kNaN, 9}, {kInf, 9}, {true, 9},         {"12", 9},
  };
  for (const Count& c : counts) {
    SCOPED_TRACE(c.stored ? (std::ostringstream() << *c.stored).str() : "none");
    EXPECT_EQ(readPlaySettings(boxWith("numberofpieces", c.stored)).numberofpieces, c.read);
  }

  struct Margin {
    std::optional<StoredValue> stored;
    double read;
  };
  // Any finite number above zero passes, however small; the rest give 40.
  const Margin margins[] = {
      {40, 40},   {25.5, 25.5}, {1e-3, 1e-3}, {std::nullopt, 40}, {0, 40},    {-5, 40},
      {kNaN, 40}, {kInf, 40},   {-kInf, 40},  {"40", 40},         {true, 40},
  };
  for (const Margin& m : margins) {
    SCOPED_TRACE(m.stored ? (std::ostringstream() << *m.stored).str() : "none");
    EXPECT_EQ(readPlaySettings(boxWith("margin", m.stored)).margin, m.read);
  }

  struct Switch {
    std::optional<StoredValue> stored;
    bool on;
  };
  // Only a stored boolean counts: neither 1 nor "true" switches anything on.
  const Switch switches[] = {
      {true, true}, {false, false}, {std::nullopt, false}, {1, false}, {"true", false},
  };
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.stored ? (std::ostringstream() << *s.stored).str() : "none");
    EXPECT_EQ(readPlaySettings(boxWith("backhelp", s.stored)).backhelp, s.on);
    EXPECT_EQ(readPlaySettings(boxWith("outline", s.stored)).outline, s.on);
  }
}

}  // namespace
}  // namespace quindle::shell
