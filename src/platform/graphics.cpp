// Placeholder bodies; the renderer replaces this file.
#include "platform/graphics.h"

namespace darts {

class Picture {};
struct Graphics::Impl {
  Scale scale;
  Colour colour;
  float alpha = 1;
  int blend = 1;
  int w = 0, h = 0;
  bool open = false;
  std::vector<std::uint32_t> fb;
};

Graphics::Graphics(const Files&) : impl_(std::make_unique<Impl>()) {}
Graphics::~Graphics() = default;
void Graphics::ResetFrameBuffer(int width, int height) {
  impl_->w = width; impl_->h = height; impl_->open = true;
  impl_->fb.assign(static_cast<std::size_t>(width) * height, 0xFF000000u);
}
PixelView Graphics::FrameBuffer() { return {impl_->fb.data(), impl_->w, impl_->h, impl_->w}; }
bool Graphics::ScreenOpen() const { return impl_->open; }
int Graphics::GetScreenWidth() const { return impl_->w; }
int Graphics::GetScreenHeight() const { return impl_->h; }
void Graphics::SetClearColour(int, int, int) {}
void Graphics::ClearScreen() {}
void Graphics::SetMaskColour(int, int, int) {}
tImage Graphics::LoadPicture(const Text&, int) { return nullptr; }
tImage Graphics::LoadPictureStrip(const Text&, int, int, int, int, int) { return nullptr; }
void Graphics::CentrePictureHandle(const tImage&) {}
int Graphics::GetPictureWidth(const tImage&) const { return 0; }
int Graphics::GetPictureHeight(const tImage&) const { return 0; }
int Graphics::GetPictureCells(const tImage&) const { return 0; }
tImage Graphics::CreatePicture(int, int, int, int) { return nullptr; }
void Graphics::CaptureScreenToPicture(const tImage&, int, int, int) {}
std::uint32_t Graphics::GetPictureTexel(const tImage&, int, int, int) const { return 0; }
void Graphics::SetDrawScale(float sx, float sy) { impl_->scale = {sx, sy}; }
Scale Graphics::GetDrawScale() const { return impl_->scale; }
void Graphics::SetDrawColour(int r, int g, int b) { impl_->colour = {r, g, b}; }
Colour Graphics::GetDrawColour() const { return impl_->colour; }
void Graphics::SetDrawAlpha(float a) { impl_->alpha = a; }
float Graphics::GetDrawAlpha() const { return impl_->alpha; }
void Graphics::SetBlendMode(int m) { impl_->blend = m; }
int Graphics::GetBlendMode() const { return impl_->blend; }
void Graphics::DrawPicture(const tImage&, float, float, int) {}
void Graphics::FillRectangle(float, float, float, float) {}
int Graphics::TestPicturesOverlap(const tImage&, float, float, int, const tImage&, float, float, int) const { return 0; }
void Graphics::DrawBitmapText(const Text&, float, float) {}
int Graphics::MeasureTextWidth(const Text& t) const { return 8 * static_cast<int>(t.size()); }
int Graphics::MeasureTextHeight(const Text&) const { return 16; }
bool Graphics::SaveFrameBufferPng(const std::string&) const { return false; }
bool DecodePng(const unsigned char*, std::size_t, std::vector<std::uint32_t>*, int*, int*, bool*) { return false; }
bool WritePng(const std::string&, const std::uint32_t*, int, int, int, bool) { return false; }

}  // namespace darts
