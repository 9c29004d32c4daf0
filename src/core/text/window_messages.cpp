/*
 * Supplies the translated texts for the Bluetooth settings button and for the reasons a copy
 * cannot update itself. The three texts of a record are matched to the fields of WindowMessages by
 * position, and the record's place in the table stands for its language. window_messages_for
 * performs that lookup and all_texts gives the chosen record as an array. Adding a language means
 * inserting its record at the same position as in kAllLanguages.
 */
#include "core/text/window_messages.h"

#include <cstddef>

namespace quorrel {

// In the order of kAllLanguages.
const std::array<WindowMessages, kAllLanguages.size()> kWindowMessageTables = {{
    {"Open Bluetooth settings", "This build has no release key, so it cannot update itself.",
     "Only a copy installed by the setup can update itself."},
    {"Bluetooth-Einstellungen öffnen",
     "Dieser Build hat keinen Release-Schlüssel und kann sich daher nicht selbst aktualisieren.",
     "Nur eine mit dem Setup installierte Kopie kann sich selbst aktualisieren."},
    {"Ouvrir les paramètres Bluetooth",
     "Cette version n’a pas de clé de publication et ne peut donc pas se mettre à jour seule.",
     "Seule une copie installée par le programme d’installation peut se mettre à jour seule."},
    {"Abrir la configuración de Bluetooth",
     "Esta compilación no tiene clave de publicación, así que no puede actualizarse sola.",
     "Solo una copia instalada con el instalador puede actualizarse sola."},
    {"Apri le impostazioni Bluetooth",
     "Questa build non ha una chiave di rilascio, quindi non può aggiornarsi da sola.",
     "Solo una copia installata con il programma di installazione può aggiornarsi da sola."},
    {"Abrir as configurações de Bluetooth",
     "Esta compilação não tem chave de lançamento, então não pode se atualizar sozinha.",
     "Somente uma cópia instalada pelo instalador pode se atualizar sozinha."},
    {"Bluetooth-instellingen openen",
     "Deze build heeft geen releasesleutel en kan zichzelf dus niet bijwerken.",
     "Alleen een kopie die met het installatieprogramma is geïnstalleerd, kan zichzelf bijwerken."},
    {"Otwórz ustawienia Bluetooth",
     "Ta kompilacja nie ma klucza wydania, więc nie może sama się aktualizować.",
     "Sama aktualizować się może tylko kopia zainstalowana przez instalator."},
    {"Bluetooth ayarlarını aç",
     "Bu derlemenin sürüm anahtarı olmadığından kendini güncelleyemez.",
     "Yalnızca kurulum programıyla yüklenen bir kopya kendini güncelleyebilir."},
    {"Открыть параметры Bluetooth",
     "У этой сборки нет ключа выпуска, поэтому она не может обновляться сама.",
     "Обновляться сама может только копия, установленная программой установки."},
    {"Bluetooth の設定を開く", "このビルドにはリリース キーがないため、自動で更新できません。",
     "自動で更新できるのは、セットアップでインストールしたコピーだけです。"},
    {"Bluetooth 설정 열기", "이 빌드에는 릴리스 키가 없어 스스로 업데이트할 수 없습니다.",
     "설치 프로그램으로 설치한 사본만 스스로 업데이트할 수 있습니다."},
    {"打开蓝牙设置", "此版本没有发布密钥，因此无法自动更新。",
     "只有通过安装程序安装的副本才能自动更新。"},
    {"開啟藍牙設定", "此版本沒有發行金鑰，因此無法自動更新。",
     "只有透過安裝程式安裝的複本才能自動更新。"},
}};

// Searches kAllLanguages for the language and uses the index found there for the table, which has
// the same length. The result is a reference to constant data, so no copy is made and it does not
// expire.
const WindowMessages& window_messages_for(Language language) {
  for (std::size_t i = 0; i < kAllLanguages.size(); ++i) {
    if (kAllLanguages[i] == language) return kWindowMessageTables[i];
  }
  // A value outside kAllLanguages ends up here and gets the English record instead of an index
  // past the table.
  return kWindowMessageTables[0];
}

// The array length has to match the number of fields in WindowMessages; a field added there but
// not here goes unlisted without a compile error.
std::array<std::string_view, 3> all_texts(const WindowMessages& messages) {
  return {messages.open_bluetooth_settings, messages.update_needs_release_key,
          messages.update_needs_setup};
}

}  // namespace quorrel
