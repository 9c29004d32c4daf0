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

; NSIS's Japanese names the uninstaller's button in half-width katakana, squeezed to fit a
; standard button; Windows writes it full width, and the button grows to it (pages.nsh).
LangString ^UninstallBtn ${LANG_JAPANESE} "アンインストール(&U)"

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

; The page that says Quorrel is installed already ($InstalledVersion: the installed version), its
; button, and the uninstaller's choice to remove the program's data too (installer/pages.nsh).
LangString INSTALLED_TITLE ${LANG_ENGLISH} "Quorrel is already installed"
LangString INSTALLED_TITLE ${LANG_GERMAN} "Quorrel ist bereits installiert"
LangString INSTALLED_TITLE ${LANG_FRENCH} "Quorrel est déjà installé"
LangString INSTALLED_TITLE ${LANG_SPANISH} "Quorrel ya está instalado"
LangString INSTALLED_TITLE ${LANG_ITALIAN} "Quorrel è già installato"
LangString INSTALLED_TITLE ${LANG_PORTUGUESEBR} "O Quorrel já está instalado"
LangString INSTALLED_TITLE ${LANG_DUTCH} "Quorrel is al geïnstalleerd"
LangString INSTALLED_TITLE ${LANG_POLISH} "Quorrel jest już zainstalowany"
LangString INSTALLED_TITLE ${LANG_TURKISH} "Quorrel zaten yüklü"
LangString INSTALLED_TITLE ${LANG_RUSSIAN} "Quorrel уже установлен"
LangString INSTALLED_TITLE ${LANG_JAPANESE} "Quorrel は既にインストールされています"
LangString INSTALLED_TITLE ${LANG_KOREAN} "Quorrel이 이미 설치되어 있습니다"
LangString INSTALLED_TITLE ${LANG_SIMPCHINESE} "Quorrel 已安装"
LangString INSTALLED_TITLE ${LANG_TRADCHINESE} "Quorrel 已安裝"

LangString INSTALLED_SUBTITLE ${LANG_ENGLISH} "Choose whether to replace the installed version."
LangString INSTALLED_SUBTITLE ${LANG_GERMAN} "Wählen Sie, ob die installierte Version ersetzt werden soll."
LangString INSTALLED_SUBTITLE ${LANG_FRENCH} "Choisissez si la version installée doit être remplacée."
LangString INSTALLED_SUBTITLE ${LANG_SPANISH} "Elige si quieres sustituir la versión instalada."
LangString INSTALLED_SUBTITLE ${LANG_ITALIAN} "Scegli se sostituire la versione installata."
LangString INSTALLED_SUBTITLE ${LANG_PORTUGUESEBR} "Escolha se deseja substituir a versão instalada."
LangString INSTALLED_SUBTITLE ${LANG_DUTCH} "Kies of de geïnstalleerde versie moet worden vervangen."
LangString INSTALLED_SUBTITLE ${LANG_POLISH} "Wybierz, czy zastąpić zainstalowaną wersję."
LangString INSTALLED_SUBTITLE ${LANG_TURKISH} "Yüklü sürümün değiştirilip değiştirilmeyeceğini seçin."
LangString INSTALLED_SUBTITLE ${LANG_RUSSIAN} "Выберите, заменить ли установленную версию."
LangString INSTALLED_SUBTITLE ${LANG_JAPANESE} "インストール済みのバージョンを置き換えるかどうかを選んでください。"
LangString INSTALLED_SUBTITLE ${LANG_KOREAN} "설치된 버전을 바꿀지 선택하세요."
LangString INSTALLED_SUBTITLE ${LANG_SIMPCHINESE} "请选择是否替换已安装的版本。"
LangString INSTALLED_SUBTITLE ${LANG_TRADCHINESE} "請選擇是否取代已安裝的版本。"

