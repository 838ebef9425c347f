/*
 * Connects the title scene to the scene manager: registration hands over a factory for modules,
 * and a module builds its visit on create and destroys it on unload. Preloading goes straight to
 * the picture decoding and needs no visit.
 */
#include "scenes/title/title.h"

#include <memory>

#include "scenes/title/titlescene.h"

namespace quindle::scenes {

namespace {

// The module keeps the visit alive while its group is shown; nothing else outlives a visit.
class TitleModule : public platform::SceneModule {
 public:
  explicit TitleModule(shell::StoreFlavour flavour) : flavour_(flavour) {}

  std::shared_ptr<platform::Group> create(platform::Runtime& runtime) override {
    // The new visit is fully built before the assignment destroys any earlier one.
    visit_ = std::make_unique<title::TitleScene>(runtime, flavour_);
    return visit_->group();
  }
  void unload() override { visit_.reset(); }
  void preload(platform::Runtime& runtime) override { title::preloadTitle(runtime); }

 private:
  shell::StoreFlavour flavour_;
  std::unique_ptr<title::TitleScene> visit_;
};

}  // namespace

void preloadTitlePictures(platform::Runtime& runtime) { title::preloadTitle(runtime); }

void registerTitle(platform::SceneManager& scenes, shell::StoreFlavour flavour) {
  scenes.registerModule("title", [flavour] { return std::make_unique<TitleModule>(flavour); });
}

}  // namespace quindle::scenes
