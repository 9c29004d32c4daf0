/*
 * Keeps two sentences per language about the last seven days of battery levels, one with the
 * lowest and highest level and one for a week without any, and returns the pair by the language's
 * index. The entries are filled by position, range first and none second, so swapping them would
 * compile and show the wrong sentence.
 */
#include "core/text/level_history_messages.h"

namespace quorrel {

// In the order of Language; each language writes "%" as its other texts do.
const std::array<LevelHistoryMessages, kAllLanguages.size()> kLevelHistoryMessages = {{
    {"Last 7 days: lowest {lowest}%, highest {highest}%",
     "No battery levels recorded in the last 7 days"},
    {"Letzte 7 Tage: niedrigster Stand {lowest} %, höchster {highest} %",
     "In den letzten 7 Tagen wurde kein Akkustand erfasst"},
    {"7 derniers jours : niveau le plus bas {lowest} %, le plus haut {highest} %",
     "Aucun niveau de batterie relevé ces 7 derniers jours"},
    {"Últimos 7 días: mínimo {lowest} %, máximo {highest} %",
     "No se ha registrado ningún nivel de batería en los últimos 7 días"},
    {"Ultimi 7 giorni: minimo {lowest}%, massimo {highest}%",
     "Nessun livello di batteria registrato negli ultimi 7 giorni"},
    {"Últimos 7 dias: mínimo {lowest}%, máximo {highest}%",
     "Nenhum nível de bateria registado nos últimos 7 dias"},
    {"Afgelopen 7 dagen: laagste {lowest}%, hoogste {highest}%",
     "Geen batterijniveaus vastgelegd in de afgelopen 7 dagen"},
    {"Ostatnie 7 dni: najniżej {lowest}%, najwyżej {highest}%",
     "W ciągu ostatnich 7 dni nie zapisano poziomu baterii"},
    {"Son 7 gün: en düşük %{lowest}, en yüksek %{highest}",
     "Son 7 günde kaydedilmiş pil düzeyi yok"},
    {"За 7 дней: минимум {lowest} %, максимум {highest} %",
     "За последние 7 дней уровень заряда не записывался"},
    {"過去 7 日間: 最低 {lowest}%、最高 {highest}%",
     "過去 7 日間に記録された残量はありません"},
    {"최근 7일: 최저 {lowest}%, 최고 {highest}%",
     "최근 7일 동안 기록된 배터리 잔량이 없습니다"},
    {"过去 7 天：最低 {lowest}%，最高 {highest}%",
     "过去 7 天内没有电量记录"},
    {"過去 7 天：最低 {lowest}%，最高 {highest}%",
     "過去 7 天內沒有電量記錄"},
}};

// The reference points into the constant array and stays valid for the whole run. Its placeholders
// are still unfilled: with 20 and 95 the English range becomes "Last 7 days: lowest 20%, highest
// 95%".
const LevelHistoryMessages& level_history_messages_for(Language language) {
  return kLevelHistoryMessages[static_cast<std::size_t>(language)];
}

}  // namespace quorrel
