/*
 * Builds the font families by asking a FontFiles function for one file name after another. The
 * three-argument font_definitions holds the order of trial, and the others reuse it with different
 * sources: the fonts folder, the fonts already held, or files read earlier. A language change goes
 * through switch_fonts, then read_unheld_fonts if files were left unread, then finish_switch with
 * the same held fonts and languages. Font bytes are shared between definitions through pointers,
 * not copied.
 */
#include "core/fonts/font_definitions.h"

#include <algorithm>

#include "core/base/system.h"
#include "core/fonts/font_file.h"
#include "core/settings/paths.h"

namespace quorrel {
namespace {

bool holds(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

bool operator==(const RegisteredFont& a, const RegisteredFont& b) {
  if (a.name != b.name || a.offset_factor != b.offset_factor) return false;
  // The same buffer, or none on both sides, settles it without comparing whole files; contents are
  // compared only when both exist at different addresses.
  if (a.bytes == b.bytes) return true;
  return a.bytes && b.bytes && *a.bytes == *b.bytes;
}

const RegisteredFont* FontDefinitions::find(std::string_view name) const {
  const auto found = std::find_if(fonts.begin(), fonts.end(),
                                  [&](const RegisteredFont& font) { return font.name == name; });
  // The pointer leads into the fonts vector, so adding a font can invalidate it.
  return found == fonts.end() ? nullptr : &*found;
}

FontDefinitions default_font_definitions() {
  FontDefinitions definitions;
  definitions.fonts.push_back({std::string(kBuiltInFont), nullptr, 0.0f});
  definitions.proportional = {std::string(kBuiltInFont)};
  definitions.monospace = {std::string(kBuiltInFont)};
  return definitions;
}

std::string fonts_folder() {
  return join_path(env_var("WINDIR").value_or("C:\\Windows"), "Fonts");
}

FontFiles folder_files(const std::string& folder) {
  // The folder is captured by value so that the function can outlive the argument. Nothing is
  // cached: asking twice reads twice.
  return [folder](std::string_view file_name) -> std::shared_ptr<const std::string> {
    std::optional<std::string> bytes = read_file(join_path(folder, std::string(file_name)));
    if (!bytes) return nullptr;
    return std::make_shared<const std::string>(std::move(*bytes));
  };
}

bool register_font(FontDefinitions& definitions, const FontFiles& files,
                   std::string_view file_name, float offset_factor) {
  // A name already registered succeeds without asking for the file and keeps its first offset,
  // which lets two languages share a font.
  if (definitions.find(file_name) != nullptr) return true;
  std::shared_ptr<const std::string> bytes = files(file_name);
  if (!bytes) return false;
  definitions.fonts.push_back({std::string(file_name), std::move(bytes), offset_factor});
  return true;
}

bool register_font(FontDefinitions& definitions, const std::string& folder,
                   std::string_view file_name, float offset_factor) {
  return register_font(definitions, folder_files(folder), file_name, offset_factor);
}

std::vector<FontCandidate> east_asian_candidates(Language language) {
  switch (language) {
    // The names view string literals, so a candidate stays valid after the returned vector is
    // gone.
    case Language::Ja:
      return {{"YuGothM.ttc", 0.34f}, {"meiryo.ttc", 0.34f}, {"msgothic.ttc", 0.16f}};
    case Language::Ko:
      return {{"malgun.ttf", 0.16f}, {"gulim.ttc", 0.16f}};
    case Language::ZhHans:
      return {{"msyh.ttc", 0.10f}, {"simsun.ttc", 0.16f}};
    case Language::ZhHant:
      return {{"msjh.ttc", 0.10f}, {"mingliu.ttc", 0.16f}};
    default:
      return {};
  }
}

bool is_east_asian_font(std::string_view file_name) {
  for (const Language language : kAllLanguages) {
    for (const FontCandidate& candidate : east_asian_candidates(language)) {
      if (candidate.file_name == file_name) return true;
    }
  }
  return false;
}

FontDefinitions font_definitions(Language ui_language, Language detected_language) {
  return font_definitions(ui_language, detected_language, folder_files(fonts_folder()));
}

FontDefinitions font_definitions(Language ui_language, Language detected_language,
                                 const FontFiles& files) {
  FontDefinitions definitions = default_font_definitions();
  // register_font only adds to the fonts; the order within the families is made here, in copies
  // that are moved in at the end.
  std::vector<std::string> proportional = definitions.proportional;
  if (register_font(definitions, files, "segoeui.ttf", 0.0f)) {
    proportional.insert(proportional.begin(), "segoeui.ttf");
  }
  // Starting from the proportional list gives emphasis a fallback: with both files there it is
  // seguisb.ttf, segoeui.ttf, then the built-in font, and without seguisb.ttf it equals the text
  // family.
  std::vector<std::string> semibold = proportional;
  if (register_font(definitions, files, "seguisb.ttf", 0.0f)) {
    semibold.insert(semibold.begin(), "seguisb.ttf");
  }
  // The UI language goes first, so its font comes earlier in the fallback order. With Ja and then
  // ZhHans, and all files there, YuGothM.ttc precedes msyh.ttc.
  for (const Language language : {ui_language, detected_language}) {
    for (const FontCandidate& candidate : east_asian_candidates(language)) {
      if (!register_font(definitions, files, candidate.file_name, candidate.offset_factor)) {
        continue;
      }
      const std::string name(candidate.file_name);
      if (!holds(proportional, name)) proportional.push_back(name);
      if (!holds(semibold, name)) semibold.push_back(name);
      definitions.monospace.push_back(name);
      // One font per language is enough; later candidates are tried only when earlier ones cannot
      // be had.
      break;
    }
  }
  definitions.proportional = std::move(proportional);
  definitions.semibold = std::move(semibold);
  return definitions;
}

FontSwitch switch_fonts(const FontDefinitions& held, Language ui_language,
                        Language detected_language) {
  FontSwitch result;
  result.definitions = font_definitions(
      ui_language, detected_language,
      [&](std::string_view name) -> std::shared_ptr<const std::string> {
        if (const RegisteredFont* font = held.find(name); font != nullptr && font->bytes) {
          return font->bytes;
        }
        // Both languages may ask for the same file, which is listed once. Returning nothing makes
        // the trial go on, so with only meiryo.ttc held, Japanese draws with it while YuGothM.ttc
        // is listed as unread.
        if (!holds(result.unread, name)) result.unread.emplace_back(name);
        return nullptr;
      });
  // With nothing left to read the definitions are final, and held fonts no longer wanted drop out.
  if (result.unread.empty()) return result;
  FontDefinitions& d = result.definitions;
  for (const RegisteredFont& font : held.fonts) {
    // Skips the built-in font, which has no bytes, and fonts the new definitions already
    // registered.
    if (!font.bytes || d.find(font.name) != nullptr) continue;
    d.fonts.push_back(font);
    d.proportional.push_back(font.name);
    d.semibold.push_back(font.name);
    d.monospace.push_back(font.name);
  }
  return result;
}

ReadFonts read_unheld_fonts(const FontDefinitions& held, Language ui_language,
                            Language detected_language) {
  const FontFiles folder = folder_files(fonts_folder());
  ReadFonts read;
  // The definitions returned are discarded; the call is made for the order in which it asks for
  // files.
  font_definitions(ui_language, detected_language,
                   [&](std::string_view name) -> std::shared_ptr<const std::string> {
                     // Held fonts end a language's trial as they would in the final definitions,
                     // but are not added to the result.
                     if (const RegisteredFont* font = held.find(name); font != nullptr && font->bytes) {
                       return font->bytes;
                     }
                     std::shared_ptr<const std::string> bytes = folder(name);
                     const bool usable = bytes && is_usable_font(*bytes);
                     // Failed reads are recorded too, with null bytes, so that finish_switch can
                     // tell them from files never asked for.
                     read.push_back({std::string(name), bytes, usable});
                     return bytes;
                   });
  return read;
}

FontDefinitions finish_switch(const FontDefinitions& held, const ReadFonts& read,
                              Language ui_language, Language detected_language) {
  return font_definitions(
      ui_language, detected_language,
      [&](std::string_view name) -> std::shared_ptr<const std::string> {
        for (const ReadFont& file : read) {
          // A recorded file decides even when its bytes are null: the candidate then fails again
          // and the next one is tried, repeating the choices made while reading.
          if (file.name == name) return file.bytes;
        }
        const RegisteredFont* font = held.find(name);
        // A name neither read nor held gives nothing and is passed over, without touching the
        // disk.
        return font != nullptr ? font->bytes : nullptr;
      });
}

}  // namespace quorrel
