// What each control of the page opens. Every address is a build setting; the engine's link
// policy lets only https pages and the stores' own links leave the game.
#include <cstddef>

#include "platform/services/native.h"
#include "scenes/parents/page.h"
#include "shell/buildsettings.h"

namespace quindle::scenes::parents {

namespace {
constexpr double kPictureFadeMs = 600;
}  // namespace

void ParentsPage::open(std::optional<std::string_view> url) {
  if (url) platform::native(runtime_).openUrl(*url);
}

// The Nook flavour has no page of its own to rate: the control only looks pressed.
void ParentsPage::ratelink() { open(shell::storeLinks(flavour_.store).rate); }

void ParentsPage::weblink() { open(shell::settings::kMakerWebsite); }

void ParentsPage::appslink() { open(shell::storeLinks(flavour_.store).maker); }

void ParentsPage::appslink2() { open(shell::settings::kIllustratorWebsite); }

// Where no store lists the maker's apps, the page shows them instead.
void ParentsPage::appslinknook() {
  for (Control& picture : merrow_) {
    runtime_.transition(picture.object(), {.timeMs = kPictureFadeMs, .alpha = 1});
  }
}

void ParentsPage::merrowtouched(int number) {
  platform::native(runtime_).showStorePopup(
      shell::settings::kNookProductCodes[static_cast<std::size_t>(number - 1)]);
}

void ParentsPage::gpluslink() { open(shell::settings::kMakerGooglePlus); }

}  // namespace quindle::scenes::parents
