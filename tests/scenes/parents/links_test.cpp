/*
 * Presses the page's controls through the host and reads from the log which link, if any, each one
 * opens in a given store flavour. tapped does the press and release and gathers the look, the
 * sound and the links, and the expect helpers judge what it returns. The log is emptied before
 * each press, so a check sees only its own lines. On Nook and kOther the pictures start hidden, so
 * those tests tap moremerrow and wait for the fade before they expect them to show.
 */
#include <optional>
#include <string>
#include <vector>

#include "page_fixture.h"
#include "shell/buildsettings.h"

namespace quindle::scenes::parents {
namespace {

namespace links = shell::settings;

constexpr std::string_view kPress = "play button.wav";

class PageLinks : public PageTest {
 protected:
  // A press and a release on the middle of the control: what it looked like while held, and the
  // lines it logged.
  struct Tapped {
    double heldAlpha;
    bool pressSound;
    std::vector<std::string> links;
    double alphaAfter;
  };
  Tapped tapped(std::string_view name) {
    DisplayObject& control = object(name);
    takeLog();
    host().down(control.x(), control.y());
    // The alpha is read here, between press and release, because the pressed look of 0.5 is gone
    // once the control is let go.
    Tapped out{control.alpha(), false, {}, 0};
    host().up(control.x(), control.y());
    out.alphaAfter = control.alpha();
    for (const std::string& line : takeLog()) {
      if (line == kPress) out.pressSound = true;
      if (line.starts_with("link ")) out.links.push_back(line.substr(5));
    }
    return out;
  }

