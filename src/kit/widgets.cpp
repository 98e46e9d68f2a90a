#include "kit/widgets.h"

#include "game.h"

namespace darts {

namespace {

constexpr int kFrameTimerReload = 8;  // one cell step every 9 passes
constexpr int kHotspotCells = 2;

// The first widget of that key, looked up afresh by every operation.
template <class T>
T* FindFirst(List<T>& list, const Text& name) {
  T* found = nullptr;
  list.Walk([&](T& record) {
    if (found == nullptr && CompareText(record.name, name) == 0) found = &record;
  });
  return found;
}

bool InRectangle(int px, int py, int x, int y, int width, int height) {
  // Right and bottom edges included.
  return x <= px && px <= x + width && y <= py && py <= y + height;
}

// A button without a picture: a one-pixel frame around a black face. The
// frame flickers in random colours while the pointer is on it.
void DrawButtonBox(Game& g, const tButton& b, bool hover) {
  Runtime& rt = g.rt;
  const auto fx = static_cast<float>(b.x);
  const auto fy = static_cast<float>(b.y);
  const auto fw = static_cast<float>(b.width);
  const auto fh = static_cast<float>(b.height);
  const bool enabled = b.enabled != 0;
  if (enabled && hover) {
    const int blue = rt.PickRandomInt(255, 1);
    const int green = rt.PickRandomInt(255, 1);
    const int red = rt.PickRandomInt(255, 1);
    rt.SetDrawColour(red, green, blue);
  } else {
    rt.SetDrawColour(150, 150, 150);
  }
  if (!enabled) {
    rt.SetBlendMode(kBlendAlpha);
    rt.SetDrawAlpha(0.3f);
  }
  rt.FillRectangle(fx, fy, fw, fh);
  rt.SetDrawColour(0, 0, 0);
  rt.FillRectangle(fx + 1, fy + 1, fw - 2, fh - 2);
  if (!enabled) {
    // Set outright, not back to what the caller had.
    rt.SetDrawAlpha(1.0f);
    rt.SetBlendMode(kBlendMask);
  }
}

// A widget's cell in full colour, or darkened when disabled; the colour is
// left white either way.
void DrawWidgetCell(Runtime& rt, const tImage& image, int x, int y, int cell, int enabled) {
  const int shade = enabled != 0 ? 255 : 50;
  rt.SetDrawColour(shade, shade, shade);
  rt.DrawPicture(image, static_cast<float>(x), static_cast<float>(y), cell);
  rt.SetDrawColour(255, 255, 255);
}

template <class T>
void SetEnabledByKey(List<T>& list, const Text& name, int on) {
  if (T* w = FindFirst(list, name)) w->enabled = on;
}

template <class T>
int EnabledByKey(List<T>& list, const Text& name) {
  const T* w = FindFirst(list, name);
  return w ? w->enabled : 0;
}

// Releases the first widget of that key, its picture first.
template <class T>
void RemoveByKey(Game& g, List<T>& list, const Text& name) {
  T* w = FindFirst(list, name);
  if (w == nullptr) return;
  if (w->image) {
    w->image.reset();
    FlushMemory(g);
  }
  RemoveFromList(list, w);
  FlushMemory(g);
}

// Removes by the key of the front record until the list is empty. Every
// earlier record is gone, so the first of that key is the front record; the
// key is copied because the record goes with it.
template <class T, class RemoveFn>
void RemoveAllByKey(List<T>& list, RemoveFn remove) {
  while (const T* front = list.First()) {
    const Text key = front->name;
    remove(key);
  }
}

}  // namespace

// ---------------------------------------------------------------- buttons

void AddButton(Game& g, const Text& name, int x, int y, int width, int height,
               const Text& imagePath, int frames, int enabled, int /*showLabel*/) {
  auto b = std::make_unique<tButton>();
  b->name = name;
  b->x = x;
  b->y = y;
  b->width = width;
  b->height = height;
  b->frames = frames;
  b->enabled = enabled;
  b->image = g.rt.LoadPictureStrip(imagePath, width, height, 0, frames, kPictureDefault);
  b->frame = 0;
  b->frameTimer = kFrameTimerReload;
  AppendToList(*g.kit.ButtonList, std::move(b));
}

int ButtonUnderMouse(Game& g, const Text& name) {
  Runtime& rt = g.rt;
  const int px = rt.GetPointerX();
  const int py = rt.GetPointerY();
  const tButton* b = FindFirst(*g.kit.ButtonList, name);
  if (b == nullptr || b->enabled == 0) return 0;
  if (b->image) {
    // The probe pixel against the opaque texels of the cell shown now.
    return rt.TestPicturesOverlap(g.shell.FakeMouseImage, static_cast<float>(px),
                                  static_cast<float>(py), 0, b->image, static_cast<float>(b->x),
                                  static_cast<float>(b->y), b->frame) != 0
               ? 1
               : 0;
  }
  return InRectangle(px, py, b->x, b->y, b->width, b->height) ? 1 : 0;
}

void SetButtonEnabled(Game& g, const Text& name, int on) {
  SetEnabledByKey(*g.kit.ButtonList, name, on);
}

int ButtonEnabled(Game& g, const Text& name) { return EnabledByKey(*g.kit.ButtonList, name); }

void RemoveButton(Game& g, const Text& name) { RemoveByKey(g, *g.kit.ButtonList, name); }

void RemoveAllButtons(Game& g) {
  RemoveAllByKey(*g.kit.ButtonList, [&](const Text& key) { RemoveButton(g, key); });
}

void UpdateButtons(Game& g) {
  Runtime& rt = g.rt;
  g.kit.ButtonList->Walk([&](tButton& b) {
    // By key: a later button sharing a key follows the first one's hover.
    const bool hover = ButtonUnderMouse(g, b.name) != 0;
    if (hover) b.animating = 1;
    if (b.animating == 1) {
      b.frameTimer -= 1;
      if (b.frameTimer < 0) {
        b.frameTimer = kFrameTimerReload;
        b.frame += 1;
        if (b.frame >= b.frames) {
          b.frame = 0;
          if (!hover) b.animating = 0;
        }
      }
    }
    const Colour colour = rt.GetDrawColour();
    if (b.image) {
      DrawWidgetCell(rt, b.image, b.x, b.y, b.frame, b.enabled);
    } else {
      DrawButtonBox(g, b, hover);
    }
    rt.SetDrawColour(colour);
  });
}

// ---------------------------------------------------------------- hotspots

void AddHotspot(Game& g, const Text& name, int x, int y, int width, int height,
                const Text& imagePath, int enabled, int /*showLabel*/) {
  auto h = std::make_unique<tHotspot>();
  h->name = name;
  h->x = x;
  h->y = y;
  h->width = width;
  h->height = height;
  h->enabled = enabled;
  h->image = g.rt.LoadPictureStrip(imagePath, width, height, 0, kHotspotCells, kPictureDefault);
  AppendToList(*g.kit.HotspotList, std::move(h));
}

int HotspotUnderMouse(Game& g, const Text& name) {
  Runtime& rt = g.rt;
  const int px = rt.GetPointerX();
  const int py = rt.GetPointerY();
  const tHotspot* h = FindFirst(*g.kit.HotspotList, name);
  if (h == nullptr || h->enabled == 0) return 0;
  return InRectangle(px, py, h->x, h->y, h->width, h->height) ? 1 : 0;
}

void SetHotspotEnabled(Game& g, const Text& name, int on) {
  SetEnabledByKey(*g.kit.HotspotList, name, on);
}

int HotspotEnabled(Game& g, const Text& name) { return EnabledByKey(*g.kit.HotspotList, name); }

void RemoveHotspot(Game& g, const Text& name) { RemoveByKey(g, *g.kit.HotspotList, name); }

void RemoveAllHotspots(Game& g) {
  RemoveAllByKey(*g.kit.HotspotList, [&](const Text& key) { RemoveHotspot(g, key); });
}

void DrawHotspots(Game& g) {
  Runtime& rt = g.rt;
  // Always cell 0; a hotspot without a picture draws nothing.
  g.kit.HotspotList->Walk(
      [&](tHotspot& h) { DrawWidgetCell(rt, h.image, h.x, h.y, 0, h.enabled); });
}

void DrawWidgets(Game& g) {
  UpdateButtons(g);
  DrawHotspots(g);
}

}  // namespace darts