LangString INSTALLED_NEWER ${LANG_ENGLISH} "Quorrel $InstalledVersion is installed in $INSTDIR.$\r$\n$\r$\nThis setup brings version ${QUORREL_VERSION}. Click Update to install it there; your settings and device history are kept."
LangString INSTALLED_NEWER ${LANG_GERMAN} "Quorrel $InstalledVersion ist in $INSTDIR installiert.$\r$\n$\r$\nDieses Setup enthält Version ${QUORREL_VERSION}. Klicken Sie auf „Aktualisieren“, um sie dort zu installieren; Ihre Einstellungen und der Geräteverlauf bleiben erhalten."
LangString INSTALLED_NEWER ${LANG_FRENCH} "Quorrel $InstalledVersion est installé dans $INSTDIR.$\r$\n$\r$\nCe programme d'installation apporte la version ${QUORREL_VERSION}. Cliquez sur Mettre à jour pour l'installer à cet endroit ; vos paramètres et l'historique des appareils sont conservés."
LangString INSTALLED_NEWER ${LANG_SPANISH} "Quorrel $InstalledVersion está instalado en $INSTDIR.$\r$\n$\r$\nEste instalador trae la versión ${QUORREL_VERSION}. Haz clic en Actualizar para instalarla ahí; tu configuración y el historial de dispositivos se conservan."
LangString INSTALLED_NEWER ${LANG_ITALIAN} "Quorrel $InstalledVersion è installato in $INSTDIR.$\r$\n$\r$\nQuesto programma di installazione contiene la versione ${QUORREL_VERSION}. Fai clic su Aggiorna per installarla lì; le impostazioni e la cronologia dei dispositivi vengono mantenute."
LangString INSTALLED_NEWER ${LANG_PORTUGUESEBR} "O Quorrel $InstalledVersion está instalado em $INSTDIR.$\r$\n$\r$\nEste instalador traz a versão ${QUORREL_VERSION}. Clique em Atualizar para instalá-la lá; suas configurações e o histórico de dispositivos são mantidos."
LangString INSTALLED_NEWER ${LANG_DUTCH} "Quorrel $InstalledVersion is geïnstalleerd in $INSTDIR.$\r$\n$\r$\nDit installatieprogramma bevat versie ${QUORREL_VERSION}. Klik op Bijwerken om die daar te installeren; je instellingen en apparaatgeschiedenis blijven bewaard."
LangString INSTALLED_NEWER ${LANG_POLISH} "Quorrel $InstalledVersion jest zainstalowany w $INSTDIR.$\r$\n$\r$\nTen instalator zawiera wersję ${QUORREL_VERSION}. Kliknij Aktualizuj, aby ją tam zainstalować; ustawienia i historia urządzeń zostaną zachowane."
LangString INSTALLED_NEWER ${LANG_TURKISH} "Quorrel $InstalledVersion, $INSTDIR konumunda yüklü.$\r$\n$\r$\nBu kurulum ${QUORREL_VERSION} sürümünü getiriyor. Oraya yüklemek için Güncelle'ye tıklayın; ayarlarınız ve cihaz geçmişiniz korunur."
LangString INSTALLED_NEWER ${LANG_RUSSIAN} "Quorrel $InstalledVersion установлен в $INSTDIR.$\r$\n$\r$\nЭта программа установки содержит версию ${QUORREL_VERSION}. Нажмите «Обновить», чтобы установить её туда; ваши параметры и история устройств сохранятся."
LangString INSTALLED_NEWER ${LANG_JAPANESE} "Quorrel $InstalledVersion が $INSTDIR にインストールされています。$\r$\n$\r$\nこのセットアップにはバージョン ${QUORREL_VERSION} が含まれています。[更新] をクリックすると、同じ場所にインストールします。設定とデバイスの履歴はそのまま残ります。"
LangString INSTALLED_NEWER ${LANG_KOREAN} "Quorrel $InstalledVersion이(가) $INSTDIR에 설치되어 있습니다.$\r$\n$\r$\n이 설치 프로그램에는 버전 ${QUORREL_VERSION}이(가) 들어 있습니다. [업데이트]를 클릭하면 같은 위치에 설치합니다. 설정과 장치 기록은 그대로 유지됩니다."
LangString INSTALLED_NEWER ${LANG_SIMPCHINESE} "Quorrel $InstalledVersion 已安装在 $INSTDIR。$\r$\n$\r$\n此安装程序包含版本 ${QUORREL_VERSION}。单击“更新”将其安装到该位置；你的设置和设备历史记录会保留。"
LangString INSTALLED_NEWER ${LANG_TRADCHINESE} "Quorrel $InstalledVersion 已安裝在 $INSTDIR。$\r$\n$\r$\n此安裝程式包含版本 ${QUORREL_VERSION}。按一下「更新」即可安裝到該位置；您的設定和裝置歷程記錄會保留。"

