; The setup's and the uninstaller's languages: the program's fourteen, chosen from the user's
; Windows UI language as the program chooses its own from the locale. Included by quorrel.nsi
; after its pages.

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "Italian"
; The program's Portuguese is Brazil's.
!insertmacro MUI_LANGUAGE "PortugueseBR"
!insertmacro MUI_LANGUAGE "Dutch"
!insertmacro MUI_LANGUAGE "Polish"
!insertmacro MUI_LANGUAGE "Turkish"
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "Korean"
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "TradChinese"

LangString START_TEXT ${LANG_ENGLISH} "Start Quorrel"
LangString START_TEXT ${LANG_GERMAN} "Quorrel starten"
LangString START_TEXT ${LANG_FRENCH} "Démarrer Quorrel"
LangString START_TEXT ${LANG_SPANISH} "Iniciar Quorrel"
LangString START_TEXT ${LANG_ITALIAN} "Avvia Quorrel"
LangString START_TEXT ${LANG_PORTUGUESEBR} "Iniciar o Quorrel"
LangString START_TEXT ${LANG_DUTCH} "Quorrel starten"
LangString START_TEXT ${LANG_POLISH} "Uruchom Quorrel"
LangString START_TEXT ${LANG_TURKISH} "Quorrel'i başlat"
LangString START_TEXT ${LANG_RUSSIAN} "Запустить Quorrel"
LangString START_TEXT ${LANG_JAPANESE} "Quorrel を起動する"
LangString START_TEXT ${LANG_KOREAN} "Quorrel 실행"
LangString START_TEXT ${LANG_SIMPCHINESE} "启动 Quorrel"
LangString START_TEXT ${LANG_TRADCHINESE} "啟動 Quorrel"

LangString REFUSED_TEXT ${LANG_ENGLISH} "$INSTDIR already holds other files. Choose an empty folder for Quorrel."
LangString REFUSED_TEXT ${LANG_GERMAN} "$INSTDIR enthält bereits andere Dateien. Wählen Sie einen leeren Ordner für Quorrel."
LangString REFUSED_TEXT ${LANG_FRENCH} "$INSTDIR contient déjà d'autres fichiers. Choisissez un dossier vide pour Quorrel."
LangString REFUSED_TEXT ${LANG_SPANISH} "$INSTDIR ya contiene otros archivos. Elige una carpeta vacía para Quorrel."
LangString REFUSED_TEXT ${LANG_ITALIAN} "$INSTDIR contiene già altri file. Scegli una cartella vuota per Quorrel."
LangString REFUSED_TEXT ${LANG_PORTUGUESEBR} "$INSTDIR já contém outros arquivos. Escolha uma pasta vazia para o Quorrel."
LangString REFUSED_TEXT ${LANG_DUTCH} "$INSTDIR bevat al andere bestanden. Kies een lege map voor Quorrel."
LangString REFUSED_TEXT ${LANG_POLISH} "$INSTDIR zawiera już inne pliki. Wybierz pusty folder dla Quorrel."
LangString REFUSED_TEXT ${LANG_TURKISH} "$INSTDIR zaten başka dosyalar içeriyor. Quorrel için boş bir klasör seçin."
LangString REFUSED_TEXT ${LANG_RUSSIAN} "В папке $INSTDIR уже есть другие файлы. Выберите для Quorrel пустую папку."
LangString REFUSED_TEXT ${LANG_JAPANESE} "$INSTDIR には既に他のファイルがあります。Quorrel 用に空のフォルダーを選んでください。"
LangString REFUSED_TEXT ${LANG_KOREAN} "$INSTDIR에 이미 다른 파일이 있습니다. Quorrel용 빈 폴더를 선택하세요."
LangString REFUSED_TEXT ${LANG_SIMPCHINESE} "$INSTDIR 中已有其他文件。请为 Quorrel 选择一个空文件夹。"
LangString REFUSED_TEXT ${LANG_TRADCHINESE} "$INSTDIR 中已有其他檔案。請為 Quorrel 選擇一個空資料夾。"

