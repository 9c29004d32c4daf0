/*
 * Holds the battery texts of fourteen languages as compile-time constants and finds the record for
 * a language. A caller with a Language gets its record by index. One that holds a main Messages
 * record is led back to its Language by comparing addresses and then takes the same indexed path.
 * The result refers to constant data that lives as long as the program, so no caller owns or frees
 * it. Placeholders such as {level} stay in the texts for the caller to fill.
 */
#include "core/text/battery_messages.h"

namespace quorrel {
namespace {

// Designated initializers must keep the declaration order of BatteryMessages, and a field left out
// compiles as an empty text. The plural hours_to_full is given just its other form, which
// fill_plural takes when the form it chose is empty: for n = 1 it picks one, finds nothing there
// and writes "about 1 h to full".
constexpr BatteryMessages kEnglish = {
    .role_main = "Main",
    .role_left = "Left",
    .role_right = "Right",
    .role_front = "Front",
    .role_back = "Back",
    .role_internal = "Internal",
    .role_external = "External",
    .role_case = "Case",
    .role_numbered = "Battery {n}",
    .short_left = "L",
    .short_right = "R",
    .fully_charged = "Fully charged",
    .plugged_in = "Plugged in",
    .charging = "Charging",
    .tray_charging = "charging",
    .tray_full = "fully charged",
    .low_battery_named = "{name} ({battery}) is at {level}%",
    .by_device = "estimated by the device",
    .hours_to_full = {.other = "about {n} h to full"},
};

// The tray texts repeat the status texts in lower case, "lädt" beside "Lädt", because they follow
// other words on their line. German puts a space before the percent sign: Buds, Links and 15 give
// "Buds (Links) ist bei 15 %".
constexpr BatteryMessages kGerman = {
    .role_main = "Haupt",
    .role_left = "Links",
    .role_right = "Rechts",
    .role_front = "Vorne",
    .role_back = "Hinten",
    .role_internal = "Intern",
    .role_external = "Extern",
    .role_case = "Etui",
    .role_numbered = "Akku {n}",
    .short_left = "L",
    .short_right = "R",
    .fully_charged = "Voll geladen",
    .plugged_in = "Angeschlossen",
    .charging = "Lädt",
    .tray_charging = "lädt",
    .tray_full = "voll geladen",
    .low_battery_named = "{name} ({battery}) ist bei {level} %",
    .by_device = "Schätzung des Geräts",
    .hours_to_full = {.other = "in etwa {n} Std. voll"},
};

// The short forms are the initials of gauche and droite. D means right here and in Spanish,
// Italian and Portuguese, so a side must come from the battery's data and not from the letter
// shown.
constexpr BatteryMessages kFrench = {
    .role_main = "Principale",
    .role_left = "Gauche",
    .role_right = "Droite",
    .role_front = "Avant",
    .role_back = "Arrière",
    .role_internal = "Interne",
    .role_external = "Externe",
    .role_case = "Boîtier",
    .role_numbered = "Batterie {n}",
    .short_left = "G",
    .short_right = "D",
    .fully_charged = "Chargée",
    .plugged_in = "Branché",
    .charging = "En charge",
    .tray_charging = "en charge",
    .tray_full = "chargée",
    .low_battery_named = "{name} ({battery}) est à {level} %",
    .by_device = "selon l’appareil",
    .hours_to_full = {.other = "pleine dans environ {n} h"},
};

// The role words differ in gender, Izquierdo being masculine and Trasera feminine.
// low_battery_named keeps the role in brackets, where it needs no agreement with the words around
// it.
constexpr BatteryMessages kSpanish = {
    .role_main = "Principal",
    .role_left = "Izquierdo",
    .role_right = "Derecho",
    .role_front = "Delantera",
    .role_back = "Trasera",
    .role_internal = "Interna",
    .role_external = "Externa",
    .role_case = "Estuche",
    .role_numbered = "Batería {n}",
    .short_left = "I",
    .short_right = "D",
    .fully_charged = "Carga completa",
    .plugged_in = "Enchufado",
    .charging = "Cargando",
    .tray_charging = "cargando",
    .tray_full = "carga completa",
    .low_battery_named = "{name} ({battery}) está al {level} %",
    .by_device = "según el dispositivo",
    .hours_to_full = {.other = "carga completa en unas {n} h"},
};

// The abbreviation h is the same for one hour and for several, "tra circa 1 h" and "tra circa 5
// h", so a single plural form is enough.
constexpr BatteryMessages kItalian = {
    .role_main = "Principale",
    .role_left = "Sinistro",
    .role_right = "Destro",
    .role_front = "Anteriore",
    .role_back = "Posteriore",
    .role_internal = "Interna",
    .role_external = "Esterna",
    .role_case = "Custodia",
    .role_numbered = "Batteria {n}",
    .short_left = "S",
    .short_right = "D",
    .fully_charged = "Carica completa",
    .plugged_in = "Collegato",
    .charging = "In carica",
    .tray_charging = "in carica",
    .tray_full = "carica completa",
    .low_battery_named = "{name} ({battery}) è al {level}%",
    .by_device = "stima del dispositivo",
    .hours_to_full = {.other = "carica completa tra circa {n} h"},
};

// One record serves all Portuguese readers: language_for_locale looks at the first subtag, so
// pt-BR and pt-PT both end up here.
constexpr BatteryMessages kPortuguese = {
    .role_main = "Principal",
    .role_left = "Esquerdo",
    .role_right = "Direito",
    .role_front = "Frontal",
    .role_back = "Traseira",
    .role_internal = "Interna",
    .role_external = "Externa",
    .role_case = "Estojo",
    .role_numbered = "Bateria {n}",
    .short_left = "E",
    .short_right = "D",
    .fully_charged = "Carga completa",
    .plugged_in = "Na tomada",
    .charging = "Carregando",
    .tray_charging = "carregando",
    .tray_full = "carga completa",
    .low_battery_named = "{name} ({battery}) está em {level}%",
    .by_device = "estimativa do dispositivo",
    .hours_to_full = {.other = "carga completa em cerca de {n} h"},
};

// The number stands inside the sentence: n = 3 gives "over ongeveer 3 u vol". A time text
// therefore has to be filled as a whole and can't be made by adding a number at its end.
constexpr BatteryMessages kDutch = {
    .role_main = "Hoofd",
    .role_left = "Links",
    .role_right = "Rechts",
    .role_front = "Voor",
    .role_back = "Achter",
    .role_internal = "Intern",
    .role_external = "Extern",
    .role_case = "Oplaadcase",
    .role_numbered = "Batterij {n}",
    .short_left = "L",
    .short_right = "R",
    .fully_charged = "Volledig opgeladen",
    .plugged_in = "Aangesloten",
    .charging = "Wordt opgeladen",
    .tray_charging = "wordt opgeladen",
    .tray_full = "volledig opgeladen",
    .low_battery_named = "{name} ({battery}) staat op {level}%",
    .by_device = "schatting van het apparaat",
    .hours_to_full = {.other = "over ongeveer {n} u vol"},
};

// Polish has separate forms for few and many, but the abbreviation "godz." doesn't inflect. For n
// = 3 the category is few, that form is empty, and the other form gives "pełna za około 3 godz.".
constexpr BatteryMessages kPolish = {
    .role_main = "Główna",
    .role_left = "Lewa",
    .role_right = "Prawa",
    .role_front = "Przednia",
    .role_back = "Tylna",
    .role_internal = "Wewnętrzna",
    .role_external = "Zewnętrzna",
    .role_case = "Etui",
    .role_numbered = "Bateria {n}",
    .short_left = "L",
    .short_right = "P",
    .fully_charged = "Naładowana",
    .plugged_in = "Podłączona do zasilania",
    .charging = "Ładowanie",
    .tray_charging = "ładowanie",
    .tray_full = "naładowana",
    .low_battery_named = "{name} ({battery}): {level}% baterii",
    .by_device = "według urządzenia",
    .hours_to_full = {.other = "pełna za około {n} godz."},
};

// Turkish writes the percent sign before the number, so it belongs to the text and not to the
// value: level 15 turns "%{level}" into "%15". The short forms are the whole words Sol and Sağ, so
// a layout can't count on one letter.
constexpr BatteryMessages kTurkish = {
    .role_main = "Ana",
    .role_left = "Sol",
    .role_right = "Sağ",
    .role_front = "Ön",
    .role_back = "Arka",
    .role_internal = "Dahili",
    .role_external = "Harici",
    .role_case = "Kutu",
    .role_numbered = "Pil {n}",
    .short_left = "Sol",
    .short_right = "Sağ",
    .fully_charged = "Tamamen dolu",
    .plugged_in = "Prize takılı",
    .charging = "Şarj oluyor",
    .tray_charging = "şarj oluyor",
    .tray_full = "tamamen dolu",
    .low_battery_named = "{name} ({battery}) pili %{level}",
    .by_device = "cihazın tahmini",
    .hours_to_full = {.other = "yaklaşık {n} sa içinde dolacak"},
};

// The short forms are Cyrillic letters, which take two bytes each in UTF-8, so size() gives 2 for
// a single character. Measure them as text, not in bytes.
constexpr BatteryMessages kRussian = {
    .role_main = "Основной",
    .role_left = "Левый",
    .role_right = "Правый",
    .role_front = "Передний",
    .role_back = "Задний",
    .role_internal = "Внутренний",
    .role_external = "Внешний",
    .role_case = "Кейс",
    .role_numbered = "Батарея {n}",
    .short_left = "Л",
    .short_right = "П",
    .fully_charged = "Полностью заряжен",
    .plugged_in = "Подключено к питанию",
    .charging = "Заряжается",
    .tray_charging = "заряжается",
    .tray_full = "полностью заряжен",
    .low_battery_named = "{name} ({battery}): заряд {level} %",
    .by_device = "по оценке устройства",
    .hours_to_full = {.other = "до полной зарядки примерно {n} ч"},
};

// The script has no upper and lower case, so each tray text equals its status text, and the short
// sides equal the full ones.
constexpr BatteryMessages kJapanese = {
    .role_main = "メイン",
    .role_left = "左",
    .role_right = "右",
    .role_front = "前",
    .role_back = "後",
    .role_internal = "内蔵",
    .role_external = "外部",
    .role_case = "ケース",
    .role_numbered = "バッテリー {n}",
    .short_left = "左",
    .short_right = "右",
    .fully_charged = "充電完了",
    .plugged_in = "電源接続中",
    .charging = "充電中",
    .tray_charging = "充電中",
    .tray_full = "充電完了",
    .low_battery_named = "{name} ({battery}) の残量は {level}% です",
    .by_device = "デバイスの推定",
    .hours_to_full = {.other = "満充電まで約{n}時間"},
};

// The short forms are the first syllables of the words for left and right. The number joins its
// unit without a space, "3시간".
constexpr BatteryMessages kKorean = {
    .role_main = "메인",
    .role_left = "왼쪽",
    .role_right = "오른쪽",
    .role_front = "앞",
    .role_back = "뒤",
    .role_internal = "내장",
    .role_external = "외장",
    .role_case = "케이스",
    .role_numbered = "배터리 {n}",
    .short_left = "왼",
    .short_right = "오",
    .fully_charged = "충전 완료",
    .plugged_in = "전원 연결됨",
    .charging = "충전 중",
    .tray_charging = "충전 중",
    .tray_full = "충전 완료",
    .low_battery_named = "{name} ({battery}) 배터리 {level}%",
    .by_device = "기기 추정치",
    .hours_to_full = {.other = "완충까지 약 {n}시간"},
};

// The brackets are full-width and carry their own spacing, so no space stands before them as in
// the other scripts: Buds, 左 and 15 give "Buds（左）电量为 15%".
constexpr BatteryMessages kSimplifiedChinese = {
    .role_main = "主电池",
    .role_left = "左",
    .role_right = "右",
    .role_front = "前",
    .role_back = "后",
    .role_internal = "内置",
    .role_external = "外置",
    .role_case = "充电盒",
    .role_numbered = "电池 {n}",
    .short_left = "左",
    .short_right = "右",
    .fully_charged = "已充满",
    .plugged_in = "已接通电源",
    .charging = "正在充电",
    .tray_charging = "正在充电",
    .tray_full = "已充满",
    .low_battery_named = "{name}（{battery}）电量为 {level}%",
    .by_device = "设备估计",
    .hours_to_full = {.other = "大约 {n} 小时后充满"},
};

// Not a character-by-character conversion of the Simplified record: built-in is 內建 against 内置, and
// device is 裝置 against 设备. A changed text has to be translated for each of the two.
constexpr BatteryMessages kTraditionalChinese = {
    .role_main = "主電池",
    .role_left = "左",
    .role_right = "右",
    .role_front = "前",
    .role_back = "後",
    .role_internal = "內建",
    .role_external = "外接",
    .role_case = "充電盒",
    .role_numbered = "電池 {n}",
    .short_left = "左",
    .short_right = "右",
    .fully_charged = "已充飽",
    .plugged_in = "已接上電源",
    .charging = "充電中",
    .tray_charging = "充電中",
    .tray_full = "已充飽",
    .low_battery_named = "{name}（{battery}）電量為 {level}%",
    .by_device = "裝置估計",
    .hours_to_full = {.other = "大約 {n} 小時後充飽"},
};

// Indexed by Language, in the order of its values.
constexpr std::array<BatteryMessages, kAllLanguages.size()> kBatteryMessageTables = {
    kEnglish, kGerman, kFrench,  kSpanish,   kItalian, kPortuguese,        kDutch,
    kPolish,  kTurkish, kRussian, kJapanese, kKorean, kSimplifiedChinese, kTraditionalChinese};

}  // namespace

// The enumerators run from En = 0 to ZhHant = 13 and serve directly as the index, so Dutch, 6,
// reads the seventh record. The index isn't range-checked: the value must be one of the fourteen
// languages.
const BatteryMessages& battery_messages_for(Language language) {
  return kBatteryMessageTables[static_cast<std::size_t>(language)];
}

// A Messages record doesn't say which language it is in, so its address has to tell. The argument
// must be the very object messages_for returns; a copy with the same texts matches no language and
// gets English.
const BatteryMessages& battery_messages_for(const Messages& messages) {
  for (const Language language : kAllLanguages) {
    if (&messages_for(language) == &messages) return battery_messages_for(language);
  }
  // This is the named constant and not its copy in the table, so its address differs from that of
  // the record for Language::En, though the texts are the same. Code that compares addresses must
  // not expect a match.
  return kEnglish;
}

// Eighteen plain texts and the four plural forms make 22. An initializer list that is too short
// still compiles and leaves empty views at the end, so a new field needs a place here and a larger
// count in both files. The one, few and many forms are empty in the tables above, so callers must
// accept empty entries.
std::array<std::string_view, 22> all_texts(const BatteryMessages& m) {
  return {m.role_main,          m.role_left,          m.role_right,         m.role_front,
          m.role_back,          m.role_internal,      m.role_external,      m.role_case,
          m.role_numbered,      m.short_left,         m.short_right,        m.fully_charged,
          m.plugged_in,         m.charging,           m.tray_charging,      m.tray_full,
          m.low_battery_named,  m.by_device,          m.hours_to_full.one,  m.hours_to_full.few,
          m.hours_to_full.many, m.hours_to_full.other};
}

}  // namespace quorrel
