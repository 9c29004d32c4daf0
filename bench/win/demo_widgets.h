#pragma once
// The few widgets both the shell demo and the naive reference draw, so that they draw the same.

#include "imgui.h"

namespace quorrel::bench {

inline void draw_demo_widgets() {
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::Begin("demo", nullptr, ImGuiWindowFlags_NoDecoration);
  ImGui::TextUnformatted("Bluetooth devices");
  ImGui::Separator();
  static const char* const names[] = {"Headset", "Mouse", "Keyboard", "Controller"};
  static const float levels[] = {0.82f, 0.15f, 0.57f, 1.0f};
  for (int i = 0; i < 4; ++i) {
    ImGui::Text("%s", names[i]);
    ImGui::SameLine(160.0f);
    ImGui::ProgressBar(levels[i], ImVec2(-1.0f, 0.0f));
  }
  static bool updates = true;
  static int threshold = 20;
  ImGui::Checkbox("Automatic updates", &updates);
  ImGui::SliderInt("Warn at", &threshold, 5, 50, "%d%%");
  ImGui::Button("Refresh");
  ImGui::End();
}

}  // namespace quorrel::bench