  // Without a url the control must still dim and sound but log no link, unlike a dead control,
  // which does neither. With a url, exactly that link and no second one is accepted.
  void expectLink(std::string_view name, std::optional<std::string_view> url) {
    SCOPED_TRACE(name);
    const Tapped t = tapped(name);
    EXPECT_EQ(t.heldAlpha, 0.5);
    EXPECT_TRUE(t.pressSound);
    EXPECT_EQ(t.alphaAfter, 1);
    if (url) {
      EXPECT_EQ(t.links, std::vector<std::string>{std::string(*url)});
    } else {
      EXPECT_TRUE(t.links.empty());
    }
  }
  // A hidden picture takes no touch: the touch goes to what lies beneath.
  void expectNoPopUp(int k) {
    SCOPED_TRACE(k);
    const Tapped t = tapped("merrow" + std::to_string(k));
    // Links from beneath are accepted: with the rate control at (253, 85), a touch on hidden
    // picture 3 at (238, 83) lands on that control and may open the rating page. Only the
    // picture's own product code, at index k - 1, is refused.
    for (const std::string& link : t.links) {
      EXPECT_FALSE(link.ends_with(links::kNookProductCodes[static_cast<std::size_t>(k - 1)]));
    }
    EXPECT_EQ(object("merrow" + std::to_string(k)).alpha(), 0);
  }
  void expectDead(std::string_view name) {
    SCOPED_TRACE(name);
    // The starting alpha differs, 0 for a hidden control and 1 for a shown picture in kOther, so
    // the held look is compared with it and not with a fixed value.
    const double before = object(name).alpha();
    const Tapped t = tapped(name);
    EXPECT_EQ(t.heldAlpha, before) << "no pressed look";
    EXPECT_FALSE(t.pressSound);
    EXPECT_TRUE(t.links.empty());
  }
};

TEST_F(PageLinks, EachStoreOpensItsOwnPagesAndTheSameWebSites) {
  for (StoreFlavour flavour : {StoreFlavour::kGoogle, StoreFlavour::kAmazon, StoreFlavour::kApple,
                               StoreFlavour::kSamsung, StoreFlavour::kWindows}) {
    SCOPED_TRACE(testing::Message() << "flavour " << static_cast<int>(flavour));
    openPage(flavour);
    const shell::StoreLinks store = shell::storeLinks(flavour);
    // Both must be present: expectLink takes an empty optional to mean that nothing opens, so a
    // store lacking its link would otherwise pass.
    ASSERT_TRUE(store.rate && store.maker);
    expectLink("ratebutton", store.rate);
    expectLink("moremerrow", store.maker);
    expectLink("webbutton", links::kMakerWebsite);
    expectLink("textObject3", links::kIllustratorWebsite);
    // Hidden, so they answer nothing.
    expectDead("gplusbutton");
    for (int k = 1; k <= 6; ++k) expectNoPopUp(k);
  }
}

TEST_F(PageLinks, TheStoresLinksAreTheKindsEachStoreOpens) {
  const struct {
    StoreFlavour flavour;
    const char* rate;
    const char* maker;
  } kinds[] = {
      {StoreFlavour::kGoogle, "https://play.google.com/store/apps/details?id=",
       "https://play.google.com/store/apps/developer?id="},
      {StoreFlavour::kSamsung, "https://galaxystore.samsung.com/detail/",
       "https://galaxystore.samsung.com/sellerApps/"},
      {StoreFlavour::kWindows, "https://apps.microsoft.com/detail/",
       "https://apps.microsoft.com/search?"},
      {StoreFlavour::kAmazon, "https://www.amazon.com/", "https://www.amazon.com/"},
      {StoreFlavour::kApple, "https://", "https://"},
  };
  for (const auto& kind : kinds) {
    // The test above takes its expected addresses from storeLinks itself; here their beginnings
    // are held against text written out in the table.
    const shell::StoreLinks store = shell::storeLinks(kind.flavour);
    EXPECT_TRUE(store.rate->starts_with(kind.rate)) << *store.rate;
    EXPECT_TRUE(store.maker->starts_with(kind.maker)) << *store.maker;
  }
}

TEST_F(PageLinks, GooglePlusAnswersOnlyInTheGoogleFlavour) {
  openPage(StoreFlavour::kGoogle, true);
  expectLink("gplusbutton", links::kMakerGooglePlus);
  // A release counts over the icon's unscaled 60 x 60 box, wider than the 48 x 48 it is drawn.
  takeLog();
  host().down(400, 272);
  // 29.5 lies past the drawn half width of 24 and just inside the unscaled 30.
  host().move(400 + 29.5, 272 - 29.5);
  host().up(400 + 29.5, 272 - 29.5);
  EXPECT_EQ(logged("link " + std::string(links::kMakerGooglePlus)), 1);
  for (StoreFlavour flavour : {StoreFlavour::kAmazon, StoreFlavour::kNook, StoreFlavour::kOther}) {
    openPage(flavour, true);
    expectDead("gplusbutton");
  }
}

TEST_F(PageLinks, NookShowsTheMakersAppsAndOpensEachProductsPopUp) {
  openPage(StoreFlavour::kNook);
  // The rate control looks pressed and opens nothing: the Nook store has no rating page.
  expectLink("ratebutton", std::nullopt);
  expectLink("webbutton", links::kMakerWebsite);
  expectLink("textObject3", links::kIllustratorWebsite);
  for (int k = 1; k <= 6; ++k) expectNoPopUp(k);

  expectLink("moremerrow", std::nullopt);
  host().advanceMs(300);
  // After 300 ms the fade is about half done; the 0.06 leaves room for frames that do not fall
  // exactly on that moment.
  EXPECT_NEAR(object("merrow6").alpha(), 0.5, 0.06);
  // One frame more than 600 ms in all lets the last step of the fade run.
  host().advanceMs(300 + kFrameMs);
  for (int k = 1; k <= 6; ++k) {
    const std::string name = "merrow" + std::to_string(k);
    EXPECT_EQ(object(name).alpha(), 1) << name;
    const Tapped t = tapped(name);
    ASSERT_EQ(t.links.size(), 1u) << name;
    EXPECT_TRUE(t.links[0].ends_with(links::kNookProductCodes[static_cast<std::size_t>(k - 1)]))
        << t.links[0];
    EXPECT_TRUE(t.pressSound);
    EXPECT_EQ(t.alphaAfter, 1);
  }
  // A second tap changes nothing once they are shown.
  expectLink("moremerrow", std::nullopt);
  host().advanceMs(700);
  EXPECT_EQ(object("merrow3").alpha(), 1);
}

TEST_F(PageLinks, APictureCountsItsUnscaledBox) {
  openPage(StoreFlavour::kNook);
  tap("moremerrow");
  host().advanceMs(700);
  // Picture 3 at (238, 83) is drawn 84 x 70.4 but answers over 105 x 88.
  const struct {
    // The half sizes are 52.5 and 44, and the edge itself counts: x 290.5 opens and 291 does not,
    // y 39 opens and 38.5 does not.
    double x, y;
    bool opens;
  } releases[] = {
      {238 - 52.5, 83, true}, {238 + 52.5, 83, true}, {238, 83 - 44, true},
      {238, 83 + 44, true},   {238 + 53, 83, false},  {238, 83 - 44.5, false},
  };
  for (const auto& r : releases) {
    SCOPED_TRACE(testing::Message() << r.x << ", " << r.y);
    takeLog();
    // Each press begins in the middle of the picture, so only the place of the release decides.
    host().down(238, 83);
    host().move(r.x, r.y);
    host().up(r.x, r.y);
    int opened = 0;
    for (const std::string& line : takeLog())
      opened += line.starts_with("link ") && line.ends_with(links::kNookProductCodes[2]);
    EXPECT_EQ(opened, r.opens ? 1 : 0);
  }
}

TEST_F(PageLinks, WithoutAStoreThePicturesOnlyShowAndNothingAsksForARating) {
  openPage(StoreFlavour::kOther);
  expectDead("ratebutton");
  EXPECT_EQ(object("webbutton").alpha(), 0);
  expectDead("webbutton");
  expectLink("textObject3", links::kIllustratorWebsite);
  expectLink("moremerrow", std::nullopt);
  host().advanceMs(700);
  for (int k = 1; k <= 6; ++k) {
    const std::string name = "merrow" + std::to_string(k);
    EXPECT_EQ(object(name).alpha(), 1);
    // Full alpha does not mean pressable here: on Nook the same picture opens a product page, in
    // kOther it must neither dim nor sound.
    expectDead(name);
  }
}

}  // namespace
}  // namespace quindle::scenes::parents