LangString INSTALLED_SAME ${LANG_ENGLISH} "Quorrel $InstalledVersion is installed in $INSTDIR.$\r$\n$\r$\nThis setup brings the same version. Click Reinstall to install it again; your settings and device history are kept."
LangString INSTALLED_SAME ${LANG_GERMAN} "Quorrel $InstalledVersion ist in $INSTDIR installiert.$\r$\n$\r$\nDieses Setup enthält dieselbe Version. Klicken Sie auf „Neu installieren“, um sie erneut zu installieren; Ihre Einstellungen und der Geräteverlauf bleiben erhalten."
LangString INSTALLED_SAME ${LANG_FRENCH} "Quorrel $InstalledVersion est installé dans $INSTDIR.$\r$\n$\r$\nCe programme d'installation apporte la même version. Cliquez sur Réinstaller pour l'installer de nouveau ; vos paramètres et l'historique des appareils sont conservés."
LangString INSTALLED_SAME ${LANG_SPANISH} "Quorrel $InstalledVersion está instalado en $INSTDIR.$\r$\n$\r$\nEste instalador trae la misma versión. Haz clic en Reinstalar para instalarla de nuevo; tu configuración y el historial de dispositivos se conservan."
LangString INSTALLED_SAME ${LANG_ITALIAN} "Quorrel $InstalledVersion è installato in $INSTDIR.$\r$\n$\r$\nQuesto programma di installazione contiene la stessa versione. Fai clic su Reinstalla per installarla di nuovo; le impostazioni e la cronologia dei dispositivi vengono mantenute."
LangString INSTALLED_SAME ${LANG_PORTUGUESEBR} "O Quorrel $InstalledVersion está instalado em $INSTDIR.$\r$\n$\r$\nEste instalador traz a mesma versão. Clique em Reinstalar para instalá-la novamente; suas configurações e o histórico de dispositivos são mantidos."
LangString INSTALLED_SAME ${LANG_DUTCH} "Quorrel $InstalledVersion is geïnstalleerd in $INSTDIR.$\r$\n$\r$\nDit installatieprogramma bevat dezelfde versie. Klik op Opnieuw installeren om die nogmaals te installeren; je instellingen en apparaatgeschiedenis blijven bewaard."
LangString INSTALLED_SAME ${LANG_POLISH} "Quorrel $InstalledVersion jest zainstalowany w $INSTDIR.$\r$\n$\r$\nTen instalator zawiera tę samą wersję. Kliknij Zainstaluj ponownie, aby zainstalować ją jeszcze raz; ustawienia i historia urządzeń zostaną zachowane."
LangString INSTALLED_SAME ${LANG_TURKISH} "Quorrel $InstalledVersion, $INSTDIR konumunda yüklü.$\r$\n$\r$\nBu kurulum aynı sürümü getiriyor. Yeniden yüklemek için Yeniden yükle'ye tıklayın; ayarlarınız ve cihaz geçmişiniz korunur."
LangString INSTALLED_SAME ${LANG_RUSSIAN} "Quorrel $InstalledVersion установлен в $INSTDIR.$\r$\n$\r$\nЭта программа установки содержит ту же версию. Нажмите «Переустановить», чтобы установить её заново; ваши параметры и история устройств сохранятся."
LangString INSTALLED_SAME ${LANG_JAPANESE} "Quorrel $InstalledVersion が $INSTDIR にインストールされています。$\r$\n$\r$\nこのセットアップには同じバージョンが含まれています。[再インストール] をクリックすると、もう一度インストールします。設定とデバイスの履歴はそのまま残ります。"
LangString INSTALLED_SAME ${LANG_KOREAN} "Quorrel $InstalledVersion이(가) $INSTDIR에 설치되어 있습니다.$\r$\n$\r$\n이 설치 프로그램에는 같은 버전이 들어 있습니다. [다시 설치]를 클릭하면 다시 설치합니다. 설정과 장치 기록은 그대로 유지됩니다."
LangString INSTALLED_SAME ${LANG_SIMPCHINESE} "Quorrel $InstalledVersion 已安装在 $INSTDIR。$\r$\n$\r$\n此安装程序包含相同的版本。单击“重新安装”再次安装；你的设置和设备历史记录会保留。"
LangString INSTALLED_SAME ${LANG_TRADCHINESE} "Quorrel $InstalledVersion 已安裝在 $INSTDIR。$\r$\n$\r$\n此安裝程式包含相同的版本。按一下「重新安裝」即可再次安裝；您的設定和裝置歷程記錄會保留。"

