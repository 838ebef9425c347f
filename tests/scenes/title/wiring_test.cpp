#include <string>

#include "title_fixture.h"

namespace quindle::scenes::title {
namespace {

using shell::Language;
using shell::StoreFlavour;
using testing::TitleTest;

// However often the panel opened and closed, the leaving steps leave nothing of the title
// answering, counting or sounding.
TEST_F(TitleTest, AfterThePanelCameAndWentLeavingLeavesNoListener) {
  open();
  addScene("puzzle1");
  addScene("credits2");
  settle();
  for (int i = 0; i < 3; ++i) {
    host().tap(35, 270);
    host().advanceMs(700);
    host().tap(34, 269);
    host().advanceMs(700);
  }
  // A press sound still playing is cut off by the tap that leaves.
  host().down(74, 242);
  host().frames(10);
  host().up(74, 242);
  host().tap(100, 161);
  EXPECT_EQ(logged("stop-all"), 1);
  EXPECT_FALSE(anyTouchListener());
  // The re-stacking has stopped with the rest.
  find("picture1").toFront();
  host().frames(2);
  EXPECT_EQ(titleGroup().children().back()->name, "picture1");
  const int sounds = logged("play button.wav");
  // The Parents counter is gone: a hold during the wait and the fade counts nothing.
  host().down(407, 278);
  host().frames(120);
  host().up(407, 278);
  EXPECT_EQ(logged("play button.wav"), sounds);
  EXPECT_EQ(logged("scene credits2"), 0);
  EXPECT_EQ(logged("scene puzzle1"), 1);
}

}  // namespace
}  // namespace quindle::scenes::title