; Why an install failed, on the progress page.
LangString WRITE_FAILED ${LANG_ENGLISH} "Quorrel could not be written to $INSTDIR."
LangString WRITE_FAILED ${LANG_GERMAN} "Quorrel konnte nicht in $INSTDIR geschrieben werden."
LangString WRITE_FAILED ${LANG_FRENCH} "Impossible d'écrire Quorrel dans $INSTDIR."
LangString WRITE_FAILED ${LANG_SPANISH} "No se pudo escribir Quorrel en $INSTDIR."
LangString WRITE_FAILED ${LANG_ITALIAN} "Impossibile scrivere Quorrel in $INSTDIR."
LangString WRITE_FAILED ${LANG_PORTUGUESEBR} "Não foi possível gravar o Quorrel em $INSTDIR."
LangString WRITE_FAILED ${LANG_DUTCH} "Quorrel kon niet naar $INSTDIR worden geschreven."
LangString WRITE_FAILED ${LANG_POLISH} "Nie można zapisać Quorrel w $INSTDIR."
LangString WRITE_FAILED ${LANG_TURKISH} "Quorrel, $INSTDIR konumuna yazılamadı."
LangString WRITE_FAILED ${LANG_RUSSIAN} "Не удалось записать Quorrel в $INSTDIR."
LangString WRITE_FAILED ${LANG_JAPANESE} "Quorrel を $INSTDIR に書き込めませんでした。"
LangString WRITE_FAILED ${LANG_KOREAN} "$INSTDIR에 Quorrel을 쓸 수 없습니다."
LangString WRITE_FAILED ${LANG_SIMPCHINESE} "无法将 Quorrel 写入 $INSTDIR。"
LangString WRITE_FAILED ${LANG_TRADCHINESE} "無法將 Quorrel 寫入 $INSTDIR。"

LangString REPLACE_FAILED ${LANG_ENGLISH} "Quorrel could not be replaced in $INSTDIR."
LangString REPLACE_FAILED ${LANG_GERMAN} "Quorrel konnte in $INSTDIR nicht ersetzt werden."
LangString REPLACE_FAILED ${LANG_FRENCH} "Impossible de remplacer Quorrel dans $INSTDIR."
LangString REPLACE_FAILED ${LANG_SPANISH} "No se pudo reemplazar Quorrel en $INSTDIR."
LangString REPLACE_FAILED ${LANG_ITALIAN} "Impossibile sostituire Quorrel in $INSTDIR."
LangString REPLACE_FAILED ${LANG_PORTUGUESEBR} "Não foi possível substituir o Quorrel em $INSTDIR."
LangString REPLACE_FAILED ${LANG_DUTCH} "Quorrel kon in $INSTDIR niet worden vervangen."
LangString REPLACE_FAILED ${LANG_POLISH} "Nie można zastąpić Quorrel w $INSTDIR."
LangString REPLACE_FAILED ${LANG_TURKISH} "Quorrel, $INSTDIR konumunda değiştirilemedi."
LangString REPLACE_FAILED ${LANG_RUSSIAN} "Не удалось заменить Quorrel в $INSTDIR."
LangString REPLACE_FAILED ${LANG_JAPANESE} "$INSTDIR の Quorrel を置き換えられませんでした。"
LangString REPLACE_FAILED ${LANG_KOREAN} "$INSTDIR의 Quorrel을 바꿀 수 없습니다."
LangString REPLACE_FAILED ${LANG_SIMPCHINESE} "无法替换 $INSTDIR 中的 Quorrel。"
LangString REPLACE_FAILED ${LANG_TRADCHINESE} "無法取代 $INSTDIR 中的 Quorrel。"

LangString UNINSTALLER_REPLACE_FAILED ${LANG_ENGLISH} "Quorrel's uninstaller could not be replaced in $INSTDIR."
LangString UNINSTALLER_REPLACE_FAILED ${LANG_GERMAN} "Das Deinstallationsprogramm von Quorrel konnte in $INSTDIR nicht ersetzt werden."
LangString UNINSTALLER_REPLACE_FAILED ${LANG_FRENCH} "Impossible de remplacer le programme de désinstallation de Quorrel dans $INSTDIR."
LangString UNINSTALLER_REPLACE_FAILED ${LANG_SPANISH} "No se pudo reemplazar el desinstalador de Quorrel en $INSTDIR."
LangString UNINSTALLER_REPLACE_FAILED ${LANG_ITALIAN} "Impossibile sostituire il programma di disinstallazione di Quorrel in $INSTDIR."
LangString UNINSTALLER_REPLACE_FAILED ${LANG_PORTUGUESEBR} "Não foi possível substituir o desinstalador do Quorrel em $INSTDIR."
LangString UNINSTALLER_REPLACE_FAILED ${LANG_DUTCH} "Het verwijderprogramma van Quorrel kon in $INSTDIR niet worden vervangen."
LangString UNINSTALLER_REPLACE_FAILED ${LANG_POLISH} "Nie można zastąpić deinstalatora Quorrel w $INSTDIR."
LangString UNINSTALLER_REPLACE_FAILED ${LANG_TURKISH} "Quorrel kaldırma programı $INSTDIR konumunda değiştirilemedi."
LangString UNINSTALLER_REPLACE_FAILED ${LANG_RUSSIAN} "Не удалось заменить программу удаления Quorrel в $INSTDIR."
LangString UNINSTALLER_REPLACE_FAILED ${LANG_JAPANESE} "$INSTDIR の Quorrel のアンインストーラーを置き換えられませんでした。"
LangString UNINSTALLER_REPLACE_FAILED ${LANG_KOREAN} "$INSTDIR의 Quorrel 제거 프로그램을 바꿀 수 없습니다."
LangString UNINSTALLER_REPLACE_FAILED ${LANG_SIMPCHINESE} "无法替换 $INSTDIR 中的 Quorrel 卸载程序。"
LangString UNINSTALLER_REPLACE_FAILED ${LANG_TRADCHINESE} "無法取代 $INSTDIR 中的 Quorrel 解除安裝程式。"