LangString INSTALLED_OLDER ${LANG_ENGLISH} "Quorrel $InstalledVersion is installed in $INSTDIR.$\r$\n$\r$\nThis setup brings an older version, ${QUORREL_VERSION}. Click Downgrade to put it in place of the installed one; your settings and device history are kept."
LangString INSTALLED_OLDER ${LANG_GERMAN} "Quorrel $InstalledVersion ist in $INSTDIR installiert.$\r$\n$\r$\nDieses Setup enthält eine ältere Version, ${QUORREL_VERSION}. Klicken Sie auf „Ersetzen“, um die installierte Version durch sie zu ersetzen; Ihre Einstellungen und der Geräteverlauf bleiben erhalten."
LangString INSTALLED_OLDER ${LANG_FRENCH} "Quorrel $InstalledVersion est installé dans $INSTDIR.$\r$\n$\r$\nCe programme d'installation apporte une version plus ancienne, ${QUORREL_VERSION}. Cliquez sur Rétrograder pour remplacer la version installée par celle-ci ; vos paramètres et l'historique des appareils sont conservés."
LangString INSTALLED_OLDER ${LANG_SPANISH} "Quorrel $InstalledVersion está instalado en $INSTDIR.$\r$\n$\r$\nEste instalador trae una versión anterior, ${QUORREL_VERSION}. Haz clic en Sustituir para reemplazar con ella la versión instalada; tu configuración y el historial de dispositivos se conservan."
LangString INSTALLED_OLDER ${LANG_ITALIAN} "Quorrel $InstalledVersion è installato in $INSTDIR.$\r$\n$\r$\nQuesto programma di installazione contiene una versione precedente, ${QUORREL_VERSION}. Fai clic su Sostituisci per sostituire con essa la versione installata; le impostazioni e la cronologia dei dispositivi vengono mantenute."
LangString INSTALLED_OLDER ${LANG_PORTUGUESEBR} "O Quorrel $InstalledVersion está instalado em $INSTDIR.$\r$\n$\r$\nEste instalador traz uma versão anterior, ${QUORREL_VERSION}. Clique em Substituir para trocar a versão instalada por ela; suas configurações e o histórico de dispositivos são mantidos."
LangString INSTALLED_OLDER ${LANG_DUTCH} "Quorrel $InstalledVersion is geïnstalleerd in $INSTDIR.$\r$\n$\r$\nDit installatieprogramma bevat een oudere versie, ${QUORREL_VERSION}. Klik op Vervangen om de geïnstalleerde versie daardoor te vervangen; je instellingen en apparaatgeschiedenis blijven bewaard."
LangString INSTALLED_OLDER ${LANG_POLISH} "Quorrel $InstalledVersion jest zainstalowany w $INSTDIR.$\r$\n$\r$\nTen instalator zawiera starszą wersję, ${QUORREL_VERSION}. Kliknij Zastąp, aby zastąpić nią zainstalowaną wersję; ustawienia i historia urządzeń zostaną zachowane."
LangString INSTALLED_OLDER ${LANG_TURKISH} "Quorrel $InstalledVersion, $INSTDIR konumunda yüklü.$\r$\n$\r$\nBu kurulum daha eski bir sürüm olan ${QUORREL_VERSION} sürümünü getiriyor. Yüklü sürümü bununla değiştirmek için Değiştir'e tıklayın; ayarlarınız ve cihaz geçmişiniz korunur."
LangString INSTALLED_OLDER ${LANG_RUSSIAN} "Quorrel $InstalledVersion установлен в $INSTDIR.$\r$\n$\r$\nЭта программа установки содержит более старую версию, ${QUORREL_VERSION}. Нажмите «Заменить», чтобы заменить ею установленную версию; ваши параметры и история устройств сохранятся."
LangString INSTALLED_OLDER ${LANG_JAPANESE} "Quorrel $InstalledVersion が $INSTDIR にインストールされています。$\r$\n$\r$\nこのセットアップには古いバージョン ${QUORREL_VERSION} が含まれています。[置き換え] をクリックすると、インストール済みのバージョンをこれで置き換えます。設定とデバイスの履歴はそのまま残ります。"
LangString INSTALLED_OLDER ${LANG_KOREAN} "Quorrel $InstalledVersion이(가) $INSTDIR에 설치되어 있습니다.$\r$\n$\r$\n이 설치 프로그램에는 이전 버전 ${QUORREL_VERSION}이(가) 들어 있습니다. [바꾸기]를 클릭하면 설치된 버전을 이 버전으로 바꿉니다. 설정과 장치 기록은 그대로 유지됩니다."
LangString INSTALLED_OLDER ${LANG_SIMPCHINESE} "Quorrel $InstalledVersion 已安装在 $INSTDIR。$\r$\n$\r$\n此安装程序包含较旧的版本 ${QUORREL_VERSION}。单击“替换”用它替换已安装的版本；你的设置和设备历史记录会保留。"
LangString INSTALLED_OLDER ${LANG_TRADCHINESE} "Quorrel $InstalledVersion 已安裝在 $INSTDIR。$\r$\n$\r$\n此安裝程式包含較舊的版本 ${QUORREL_VERSION}。按一下「取代」即可用它取代已安裝的版本；您的設定和裝置歷程記錄會保留。"

