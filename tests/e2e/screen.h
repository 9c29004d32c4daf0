#pragma once
// What the end-to-end tests see of the screen and do with the mouse and keyboard: pictures of
// screen rectangles, and input through the system's input queue, as a user's would arrive.

#include <windows.h>

#include <vector>

namespace quorrel::e2e {

// The screen's pixels in a rectangle, row by row, as 0xRRGGBB.
class Picture {
 public:
  static Picture of_screen(const RECT& rect);
  // The picture an icon makes drawn at this size over a background colour.
  static Picture of_icon(HICON icon, int size, unsigned background);

  int width() const { return width_; }
  int height() const { return height_; }
  unsigned at(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
  // The share of the other picture's pixels that match this one placed at (x, y), each colour
  // channel within the tolerance.
  double match(const Picture& part, int x, int y, int tolerance = 24) const;
  // The best such share over every place the part fits.
  double best_match(const Picture& part) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<unsigned> pixels_;
};

// The window's client area on the screen.
RECT client_rect_on_screen(HWND window);

void click_at(POINT screen);
void move_mouse_to(POINT screen);
void press_key(WORD virtual_key, bool shift = false);

}  // namespace quorrel::e2e
