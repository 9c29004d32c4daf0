/*
 * Captures the screen or an icon as 0xRRGGBB pixels, compares such pictures, and sends mouse and
 * keyboard input through the system's queue. Both kinds of capture draw into a temporary canvas
 * and copy its pixels out before it is destroyed. The input functions sleep between events and
 * afterwards, giving the receiving program time to react before the caller looks at the screen.
 */
#include "e2e/screen.h"

#include <algorithm>
#include <cstdlib>

namespace quorrel::e2e {
namespace {

// A 32-bit top-down DIB section selected into a memory DC.
struct Canvas {
  Canvas(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory, so pixels run from the top left.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    previous = SelectObject(dc, bitmap);
  }
  ~Canvas() {
    // A bitmap must be deselected before it can be deleted, so the old one goes back first.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  std::vector<unsigned> pixels(int count) const {
    const auto* p = static_cast<const unsigned*>(bits);
    std::vector<unsigned> out(p, p + count);
    // Clears the unused top byte, so that pixels compare equal to plain colour constants.
    for (unsigned& v : out) v &= 0xFFFFFF;
    return out;
  }

  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  void* bits = nullptr;
};

int channel(unsigned colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

// The position counts only with MOUSEEVENTF_ABSOLUTE; button events act wherever the pointer
// already is.
void send_mouse(DWORD flags, POINT at = {}) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    // Absolute positions span 0 to 65535 across the primary screen. At a width of 1024, x = 1023
    // gives 65535 and x = 512 gives 32799.
    input.mi.dx = at.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = at.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  }
  SendInput(1, &input, sizeof input);
}

void send_key(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

}  // namespace

// The right and bottom edges are exclusive, and whatever covers the rectangle on screen is
// captured with it.
Picture Picture::of_screen(const RECT& rect) {
  Picture picture;
  picture.width_ = rect.right - rect.left;
  picture.height_ = rect.bottom - rect.top;
  const Canvas canvas(picture.width_, picture.height_);
  const HDC screen = GetDC(nullptr);
  BitBlt(canvas.dc, 0, 0, picture.width_, picture.height_, screen, rect.left, rect.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  picture.pixels_ = canvas.pixels(picture.width_ * picture.height_);
  return picture;
}

Picture Picture::of_icon(HICON icon, int size, unsigned background) {
  Picture picture;
  picture.width_ = picture.height_ = size;
  const Canvas canvas(size, size);
  // RGB() stores red in the low byte, unlike the colours here, so the channels are passed
  // separately: 0x189452 becomes 24, 148, 82.
  const HBRUSH brush = CreateSolidBrush(RGB(channel(background, 16), channel(background, 8),
                                            channel(background, 0)));
  const RECT all{0, 0, size, size};
  FillRect(canvas.dc, &all, brush);
  DeleteObject(brush);
  DrawIconEx(canvas.dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  picture.pixels_ = canvas.pixels(size * size);
  return picture;
}

// A pixel counts only if all three channels are within the tolerance, so three of four matching
// pixels give 0.75. The part must have at least one pixel, as its area is the divisor.
double Picture::match(const Picture& part, int x, int y, int tolerance) const {
  int matching = 0;
  for (int j = 0; j < part.height_; ++j) {
    for (int i = 0; i < part.width_; ++i) {
      const unsigned a = at(x + i, y + j);
      const unsigned b = part.at(i, j);
      if (std::abs(channel(a, 16) - channel(b, 16)) <= tolerance &&
          std::abs(channel(a, 8) - channel(b, 8)) <= tolerance &&
          std::abs(channel(a, 0) - channel(b, 0)) <= tolerance) {
        ++matching;
      }
    }
  }
  return static_cast<double>(matching) / (part.width_ * part.height_);
}

// Tries each position where the part fits entirely: a part 4 wide in a picture 10 wide starts at x
// = 0 to 6. One that is too large gives 0.
double Picture::best_match(const Picture& part) const {
  double best = 0.0;
  for (int y = 0; y + part.height_ <= height_; ++y) {
    for (int x = 0; x + part.width_ <= width_; ++x) best = std::max(best, match(part, x, y));
  }
  return best;
}

RECT client_rect_on_screen(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  // The client rectangle starts at 0,0, so it is shifted by where that corner lies on the screen.
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  OffsetRect(&rect, origin.x, origin.y);
  return rect;
}

void click_at(POINT screen) {
  send_mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen);
  Sleep(300);
  send_mouse(MOUSEEVENTF_LEFTDOWN);
  Sleep(150);
  send_mouse(MOUSEEVENTF_LEFTUP);
  Sleep(150);
}

void move_mouse_to(POINT screen) {
  send_mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen);
  Sleep(300);
}

// Shift goes down before the key and up after it, so it is held for the whole press.
void press_key(WORD virtual_key, bool shift) {
  if (shift) send_key(VK_SHIFT, false);
  send_key(virtual_key, false);
  Sleep(120);
  send_key(virtual_key, true);
  if (shift) send_key(VK_SHIFT, true);
  Sleep(250);
}

}  // namespace quorrel::e2e