LangString UPDATE_BUTTON ${LANG_ENGLISH} "&Update"
LangString UPDATE_BUTTON ${LANG_GERMAN} "&Aktualisieren"
LangString UPDATE_BUTTON ${LANG_FRENCH} "&Mettre à jour"
LangString UPDATE_BUTTON ${LANG_SPANISH} "&Actualizar"
LangString UPDATE_BUTTON ${LANG_ITALIAN} "&Aggiorna"
LangString UPDATE_BUTTON ${LANG_PORTUGUESEBR} "&Atualizar"
LangString UPDATE_BUTTON ${LANG_DUTCH} "&Bijwerken"
LangString UPDATE_BUTTON ${LANG_POLISH} "&Aktualizuj"
LangString UPDATE_BUTTON ${LANG_TURKISH} "&Güncelle"
LangString UPDATE_BUTTON ${LANG_RUSSIAN} "&Обновить"
LangString UPDATE_BUTTON ${LANG_JAPANESE} "更新(&U)"
LangString UPDATE_BUTTON ${LANG_KOREAN} "업데이트(&U)"
LangString UPDATE_BUTTON ${LANG_SIMPCHINESE} "更新(&U)"
LangString UPDATE_BUTTON ${LANG_TRADCHINESE} "更新(&U)"

