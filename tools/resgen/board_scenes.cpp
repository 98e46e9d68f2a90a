#include "board_scenes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "board_designs.h"
#include "board_image.h"
#include "common.h"

namespace resgen {

namespace {

// Paints a board picture (soft edge) scaled about its centre onto (cx, cy),
// squeezed horizontally by squeezeX.
void PaintBoard(cairo_t* cr, const Canvas& board, double cx, double cy, double scale,
                double squeezeX = 1.0) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, scale * squeezeX, scale);
  cairo_translate(cr, -(kBoardArtCentre + 0.5), -(kBoardArtCentre + 0.5));
  cairo_set_source_surface(cr, board.surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

std::unique_ptr<Canvas> BoardCanvas(const BoardDesign& design) {
  auto canvas = std::make_unique<Canvas>(kBoardArtSize, kBoardArtSize);
  ToCanvas(RenderBoard(design, BoardEdge::kSoft), *canvas);
  return canvas;
}

// Dark stained wood, planks running across.
Colour DarkWood(int x, int y, int seed) {
  const double warp = FractalNoise(x * 0.01, y * 0.06, seed, 3);
  const double u = y + 18.0 * warp;
  const double grain = 0.5 + 0.5 * std::sin(u * 0.8 + 3.0 * SmoothNoise(x * 0.05, y * 0.2, seed + 3));
  const double fine = HashNoise(x / 4, y, seed + 5);
  const double f = 0.82 + 0.18 * std::pow(grain, 2.5) + 0.06 * (fine - 0.5);
  return Scaled(Opaque(Rgb255(58, 34, 20)), f);
}

}  // namespace

void MakeBoardPreviews() {
  constexpr int kCell = 100;
  Picture back(kCell * kBoardDesignCount, kCell);
  for (int y = 0; y < back.height; ++y) {
    for (int x = 0; x < back.width; ++x) {
      Colour c = DarkWood(x, y, 61);
      // Each cell is a little panel: lit at its top left, shaded at its edges.
      const int cx = x % kCell;
      const double ex = std::min(cx, kCell - 1 - cx) / 6.0;
      const double ey = std::min(y, kCell - 1 - y) / 6.0;
      const double edge = std::min(1.0, std::min(ex, ey));
      c = Scaled(c, 0.55 + 0.45 * edge);
      if (cx == 0 || y == 0) c = Scaled(Opaque(Rgb255(110, 72, 44)), 1.0);
      back.At(x, y) = c;
    }
  }
  Canvas canvas(back.width, back.height);
  ToCanvas(back, canvas);
  cairo_t* cr = canvas.cr;
  for (int i = 0; i < kBoardDesignCount; ++i) {
    const double cx = i * kCell + kCell / 2.0;
    const double cy = kCell / 2.0;
    // Soft shadow below right.
    cairo_pattern_t* shadow = cairo_pattern_create_radial(cx + 3, cy + 4, 30, cx + 3, cy + 4, 50);
    cairo_pattern_add_color_stop_rgba(shadow, 0, 0, 0, 0, 0.65);
    cairo_pattern_add_color_stop_rgba(shadow, 1, 0, 0, 0, 0);
    cairo_set_source(cr, shadow);
    cairo_arc(cr, cx + 3, cy + 4, 50, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(shadow);
    std::unique_ptr<Canvas> board = BoardCanvas(BoardDesignAt(i));
    PaintBoard(cr, *board, cx, cy, 44.5 / kBoardArtCentre);
  }
  SavePicture(FromCanvas(canvas), "general/dartboards.png", PngKind::kRgb, 1.0);
}

void MakeMiniBoardStrip() {}
void MakeTitleBackground() {}
void MakeLoadingPicture() {}

}  // namespace resgen
