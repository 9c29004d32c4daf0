#pragma once
// The fonts the main window draws with, assembled from the Windows fonts folder: Segoe UI for
// text, Segoe UI Semibold for emphasis, and a font for each East Asian language in play. Each
// family lists font names in fallback order; the window turns them into its toolkit's fonts.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/language.h"

namespace quorrel {

struct RegisteredFont {
  std::string name;  // the file name, such as "segoeui.ttf"
  // The whole file; nothing for the toolkit's built-in font. Fonts of a collection use face 0.
  std::shared_ptr<const std::string> bytes;
  // Glyphs are shifted down by this fraction of the font size.
  float offset_factor = 0.0f;

  friend bool operator==(const RegisteredFont& a, const RegisteredFont& b);
};

struct FontDefinitions {
  std::vector<RegisteredFont> fonts;
  std::vector<std::string> proportional;
  std::vector<std::string> monospace;
  std::vector<std::string> semibold;

  const RegisteredFont* find(std::string_view name) const;

  friend bool operator==(const FontDefinitions&, const FontDefinitions&) = default;
};

// The toolkit's own font, which needs no file.
inline constexpr std::string_view kBuiltInFont = "ProggyClean.ttf";

// The toolkit's defaults: its built-in font in the proportional and monospace families.
FontDefinitions default_font_definitions();

// "Fonts" inside WINDIR, or inside C:\Windows when WINDIR is unset or not valid Unicode.
std::string fonts_folder();

// A font file by name: its bytes, or nothing when it cannot be had.
using FontFiles = std::function<std::shared_ptr<const std::string>(std::string_view file_name)>;

// The files of a folder, each read when asked for.
FontFiles folder_files(const std::string& folder);

// Registers the file under its name unless a font of that name is already there; false when
// the file cannot be had.
bool register_font(FontDefinitions& definitions, const FontFiles& files,
                   std::string_view file_name, float offset_factor);
bool register_font(FontDefinitions& definitions, const std::string& folder,
                   std::string_view file_name, float offset_factor);

struct FontCandidate {
  std::string_view file_name;
  float offset_factor;
};

// The East Asian fonts to try for a language, in order; none for the other languages.
std::vector<FontCandidate> east_asian_candidates(Language language);

// Whether the file is one of the East Asian candidates.
bool is_east_asian_font(std::string_view file_name);

// The definitions for the UI language and the language of the locale, from the fonts folder
// or from the files given.
FontDefinitions font_definitions(Language ui_language, Language detected_language);
FontDefinitions font_definitions(Language ui_language, Language detected_language,
                                 const FontFiles& files);

// A change of languages made at once from the font files already held, so that no text waits
// for a file that is there: the definitions those files give, and the files that are not held
// but come before them in the order of trial, to be read off the UI thread. Until they are, the
// held fonts that the new languages no longer want stay at the ends of the families: they may
// well draw some of the new languages' characters in the meantime.
struct FontSwitch {
  FontDefinitions definitions;
  std::vector<std::string> unread;
};
FontSwitch switch_fonts(const FontDefinitions& held, Language ui_language,
                        Language detected_language);

// A font file read off the UI thread, with the check of its structure made there too: the
// check walks the whole character map, which takes milliseconds for an East Asian font.
struct ReadFont {
  std::string name;
  std::shared_ptr<const std::string> bytes;  // nothing when the file could not be read
  bool usable = false;                       // whether is_usable_font takes it
};
using ReadFonts = std::vector<ReadFont>;

// Off the UI thread, after a switch: the files it left unread, read from the fonts folder in
// the order of trial, so that each language stops at its first font that reads.
ReadFonts read_unheld_fonts(const FontDefinitions& held, Language ui_language,
                            Language detected_language);

// The definitions once the files a switch left unread are read.
FontDefinitions finish_switch(const FontDefinitions& held, const ReadFonts& read,
                              Language ui_language, Language detected_language);

}  // namespace quorrel