LangString REINSTALL_BUTTON ${LANG_ENGLISH} "&Reinstall"
LangString REINSTALL_BUTTON ${LANG_GERMAN} "&Neu installieren"
LangString REINSTALL_BUTTON ${LANG_FRENCH} "&Réinstaller"
LangString REINSTALL_BUTTON ${LANG_SPANISH} "&Reinstalar"
LangString REINSTALL_BUTTON ${LANG_ITALIAN} "&Reinstalla"
LangString REINSTALL_BUTTON ${LANG_PORTUGUESEBR} "&Reinstalar"
LangString REINSTALL_BUTTON ${LANG_DUTCH} "&Opnieuw installeren"
LangString REINSTALL_BUTTON ${LANG_POLISH} "Zainstaluj &ponownie"
LangString REINSTALL_BUTTON ${LANG_TURKISH} "&Yeniden yükle"
LangString REINSTALL_BUTTON ${LANG_RUSSIAN} "&Переустановить"
LangString REINSTALL_BUTTON ${LANG_JAPANESE} "再インストール(&R)"
LangString REINSTALL_BUTTON ${LANG_KOREAN} "다시 설치(&R)"
LangString REINSTALL_BUTTON ${LANG_SIMPCHINESE} "重新安装(&R)"
LangString REINSTALL_BUTTON ${LANG_TRADCHINESE} "重新安裝(&R)"

LangString DOWNGRADE_BUTTON ${LANG_ENGLISH} "&Downgrade"
LangString DOWNGRADE_BUTTON ${LANG_GERMAN} "&Ersetzen"
LangString DOWNGRADE_BUTTON ${LANG_FRENCH} "Ré&trograder"
LangString DOWNGRADE_BUTTON ${LANG_SPANISH} "&Sustituir"
LangString DOWNGRADE_BUTTON ${LANG_ITALIAN} "&Sostituisci"
LangString DOWNGRADE_BUTTON ${LANG_PORTUGUESEBR} "&Substituir"
LangString DOWNGRADE_BUTTON ${LANG_DUTCH} "&Vervangen"
LangString DOWNGRADE_BUTTON ${LANG_POLISH} "Za&stąp"
LangString DOWNGRADE_BUTTON ${LANG_TURKISH} "&Değiştir"
LangString DOWNGRADE_BUTTON ${LANG_RUSSIAN} "&Заменить"
LangString DOWNGRADE_BUTTON ${LANG_JAPANESE} "置き換え(&D)"
LangString DOWNGRADE_BUTTON ${LANG_KOREAN} "바꾸기(&D)"
LangString DOWNGRADE_BUTTON ${LANG_SIMPCHINESE} "替换(&D)"
LangString DOWNGRADE_BUTTON ${LANG_TRADCHINESE} "取代(&D)"

LangString REMOVE_DATA_TEXT ${LANG_ENGLISH} "Also remove my settings and device history"
LangString REMOVE_DATA_TEXT ${LANG_GERMAN} "Auch meine Einstellungen und den Geräteverlauf entfernen"
LangString REMOVE_DATA_TEXT ${LANG_FRENCH} "Supprimer aussi mes paramètres et l'historique des appareils"
LangString REMOVE_DATA_TEXT ${LANG_SPANISH} "Eliminar también mi configuración y el historial de dispositivos"
LangString REMOVE_DATA_TEXT ${LANG_ITALIAN} "Rimuovi anche le mie impostazioni e la cronologia dei dispositivi"
LangString REMOVE_DATA_TEXT ${LANG_PORTUGUESEBR} "Remover também minhas configurações e o histórico de dispositivos"
LangString REMOVE_DATA_TEXT ${LANG_DUTCH} "Ook mijn instellingen en apparaatgeschiedenis verwijderen"
LangString REMOVE_DATA_TEXT ${LANG_POLISH} "Usuń też moje ustawienia i historię urządzeń"
LangString REMOVE_DATA_TEXT ${LANG_TURKISH} "Ayarlarımı ve cihaz geçmişimi de kaldır"
LangString REMOVE_DATA_TEXT ${LANG_RUSSIAN} "Удалить также мои параметры и историю устройств"
LangString REMOVE_DATA_TEXT ${LANG_JAPANESE} "設定とデバイスの履歴も削除する"
LangString REMOVE_DATA_TEXT ${LANG_KOREAN} "내 설정과 장치 기록도 제거"
LangString REMOVE_DATA_TEXT ${LANG_SIMPCHINESE} "同时删除我的设置和设备历史记录"
LangString REMOVE_DATA_TEXT ${LANG_TRADCHINESE} "同時移除我的設定和裝置歷程記錄"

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
