/*
 * Paints every picture of a small touchable scene in code and shows them as one group. The module
 * picks a pixel density k once per create and passes it down. The draw functions lay out in
 * content units times k, and the display size is divided by k again, so positions hold at every
 * density. What create builds hangs on the group it returns, while the star's grab record lives on
 * with its touch listener.
 */
#include "scenes/demo.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "platform/scenes.h"

namespace quindle::scenes {

using platform::Image;
using platform::PixelImage;
using platform::Rgba;
using platform::Runtime;
using platform::TouchEvent;
using platform::TouchPhase;

namespace {

// Pixels per content unit of the textures drawn here, so they stay sharp on large screens.
int pixelDensity(const Runtime& runtime) {
  const double scale = runtime.scaleFactor();
  // A scale of 2 gives 2 and a scale of 3 gives 4.
  return scale >= 3 ? 4 : scale >= 1.5 ? 2 : 1;
}

PixelImage drawBackdrop(int k) {
  PixelImage image(693 * k, 360 * k);
  for (int y = 0; y < image.height(); ++y) {
    // t stays below 1, so red ends under 210 and green under 240, and neither cast can overflow.
    const double t = static_cast<double>(y) / image.height();
    const Rgba sky{static_cast<std::uint8_t>(120 + 90 * t), static_cast<std::uint8_t>(190 + 50 * t),
                   255, 255};
    for (int x = 0; x < image.width(); ++x) image.set(x, y, sky);
  }
  // Both hills are centred below the 360-unit image, so only their caps show, from y 210 and y 200
  // down.
  image.fillCircle(180.0 * k, 470.0 * k, 260.0 * k, {96, 190, 80, 255});
  image.fillCircle(540.0 * k, 500.0 * k, 300.0 * k, {120, 205, 90, 255});
  for (const auto& [cx, cy] : {std::pair{150.0, 60.0}, {420.0, 90.0}}) {
    for (const auto& [dx, dy, r] :
         {std::tuple{0.0, 0.0, 22.0}, {24.0, 6.0, 18.0}, {-22.0, 8.0, 16.0}}) {
      image.fillCircle((cx + dx) * k, (cy + dy) * k, r * k, {255, 255, 255, 235});
    }
  }
  return image;
}

PixelImage drawSun(int k) {
  PixelImage image(80 * k, 80 * k);
  std::vector<std::pair<double, double>> rays;
  for (int i = 0; i < 24; ++i) {
    const double a = i * std::numbers::pi / 12;
    // Tips at 39 and notches at 28 alternate every 15 degrees, giving twelve rays that stay inside
    // the 40-unit half width.
    const double r = (i % 2 == 0 ? 39.0 : 28.0) * k;
    rays.emplace_back(40.0 * k + r * std::cos(a), 40.0 * k + r * std::sin(a));
  }
  image.fillPolygon(rays, {255, 200, 40, 255});
  image.fillCircle(40.0 * k, 40.0 * k, 25.0 * k, {255, 226, 70, 255});
  image.fillCircle(32.0 * k, 36.0 * k, 3.0 * k, {90, 60, 20, 255});
  image.fillCircle(48.0 * k, 36.0 * k, 3.0 * k, {90, 60, 20, 255});
  return image;
}

PixelImage drawFlower(int k, Rgba petal) {
  PixelImage image(40 * k, 60 * k);
  // The stem goes first so that the petals and the heart cover its top; it runs to the image's
  // bottom edge, where the flower is anchored.
  image.fillRect(18.0 * k, 20.0 * k, 4.0 * k, 40.0 * k, {60, 140, 50, 255});
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * std::numbers::pi / 5;
    image.fillCircle((20 + 9 * std::cos(a)) * k, (18 + 9 * std::sin(a)) * k, 8.0 * k, petal);
  }
  image.fillCircle(20.0 * k, 18.0 * k, 6.0 * k, {255, 220, 60, 255});
  return image;
}

PixelImage drawStar(int k) {
  PixelImage image(60 * k, 60 * k);
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < 10; ++i) {
    // Starting at minus a quarter turn points the first tip up, at (30, 2) for k = 1.
    const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
    const double r = (i % 2 == 0 ? 29.0 : 13.0) * k;
    points.emplace_back(30.0 * k + r * std::cos(a), 31.0 * k + r * std::sin(a));
  }
  image.fillPolygon(points, {200, 80, 20, 255});
  // Drawing the same outline again at 85% about its centre leaves a dark rim: the top tip moves
  // from y 2 to 6.35.
  for (auto& [x, y] : points) {
    x = 30.0 * k + (x - 30.0 * k) * 0.85;
    y = 31.0 * k + (y - 31.0 * k) * 0.85;
  }
  image.fillPolygon(points, {255, 170, 40, 255});
  return image;
}

