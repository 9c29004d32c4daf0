// The alert texts of every language, in the order of Language.
#include "core/text/alert_messages.h"

namespace quorrel {
namespace {

// The words in braces are placeholders for the caller to fill in, so each table must spell {name},
// {level} and {battery} exactly alike, while their place in the sentence is free. Designated
// initializers must follow the order of the fields in AlertMessages. A field left out is no error
// in the language but takes its default, so a new text has to be added to each table by hand.
constexpr AlertMessages kEnglish = {
    .critical_battery = "Critical battery",
    .critical_detail = "{name} is at {level}%. Charge it now.",
    .charged_title = "Fully charged",
    .charged_detail = "{name} is charged to {level}%",
    .critical_label = "Critical at",
    .notify_charged = "Tell me when a device is fully charged",
    .charged_at = "Charged at",
    .charged_full = "Full",
    .menu_own_threshold = "Own warning threshold",
    .menu_own_critical = "Own critical level",
    .menu_dont_warn = "Don't warn about this device",
    .held_banner = "Windows is holding notifications back. Alerts wait in the notification centre.",
    .held_banner_action = "Notification settings",
    .held_tooltip = "Notifications held back",
    .battery_of_device = "{name} ({battery})",
};

// German puts a space between the number and the percent sign: at level 10 a device named Maus
// gives "Maus ist bei 10 %. Jetzt aufladen." The infinitive avoids choosing between formal and
// informal address.
constexpr AlertMessages kGerman = {
    .critical_battery = "Akku kritisch",
    .critical_detail = "{name} ist bei {level} %. Jetzt aufladen.",
    .charged_title = "Vollständig geladen",
    .charged_detail = "{name} ist auf {level} % geladen",
    .critical_label = "Kritisch bei",
    .notify_charged = "Melden, wenn ein Gerät vollständig geladen ist",
    .charged_at = "Geladen bei",
    .charged_full = "Voll",
    .menu_own_threshold = "Eigene Warnschwelle",
    .menu_own_critical = "Eigene kritische Schwelle",
    .menu_dont_warn = "Für dieses Gerät nicht warnen",
    .held_banner = "Windows hält Benachrichtigungen zurück. Warnungen warten im Benachrichtigungscenter.",
    .held_banner_action = "Benachrichtigungseinstellungen",
    .held_tooltip = "Benachrichtigungen zurückgehalten",
    .battery_of_device = "{name} ({battery})",
};

// French also has a space before the percent sign, and addresses the user formally
// ("Rechargez-le"). The banner is two adjacent literals that the language joins into one; the
// space at the end of the first keeps "de" and "notifications" apart.
constexpr AlertMessages kFrench = {
    .critical_battery = "Batterie critique",
    .critical_detail = "{name} est à {level} %. Rechargez-le maintenant.",
    .charged_title = "Charge terminée",
    .charged_detail = "{name} est chargé à {level} %",
    .critical_label = "Critique à",
    .notify_charged = "Me prévenir quand un appareil est complètement chargé",
    .charged_at = "Chargé à",
    .charged_full = "Plein",
    .menu_own_threshold = "Seuil d'alerte propre",
    .menu_own_critical = "Niveau critique propre",
    .menu_dont_warn = "Ne pas alerter pour cet appareil",
    .held_banner = "Windows retient les notifications. Les alertes attendent dans le centre de "
                   "notifications.",
    .held_banner_action = "Paramètres des notifications",
    .held_tooltip = "Notifications retenues",
    .battery_of_device = "{name} ({battery})",
};

// Spanish speaks to the user informally ("Cárgalo"), which a new text should match. The space that
// joins the two halves of the banner stands after "centro", at the end of the first literal.
constexpr AlertMessages kSpanish = {
    .critical_battery = "Batería crítica",
    .critical_detail = "{name} está al {level} %. Cárgalo ahora.",
    .charged_title = "Carga completa",
    .charged_detail = "{name} está cargado al {level} %",
    .critical_label = "Crítico al",
    .notify_charged = "Avisarme cuando un dispositivo esté totalmente cargado",
    .charged_at = "Cargado al",
    .charged_full = "Completo",
    .menu_own_threshold = "Umbral de aviso propio",
    .menu_own_critical = "Nivel crítico propio",
    .menu_dont_warn = "No avisar de este dispositivo",
    .held_banner = "Windows está reteniendo las notificaciones. Los avisos esperan en el centro "
                   "de notificaciones.",
    .held_banner_action = "Configuración de notificaciones",
    .held_tooltip = "Notificaciones retenidas",
    .battery_of_device = "{name} ({battery})",
};

// Italian writes the percent sign right after the number, unlike the French and Spanish tables,
// and uses the informal form ("Ricaricalo", "Avvisami"). Its banner is split in two as well, with
// the joining space after "centro".
constexpr AlertMessages kItalian = {
    .critical_battery = "Batteria critica",
    .critical_detail = "{name} è al {level}%. Ricaricalo ora.",
    .charged_title = "Carica completata",
    .charged_detail = "{name} è carico al {level}%",
    .critical_label = "Critica al",
    .notify_charged = "Avvisami quando un dispositivo è completamente carico",
    .charged_at = "Carico al",
    .charged_full = "Pieno",
    .menu_own_threshold = "Soglia di avviso propria",
    .menu_own_critical = "Livello critico proprio",
    .menu_dont_warn = "Non avvisare per questo dispositivo",
    .held_banner = "Windows sta trattenendo le notifiche. Gli avvisi attendono nel centro "
                   "notifiche.",
    .held_banner_action = "Impostazioni di notifica",
    .held_tooltip = "Notifiche trattenute",
    .battery_of_device = "{name} ({battery})",
};

// The wording is Brazilian Portuguese, as in "está retendo". "Carregue agora" names no object, so
// it needs no pronoun that would have to agree with the device.
constexpr AlertMessages kPortuguese = {
    .critical_battery = "Bateria crítica",
    .critical_detail = "{name} está em {level}%. Carregue agora.",
    .charged_title = "Carga completa",
    .charged_detail = "{name} está carregado em {level}%",
    .critical_label = "Crítico em",
    .notify_charged = "Avisar quando um dispositivo estiver totalmente carregado",
    .charged_at = "Carregado em",
    .charged_full = "Cheio",
    .menu_own_threshold = "Limite de aviso próprio",
    .menu_own_critical = "Nível crítico próprio",
    .menu_dont_warn = "Não avisar sobre este dispositivo",
    .held_banner = "O Windows está retendo as notificações. Os avisos aguardam na central de "
                   "notificações.",
    .held_banner_action = "Configurações de notificação",
    .held_tooltip = "Notificações retidas",
    .battery_of_device = "{name} ({battery})",
};

// The Dutch verb "opladen" splits in a command, so "Laad" and "op" belong together around "het
// nu"; changing one without the other breaks the sentence.
constexpr AlertMessages kDutch = {
    .critical_battery = "Batterij kritiek",
    .critical_detail = "{name} staat op {level}%. Laad het nu op.",
    .charged_title = "Volledig opgeladen",
    .charged_detail = "{name} is opgeladen tot {level}%",
    .critical_label = "Kritiek bij",
    .notify_charged = "Melden als een apparaat volledig is opgeladen",
    .charged_at = "Opgeladen bij",
    .charged_full = "Vol",
    .menu_own_threshold = "Eigen waarschuwingsdrempel",
    .menu_own_critical = "Eigen kritiek niveau",
    .menu_dont_warn = "Niet waarschuwen voor dit apparaat",
    .held_banner = "Windows houdt meldingen tegen. Waarschuwingen wachten in het meldingencentrum.",
    .held_banner_action = "Meldingsinstellingen",
    .held_tooltip = "Meldingen tegengehouden",
    .battery_of_device = "{name} ({battery})",
};

// Polish nouns change their ending with their role in a sentence, which a filled-in name cannot
// do. The name therefore stands alone before a colon, and the impersonal "naładowano" needs no
// agreement with its gender. At level 10 a device named Mysz gives "Mysz: 10% baterii. Naładuj
// teraz."
constexpr AlertMessages kPolish = {
    .critical_battery = "Krytyczny poziom baterii",
    .critical_detail = "{name}: {level}% baterii. Naładuj teraz.",
    .charged_title = "W pełni naładowano",
    .charged_detail = "{name}: naładowano do {level}%",
    .critical_label = "Krytyczny przy",
    .notify_charged = "Powiadamiaj, gdy urządzenie jest w pełni naładowane",
    .charged_at = "Naładowane przy",
    .charged_full = "Pełne",
    .menu_own_threshold = "Własny próg ostrzeżenia",
    .menu_own_critical = "Własny poziom krytyczny",
    .menu_dont_warn = "Nie ostrzegaj o tym urządzeniu",
    .held_banner = "Windows wstrzymuje powiadomienia. Alerty czekają w centrum powiadomień.",
    .held_banner_action = "Ustawienia powiadomień",
    .held_tooltip = "Powiadomienia wstrzymane",
    .battery_of_device = "{name} ({battery})",
};

// Turkish writes the percent sign before the number, so level 15 reads "%15"; the sign is plain
// text and not part of the placeholder. Suffixes depend on the sounds of the word they join, so
// they are put on "pil" (battery) and not on the name, whose ending is not known here. The two
// threshold labels end in a colon where English has "at".
constexpr AlertMessages kTurkish = {
    .critical_battery = "Pil kritik düzeyde",
    .critical_detail = "{name} pili %{level}. Hemen şarj edin.",
    .charged_title = "Tamamen şarj oldu",
    .charged_detail = "{name} %{level} şarj oldu",
    .critical_label = "Kritik düzey:",
    .notify_charged = "Bir cihaz tamamen şarj olduğunda bana bildir",
    .charged_at = "Şarj dolu sayılsın:",
    .charged_full = "Tam",
    .menu_own_threshold = "Kendi uyarı eşiği",
    .menu_own_critical = "Kendi kritik düzeyi",
    .menu_dont_warn = "Bu cihaz için uyarma",
    .held_banner = "Windows bildirimleri bekletiyor. Uyarılar bildirim merkezinde bekliyor.",
    .held_banner_action = "Bildirim ayarları",
    .held_tooltip = "Bildirimler bekletiliyor",
    .battery_of_device = "{name} ({battery})",
};

// As in Polish, the name stands before a colon so that it needs no case ending, and the neuter
// "заряжено" does not depend on the gender of the device's name. A space goes before the percent
// sign.
constexpr AlertMessages kRussian = {
    .critical_battery = "Критический заряд",
    .critical_detail = "{name}: заряд {level} %. Зарядите сейчас.",
    .charged_title = "Полностью заряжено",
    .charged_detail = "{name}: заряжено до {level} %",
    .critical_label = "Критический при",
    .notify_charged = "Сообщать, когда устройство полностью заряжено",
    .charged_at = "Заряжено при",
    .charged_full = "Полный",
    .menu_own_threshold = "Свой порог предупреждения",
    .menu_own_critical = "Свой критический уровень",
    .menu_dont_warn = "Не предупреждать об этом устройстве",
    .held_banner = "Windows придерживает уведомления. Оповещения ждут в центре уведомлений.",
    .held_banner_action = "Параметры уведомлений",
    .held_tooltip = "Уведомления придержаны",
    .battery_of_device = "{name} ({battery})",
};

// Japanese particles follow a name without changing it, so the name can stand inside the sentence,
// set off by a space. The labels are complete nouns, because a preposition like the English "at"
// has no counterpart before the value. Sentences end in the full-width stop, but the percent sign
// and the brackets are the ASCII ones.
constexpr AlertMessages kJapanese = {
    .critical_battery = "バッテリー残量がわずかです",
    .critical_detail = "{name} の残量は {level}% です。今すぐ充電してください。",
    .charged_title = "充電完了",
    .charged_detail = "{name} は {level}% まで充電されました",
    .critical_label = "緊急の警告",
    .notify_charged = "デバイスの充電が完了したら知らせる",
    .charged_at = "充電完了とみなす残量",
    .charged_full = "満充電",
    .menu_own_threshold = "このデバイス独自の警告レベル",
    .menu_own_critical = "このデバイス独自の緊急レベル",
    .menu_dont_warn = "このデバイスについては警告しない",
    .held_banner = "Windows が通知を保留しています。警告は通知センターで待機しています。",
    .held_banner_action = "通知の設定",
    .held_tooltip = "通知を保留中",
    .battery_of_device = "{name} ({battery})",
};

// Some Korean particles take a different form after a vowel than after a consonant, and the end of
// a name is not known here. The word 배터리 (battery) therefore stands between the name and the
// particle 가, which then always fits. The particle 까지 after the percent sign has a single form.
constexpr AlertMessages kKorean = {
    .critical_battery = "배터리 매우 부족",
    .critical_detail = "{name} 배터리 {level}%. 지금 충전하세요.",
    .charged_title = "충전 완료",
    .charged_detail = "{name} 배터리가 {level}%까지 충전됨",
    .critical_label = "위험 경고",
    .notify_charged = "장치가 완전히 충전되면 알림",
    .charged_at = "충전 완료 기준",
    .charged_full = "완충",
    .menu_own_threshold = "이 장치만의 경고 기준",
    .menu_own_critical = "이 장치만의 위험 기준",
    .menu_dont_warn = "이 장치는 경고하지 않음",
    .held_banner = "Windows에서 알림을 보류하고 있습니다. 경고는 알림 센터에서 기다립니다.",
    .held_banner_action = "알림 설정",
    .held_tooltip = "알림 보류 중",
    .battery_of_device = "{name} ({battery})",
};

// Chinese punctuation is full-width here, including the brackets around {battery}. These bring
// their own spacing, so no space goes before them as in the other tables; the percent sign stays
// ASCII.
constexpr AlertMessages kSimplifiedChinese = {
    .critical_battery = "电量严重不足",
    .critical_detail = "{name} 电量为 {level}%，请立即充电。",
    .charged_title = "已充满",
    .charged_detail = "{name} 已充电至 {level}%",
    .critical_label = "严重提醒",
    .notify_charged = "设备充满电时通知我",
    .charged_at = "视为充满",
    .charged_full = "充满",
    .menu_own_threshold = "此设备的提醒电量",
    .menu_own_critical = "此设备的严重提醒电量",
    .menu_dont_warn = "不提醒此设备",
    .held_banner = "Windows 正在暂缓通知。提醒会在通知中心等待。",
    .held_banner_action = "通知设置",
    .held_tooltip = "通知已暂缓",
    .battery_of_device = "{name}（{battery}）",
};

// Not a character-by-character conversion of the simplified table: the vocabulary differs too,
// such as 裝置 for 设备 (device) and 充飽 for 充满 (full). A change to one table has to be worded anew for
// the other.
constexpr AlertMessages kTraditionalChinese = {
    .critical_battery = "電量嚴重不足",
    .critical_detail = "{name} 電量為 {level}%，請立即充電。",
    .charged_title = "已充飽",
    .charged_detail = "{name} 已充電至 {level}%",
    .critical_label = "嚴重提醒",
    .notify_charged = "裝置充飽電時通知我",
    .charged_at = "視為充飽",
    .charged_full = "充飽",
    .menu_own_threshold = "此裝置的提醒電量",
    .menu_own_critical = "此裝置的嚴重提醒電量",
    .menu_dont_warn = "不提醒此裝置",
    .held_banner = "Windows 正在暫緩通知。提醒會在通知中心等候。",
    .held_banner_action = "通知設定",
    .held_tooltip = "通知已暫緩",
    .battery_of_device = "{name}（{battery}）",
};

// The position in this list is the only link between a table and its Language: the value 2 selects
// kFrench. Two entries swapped would still compile and show the wrong language. A table too many
// is a compile error, but one too few leaves default texts at the end, so a new language needs its
// entry here at the matching place.
constexpr std::array<AlertMessages, kAllLanguages.size()> kAlertMessageTables = {
    kEnglish, kGerman, kFrench, kSpanish, kItalian, kPortuguese, kDutch, kPolish, kTurkish,
    kRussian, kJapanese, kKorean, kSimplifiedChinese, kTraditionalChinese,
};

}  // namespace

// Uses the enum value directly as the index, so it must be one of the languages in the table. The
// reference points to a constant with static lifetime and can be kept.
const AlertMessages& alert_messages_for(Language language) {
  return kAlertMessageTables[static_cast<std::size_t>(language)];
}

// Gives the fields as a list so that code can go over them without naming each one, in the same
// order as in the tables above. A new field must be added here by hand and the size raised with
// it: a sixteenth entry without that does not compile, while a size raised alone leaves an empty
// text at the end.
std::array<std::string_view, 15> all_alert_texts(const AlertMessages& m) {
  return {m.critical_battery,   m.critical_detail,   m.charged_title,  m.charged_detail,
          m.critical_label,     m.notify_charged,    m.charged_at,     m.charged_full,
          m.menu_own_threshold, m.menu_own_critical, m.menu_dont_warn,
          m.held_banner,        m.held_banner_action, m.held_tooltip, m.battery_of_device};
}

}  // namespace quorrel