LangString RECORD_FAILED ${LANG_ENGLISH} "Quorrel's installation record could not be written."
LangString RECORD_FAILED ${LANG_GERMAN} "Der Installationseintrag von Quorrel konnte nicht geschrieben werden."
LangString RECORD_FAILED ${LANG_FRENCH} "Impossible d'écrire l'enregistrement d'installation de Quorrel."
LangString RECORD_FAILED ${LANG_SPANISH} "No se pudo escribir el registro de instalación de Quorrel."
LangString RECORD_FAILED ${LANG_ITALIAN} "Impossibile scrivere il record di installazione di Quorrel."
LangString RECORD_FAILED ${LANG_PORTUGUESEBR} "Não foi possível gravar o registro de instalação do Quorrel."
LangString RECORD_FAILED ${LANG_DUTCH} "De installatiegegevens van Quorrel konden niet worden geschreven."
LangString RECORD_FAILED ${LANG_POLISH} "Nie można zapisać informacji o instalacji Quorrel."
LangString RECORD_FAILED ${LANG_TURKISH} "Quorrel kurulum kaydı yazılamadı."
LangString RECORD_FAILED ${LANG_RUSSIAN} "Не удалось записать сведения об установке Quorrel."
LangString RECORD_FAILED ${LANG_JAPANESE} "Quorrel のインストール情報を書き込めませんでした。"
LangString RECORD_FAILED ${LANG_KOREAN} "Quorrel 설치 기록을 쓸 수 없습니다."
LangString RECORD_FAILED ${LANG_SIMPCHINESE} "无法写入 Quorrel 的安装记录。"
LangString RECORD_FAILED ${LANG_TRADCHINESE} "無法寫入 Quorrel 的安裝記錄。"

; $LANGUAGE from GetUserDefaultUILanguage. A language ID's primary language is the locale name's
; language subtag, so this is the program's mapping: Chinese is Traditional for Taiwan, Hong
; Kong, Macao and zh-Hant, Simplified otherwise, and English is the rest.
!macro ChooseLanguage un
Function ${un}ChooseLanguage
  System::Call 'kernel32::GetUserDefaultUILanguage() i .r0'
  IntOp $1 $0 & 0x3FF
  IntOp $2 $0 >> 10
  StrCpy $LANGUAGE ${LANG_ENGLISH}
  ${If} $1 = 0x07
    StrCpy $LANGUAGE ${LANG_GERMAN}
  ${ElseIf} $1 = 0x0C
    StrCpy $LANGUAGE ${LANG_FRENCH}
  ${ElseIf} $1 = 0x0A
    StrCpy $LANGUAGE ${LANG_SPANISH}
  ${ElseIf} $1 = 0x10
    StrCpy $LANGUAGE ${LANG_ITALIAN}
  ${ElseIf} $1 = 0x16
    StrCpy $LANGUAGE ${LANG_PORTUGUESEBR}
  ${ElseIf} $1 = 0x13
    StrCpy $LANGUAGE ${LANG_DUTCH}
  ${ElseIf} $1 = 0x15
    StrCpy $LANGUAGE ${LANG_POLISH}
  ${ElseIf} $1 = 0x1F
    StrCpy $LANGUAGE ${LANG_TURKISH}
  ${ElseIf} $1 = 0x19
    StrCpy $LANGUAGE ${LANG_RUSSIAN}
  ${ElseIf} $1 = 0x11
    StrCpy $LANGUAGE ${LANG_JAPANESE}
  ${ElseIf} $1 = 0x12
    StrCpy $LANGUAGE ${LANG_KOREAN}
  ${ElseIf} $1 = 0x04
    ; Sub-languages 1 zh-TW, 3 zh-HK, 5 zh-MO, 0x1F zh-Hant.
    ${If} $2 = 0x01
    ${OrIf} $2 = 0x03
    ${OrIf} $2 = 0x05
    ${OrIf} $2 = 0x1F
      StrCpy $LANGUAGE ${LANG_TRADCHINESE}
    ${Else}
      StrCpy $LANGUAGE ${LANG_SIMPCHINESE}
    ${EndIf}
  ${EndIf}
FunctionEnd
!macroend
!insertmacro ChooseLanguage ""
!insertmacro ChooseLanguage "un."