std::shared_ptr<Image> picture(Runtime& runtime, const PixelImage& pixels, int k,
                               platform::Group& parent) {
  auto texture = runtime.renderer().makeTexture(pixels);
  const double w = static_cast<double>(pixels.width()), h = static_cast<double>(pixels.height());
  return runtime.newImage(texture, {0, 0, w, h}, w / k, h / k, &parent);
}

// Picked up on began, follows the finger less the grab offset, let go on ended or cancelled.
void makeDraggable(Runtime& runtime, const std::shared_ptr<Image>& image) {
  struct Grab {
    double dx = 0, dy = 0;
    bool held = false;
  };
  auto grab = std::make_shared<Grab>();
  // The listener lives on the image, so a strong pointer in it would keep the image alive through
  // itself.
  std::weak_ptr<Image> weak = image;
  image->addTouchListener([&runtime, weak, grab](const TouchEvent& e) {
    auto star = weak.lock();
    if (!star) return false;
    if (e.phase == TouchPhase::began) {
      star->toFront();
      // With the focus taken, the touch's later phases arrive even when the finger outruns the
      // star.
      runtime.setFocus(star, e.id);
      *grab = {e.x - star->x(), e.y - star->y(), true};
      star->setScale(1.2);
    } else if (grab->held && e.phase == TouchPhase::moved) {
      // Grabbed at (250, 165) while at (240, 170), the offset is (10, -5), so a move to (300, 200)
      // puts the star at (290, 205).
      star->setPosition(e.x - grab->dx, e.y - grab->dy);
    } else if (grab->held) {
      grab->held = false;
      runtime.setFocus(nullptr);
      star->setScale(1);
    }
    return true;
  });
}

// The demonstration stands in for the title scene until the real one exists.
class DemoModule : public platform::SceneModule {
 public:
  std::shared_ptr<platform::Group> create(Runtime& runtime) override {
    const int k = pixelDensity(runtime);
    auto scene = runtime.newGroup();
    scene->name = "demo";

    auto backdrop = picture(runtime, drawBackdrop(k), k, *scene);
    backdrop->name = "backdrop";
    backdrop->setAnchor(0, 0);
    // Spans x -106.5 to 586.5 and y -20 to 340, centred on (240, 160).
    backdrop->setPosition(-106.5, -20);

    auto sun = picture(runtime, drawSun(k), k, *scene);
    sun->name = "sun";
    sun->setPosition(400, 60);
    runtime.transition(sun, {.timeMs = 20000, .rotation = 360});

    const Rgba petals[] = {{240, 80, 120, 255}, {150, 90, 230, 255}, {250, 130, 40, 255}};
    for (int i = 0; i < 3; ++i) {
      auto flower = picture(runtime, drawFlower(k, petals[i]), k, *scene);
      flower->name = "flower" + std::to_string(i + 1);
      flower->setAnchor(0.5, 1);
      // The feet stand at (90, 290), (210, 280) and (330, 290).
      flower->setPosition(90 + 120 * i, 290 - 10 * (i % 2));
      flower->setRotation(i == 1 ? 0 : (i == 0 ? -8 : 8));
    }

    auto star = picture(runtime, drawStar(k), k, *scene);
    star->name = "star";
    star->setPosition(240, 170);
    makeDraggable(runtime, star);
    return scene;
  }
};

}  // namespace

void registerDemo(platform::SceneManager& scenes) {
  scenes.registerModule("title", [] { return std::make_unique<DemoModule>(); });
}

}  // namespace quindle::scenes
