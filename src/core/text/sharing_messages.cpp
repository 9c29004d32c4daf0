/*
 * Supplies the translated texts for sharing battery levels and exporting the history. Each record
 * is filled by position, so its seven texts follow the field order of SharingMessages, and
 * swapping two of them would compile without complaint. sharing_messages_for finds a language's
 * position in kAllLanguages and takes the record at the same position here, while all_texts lays
 * one record out as an array. The table is constant and its views point at string literals, so
 * nothing handed out from it needs to be freed or copied to stay valid.
 */
#include "core/text/sharing_messages.h"

#include <cstddef>

namespace quorrel {

// In the order of kAllLanguages.
const std::array<SharingMessages, kAllLanguages.size()> kSharingMessageTables = {{
    {"Share battery levels with other programs",
     "Keeps the levels in status.json in %LOCALAPPDATA%\\Quorrel for widgets and scripts, "
     "rewritten when they change. Turning this off deletes the file.",
     "Export history…", "CSV files",
     "Quorrel is not running and does not know any devices yet.",
     "Quorrel could not write {path}.",
     "Name the file to write: quorrel --export-history FILE"},
    {"Akkustände mit anderen Programmen teilen",
     "Legt die Akkustände für Widgets und Skripte in status.json unter %LOCALAPPDATA%\\Quorrel "
     "ab und schreibt die Datei bei jeder Änderung neu. Beim Ausschalten wird sie gelöscht.",
     "Verlauf exportieren…", "CSV-Dateien",
     "Quorrel läuft nicht und kennt noch keine Geräte.",
     "Quorrel konnte {path} nicht schreiben.",
     "Geben Sie die Zieldatei an: quorrel --export-history DATEI"},
    {"Partager les niveaux de batterie avec d’autres programmes",
     "Enregistre les niveaux dans status.json, dans %LOCALAPPDATA%\\Quorrel, pour les widgets "
     "et les scripts, et le réécrit à chaque changement. Désactiver l’option supprime le fichier.",
     "Exporter l’historique…", "Fichiers CSV",
     "Quorrel n’est pas lancé et ne connaît encore aucun appareil.",
     "Quorrel n’a pas pu écrire {path}.",
     "Indiquez le fichier à écrire : quorrel --export-history FICHIER"},
    {"Compartir los niveles de batería con otros programas",
     "Guarda los niveles en status.json, en %LOCALAPPDATA%\\Quorrel, para widgets y scripts, y "
     "lo reescribe cuando cambian. Al desactivarlo se borra el archivo.",
     "Exportar historial…", "Archivos CSV",
     "Quorrel no se está ejecutando y todavía no conoce ningún dispositivo.",
     "Quorrel no pudo escribir {path}.",
     "Indique el archivo que se va a escribir: quorrel --export-history ARCHIVO"},
    {"Condividi i livelli della batteria con altri programmi",
     "Salva i livelli in status.json, in %LOCALAPPDATA%\\Quorrel, per widget e script, e lo "
     "riscrive quando cambiano. Disattivando l’opzione il file viene eliminato.",
     "Esporta cronologia…", "File CSV",
     "Quorrel non è in esecuzione e non conosce ancora alcun dispositivo.",
     "Quorrel non è riuscito a scrivere {path}.",
     "Indica il file da scrivere: quorrel --export-history FILE"},
    {"Compartilhar os níveis de bateria com outros programas",
     "Grava os níveis em status.json, em %LOCALAPPDATA%\\Quorrel, para widgets e scripts, e o "
     "reescreve quando eles mudam. Desativar a opção apaga o arquivo.",
     "Exportar histórico…", "Arquivos CSV",
     "O Quorrel não está em execução e ainda não conhece nenhum dispositivo.",
     "O Quorrel não conseguiu gravar {path}.",
     "Informe o arquivo a gravar: quorrel --export-history ARQUIVO"},
    {"Batterijniveaus delen met andere programma’s",
     "Zet de niveaus voor widgets en scripts in status.json in %LOCALAPPDATA%\\Quorrel en "
     "schrijft het bestand opnieuw bij elke wijziging. Uitzetten verwijdert het bestand.",
     "Geschiedenis exporteren…", "CSV-bestanden",
     "Quorrel draait niet en kent nog geen apparaten.",
     "Quorrel kon {path} niet schrijven.",
     "Geef het bestand op dat geschreven moet worden: quorrel --export-history BESTAND"},
    {"Udostępniaj poziomy baterii innym programom",
     "Zapisuje poziomy w pliku status.json w %LOCALAPPDATA%\\Quorrel dla widżetów i skryptów i "
     "nadpisuje go przy każdej zmianie. Wyłączenie opcji usuwa plik.",
     "Eksportuj historię…", "Pliki CSV",
     "Quorrel nie działa i nie zna jeszcze żadnych urządzeń.",
     "Quorrel nie mógł zapisać pliku {path}.",
     "Podaj plik do zapisania: quorrel --export-history PLIK"},
    {"Pil düzeylerini diğer programlarla paylaş",
     "Düzeyleri araçlar ve betikler için %LOCALAPPDATA%\\Quorrel içindeki status.json dosyasına "
     "yazar ve her değişiklikte yeniler. Kapatıldığında dosya silinir.",
     "Geçmişi dışa aktar…", "CSV dosyaları",
     "Quorrel çalışmıyor ve henüz hiçbir cihazı tanımıyor.",
     "Quorrel {path} dosyasını yazamadı.",
     "Yazılacak dosyayı belirtin: quorrel --export-history DOSYA"},
    {"Передавать уровни заряда другим программам",
     "Сохраняет уровни заряда в status.json в папке %LOCALAPPDATA%\\Quorrel для виджетов и "
     "скриптов и перезаписывает файл при каждом изменении. При отключении файл удаляется.",
     "Экспортировать историю…", "Файлы CSV",
     "Quorrel не запущен и пока не знает ни одного устройства.",
     "Quorrel не удалось записать {path}.",
     "Укажите файл для записи: quorrel --export-history ФАЙЛ"},
    {"バッテリー残量をほかのプログラムと共有する",
     "ウィジェットやスクリプトのために、残量を %LOCALAPPDATA%\\Quorrel の status.json "
     "に保存し、変わるたびに書き直します。オフにするとファイルは削除されます。",
     "履歴をエクスポート…", "CSV ファイル",
     "Quorrel は実行されておらず、まだデバイスを認識していません。",
     "Quorrel は {path} に書き込めませんでした。",
     "書き込むファイルを指定してください: quorrel --export-history ファイル"},
    {"다른 프로그램과 배터리 잔량 공유",
     "위젯과 스크립트를 위해 잔량을 %LOCALAPPDATA%\\Quorrel의 status.json에 저장하고 "
     "바뀔 때마다 다시 씁니다. 끄면 파일이 삭제됩니다.",
     "기록 내보내기…", "CSV 파일",
     "Quorrel이 실행 중이 아니며 아직 아는 장치가 없습니다.",
     "Quorrel이 {path}에 쓰지 못했습니다.",
     "쓸 파일을 지정하세요: quorrel --export-history 파일"},
    {"与其他程序共享电池电量",
     "为小组件和脚本将电量保存到 %LOCALAPPDATA%\\Quorrel 中的 status.json，"
     "每次变化时重写。关闭此选项会删除该文件。",
     "导出历史记录…", "CSV 文件",
     "Quorrel 未在运行，也还不知道任何设备。",
     "Quorrel 无法写入 {path}。",
     "请指定要写入的文件：quorrel --export-history 文件"},
    {"與其他程式共用電池電量",
     "為小工具和指令碼將電量儲存到 %LOCALAPPDATA%\\Quorrel 中的 status.json，"
     "每次變動時重新寫入。關閉此選項會刪除該檔案。",
     "匯出歷程記錄…", "CSV 檔案",
     "Quorrel 未在執行，也還不知道任何裝置。",
     "Quorrel 無法寫入 {path}。",
     "請指定要寫入的檔案：quorrel --export-history 檔案"},
}};

// Looks the language up by its position in kAllLanguages instead of casting the enumerator to an
// index, so the numeric values of Language need not match the order of the records. The reference
// points into the constant table and can be kept for as long as the program runs.
const SharingMessages& sharing_messages_for(Language language) {
  // Both arrays have kAllLanguages.size() elements, so each i is valid in both. That size does not
  // prove the table complete: a surplus record fails to compile, but a missing one leaves a last
  // record of empty views, and one missing from the middle also moves the later languages onto
  // their neighbour's texts.
  for (std::size_t i = 0; i < kAllLanguages.size(); ++i) {
    // For example, a language found at index 1 of kAllLanguages gets the second record, the German
    // one. Reordering either array without the other would show texts in the wrong language.
    if (kAllLanguages[i] == language) return kSharingMessageTables[i];
  }
  // Reached only when the value is not listed in kAllLanguages. The first record, in English, then
  // serves as the fallback, so callers get a usable record for any value.
  return kSharingMessageTables[0];
}

// The length 7 is the number of fields in SharingMessages and has to grow with it. A new field
// left out here still compiles and is simply absent from the result, while raising the number
// without adding the field yields an empty last view.
std::array<std::string_view, 7> all_texts(const SharingMessages& messages) {
  // Only the views are copied, so the result refers to the same characters as the record.
  // Placeholders come out unfilled: export_failed still contains its literal "{path}".
  return {messages.share_levels_label, messages.share_levels_hint, messages.export_history,
          messages.csv_files,          messages.status_unknown,   messages.export_failed,
          messages.export_needs_file};
}

}  // namespace quorrel
