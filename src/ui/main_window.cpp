// The main window's frame: close and start-hidden handling, the snapshot of the device table,
// the repaint cadence and the four regions with the toolbar.
#include <algorithm>
#include <chrono>
#include <string>

#include "ui/app.h"

namespace quorrel::ui {
namespace {

using namespace std::chrono_literals;

struct Margins {
  float left, right, top, bottom;
};

constexpr Margins kFooterMargins{16, 16, 6, 8};
constexpr Margins kControlsMargins{16, 16, 10, 6};
constexpr Margins kToolbarMargins{16, 16, 14, 10};
constexpr float kCentralMargin = 16;

constexpr ImGuiWindowFlags kFixedRegion = ImGuiWindowFlags_NoScrollbar |
                                          ImGuiWindowFlags_NoScrollWithMouse |
                                          ImGuiWindowFlags_NoSavedSettings;

// A region sized by its content: draws it inside the margins and returns the content's height,
// which sizes the region from the next frame on.
template <typename Draw>
float region(const char* id, ImVec2 position, ImVec2 size, const Margins& margins, float scale,
             Draw draw) {
  ImGui::SetCursorPos(position);
  ImGui::BeginChild(id, size, false, kFixedRegion);
  ImGui::SetCursorPos({margins.left * scale, margins.top * scale});
  ImGui::BeginGroup();
  draw(size.x - (margins.left + margins.right) * scale);
  ImGui::EndGroup();
  const float height = ImGui::GetItemRectSize().y;
  ImGui::EndChild();
  return height;
}

}  // namespace

void App::update(Frame& frame) {
  handle_close(frame);
  run_start_hidden(frame);

  // Drawing works on a copy, so the monitor thread never waits for a frame.
  shared_->with_lock([&](SharedData& data) {
    devices_ = data.devices;
    scanned_ = data.scanned;
  });

  // Keeps the relative times of the device list current while nothing else happens.
  frame.request_repaint_after(30s);

  const Palette& palette = palette_for(frame.theme());
  const float before = toolbar_height_ + controls_height_ + footer_height_;
  draw_regions(palette, frame.pixels_per_point());
  // A region whose content changed height is laid out again at once.
  if (toolbar_height_ + controls_height_ + footer_height_ != before) frame.request_repaint();
}

void App::handle_close(Frame& frame) {
  if (!tray_window_ || !frame.close_requested()) return;
  frame.cancel_close();
  ShowWindow(main_window_, SW_HIDE);
}

void App::run_start_hidden(Frame& frame) {
  if (!tray_window_ || !hide_pending_) return;
  if (hide_countdown_ > 0) {
    --hide_countdown_;
    frame.request_repaint();
    return;
  }
  hide_pending_ = false;
  ShowWindow(main_window_, SW_HIDE);
  Vec2 position{80.0f, 80.0f};
  const std::optional<Vec2> monitor = frame.monitor_size();
  const std::optional<Rect> outer = frame.outer_rect();
  if (monitor && outer) {
    position = {std::max(0.0f, (monitor->x - outer->width()) / 2),
                std::max(0.0f, (monitor->y - outer->height()) / 2)};
  }
  frame.set_outer_position(position);
}

void App::draw_regions(const Palette& palette, float scale) {
  const ImGuiViewport* viewport = ImGui::GetMainViewport();
  const ImVec2 size = viewport->Size;
  ImGui::SetNextWindowPos(viewport->Pos);
  ImGui::SetNextWindowSize(size);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, 0);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, palette.background);
  ImGui::PushStyleColor(ImGuiCol_ChildBg, palette.background);
  ImGui::Begin("##window", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);

  const auto outer_height = [scale](float content, const Margins& m) {
    return content + (m.top + m.bottom) * scale;
  };
  const float footer = outer_height(footer_height_, kFooterMargins);
  const float controls = outer_height(controls_height_, kControlsMargins);
  const float toolbar = outer_height(toolbar_height_, kToolbarMargins);

  // Added from the outside in: the footer, the settings above it, the toolbar, the rest.
  footer_height_ = region("footer", {0, size.y - footer}, {size.x, footer}, kFooterMargins, scale,
                          [](float) {});
  controls_height_ = region("controls", {0, size.y - footer - controls}, {size.x, controls},
                            kControlsMargins, scale, [](float) {});
  toolbar_height_ = region("toolbar", {0, 0}, {size.x, toolbar}, kToolbarMargins, scale,
                           [&](float width) { draw_toolbar(palette, width); });

  ImGui::SetCursorPos({0, toolbar});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {kCentralMargin * scale, 0});
  ImGui::BeginChild("central", {size.x, std::max(0.0f, size.y - toolbar - controls - footer)},
                    false, ImGuiWindowFlags_AlwaysUseWindowPadding | ImGuiWindowFlags_NoSavedSettings);
  ImGui::PopStyleVar();
  // The device list fills this region.
  ImGui::EndChild();

  ImGui::End();
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(5);
}

void App::draw_toolbar(const Palette& palette, float width) {
  ImFont* heading = ImGui::GetIO().Fonts->Fonts.Size > 1 ? ImGui::GetIO().Fonts->Fonts[1]
                                                          : ImGui::GetFont();
  const float heading_height = heading->FontSize;
  const std::string refresh(messages_->refresh);
  const ImVec2 button{ImGui::CalcTextSize(refresh.c_str()).x + ImGui::GetStyle().FramePadding.x * 2,
                      ImGui::GetFrameHeight()};
  const float row = std::max(heading_height, button.y);
  const ImVec2 origin = ImGui::GetCursorPos();

  ImGui::SetCursorPos({origin.x, origin.y + (row - heading_height) / 2});
  ImGui::PushFont(heading);
  ImGui::PushStyleColor(ImGuiCol_Text, palette.text);
  ImGui::TextUnformatted(messages_->devices_heading.data(),
                         messages_->devices_heading.data() + messages_->devices_heading.size());
  ImGui::PopStyleColor();
  ImGui::PopFont();

  ImGui::SetCursorPos({origin.x + width - button.x, origin.y + (row - button.y) / 2});
  if (ImGui::Button(refresh.c_str(), button)) request_poll();
}

}  // namespace quorrel::ui
