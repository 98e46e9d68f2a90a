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

void SetColour(Runtime& rt, const Colour& c) { rt.SetDrawColour(c.r, c.g, c.b); }

// A button without a picture: a one-pixel frame around a black face. The
// frame flickers in random colours while the pointer is on it.
void DrawButtonBox(Game& g, const tButton& b, bool hover) {
  Runtime& rt = g.rt;
  const auto fx = static_cast<float>(b.x);
  const auto fy = static_cast<float>(b.y);
  const auto fw = static_cast<float>(b.width);
  const auto fh = static_cast<float>(b.height);
  if (b.enabled != 0) {
    if (hover) {
      const int blue = rt.PickRandomInt(255, 1);
      const int green = rt.PickRandomInt(255, 1);
      const int red = rt.PickRandomInt(255, 1);
      rt.SetDrawColour(red, green, blue);
    } else {
      rt.SetDrawColour(150, 150, 150);
    }
    rt.FillRectangle(fx, fy, fw, fh);
    rt.SetDrawColour(0, 0, 0);
    rt.FillRectangle(fx + 1, fy + 1, fw - 2, fh - 2);
  } else {
    rt.SetBlendMode(kBlendAlpha);
    rt.SetDrawAlpha(0.3f);
    rt.SetDrawColour(150, 150, 150);
    rt.FillRectangle(fx, fy, fw, fh);
    rt.SetDrawColour(0, 0, 0);
    rt.FillRectangle(fx + 1, fy + 1, fw - 2, fh - 2);
    rt.SetDrawAlpha(1.0f);
    rt.SetBlendMode(kBlendMask);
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
  if (tButton* b = FindFirst(*g.kit.ButtonList, name)) b->enabled = on;
}

int ButtonEnabled(Game& g, const Text& name) {
  const tButton* b = FindFirst(*g.kit.ButtonList, name);
  return b ? b->enabled : 0;
}

void RemoveButton(Game& g, const Text& name) {
  tButton* b = FindFirst(*g.kit.ButtonList, name);
  if (b == nullptr) return;
  if (b->image) {
    b->image.reset();
    FlushMemory(g);
  }
  RemoveFromList(*g.kit.ButtonList, b);
  FlushMemory(g);
}

void RemoveAllButtons(Game& g) {
  // Every earlier record is gone, so the first of the front record's key is
  // that record; the key is copied because the record goes with it.
  while (const tButton* front = g.kit.ButtonList->First()) {
    const Text key = front->name;
    RemoveButton(g, key);
  }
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
      const auto fx = static_cast<float>(b.x);
      const auto fy = static_cast<float>(b.y);
      if (b.enabled != 0) {
        rt.SetDrawColour(255, 255, 255);
        rt.DrawPicture(b.image, fx, fy, b.frame);
      } else {
        rt.SetDrawColour(50, 50, 50);
        rt.DrawPicture(b.image, fx, fy, b.frame);
        rt.SetDrawColour(255, 255, 255);
      }
    } else {
      DrawButtonBox(g, b, hover);
    }
    SetColour(rt, colour);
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
  if (tHotspot* h = FindFirst(*g.kit.HotspotList, name)) h->enabled = on;
}

int HotspotEnabled(Game& g, const Text& name) {
  const tHotspot* h = FindFirst(*g.kit.HotspotList, name);
  return h ? h->enabled : 0;
}

void RemoveHotspot(Game& g, const Text& name) {
  tHotspot* h = FindFirst(*g.kit.HotspotList, name);
  if (h == nullptr) return;
  if (h->image) {
    h->image.reset();
    FlushMemory(g);
  }
  RemoveFromList(*g.kit.HotspotList, h);
  FlushMemory(g);
}

void RemoveAllHotspots(Game& g) {
  while (const tHotspot* front = g.kit.HotspotList->First()) {
    const Text key = front->name;
    RemoveHotspot(g, key);
  }
}

void DrawHotspots(Game& g) {
  Runtime& rt = g.rt;
  // Always cell 0; a hotspot without a picture draws nothing.
  g.kit.HotspotList->Walk([&](tHotspot& h) {
    const auto fx = static_cast<float>(h.x);
    const auto fy = static_cast<float>(h.y);
    if (h.enabled != 0) {
      rt.SetDrawColour(255, 255, 255);
      rt.DrawPicture(h.image, fx, fy, 0);
    } else {
      rt.SetDrawColour(50, 50, 50);
      rt.DrawPicture(h.image, fx, fy, 0);
      rt.SetDrawColour(255, 255, 255);
    }
  });
}

void DrawWidgets(Game& g) {
  UpdateButtons(g);
  DrawHotspots(g);
}

}  // namespace darts
