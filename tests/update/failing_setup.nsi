; A setup that cannot be applied: it notes that it ran, then fails. The tests sign it like a
; real release, to check that the updater gives up on it after two tries.
Unicode true
Target amd64-unicode
RequestExecutionLevel user
SilentInstall silent
OutFile "${QUORREL_OUTPUT}"
InstallDir "$LOCALAPPDATA\Programs\Quorrel"

Section
  FileOpen $0 "$INSTDIR\failed-setup-runs.log" a
  FileSeek $0 0 END
  FileWrite $0 "ran$\r$\n"
  FileClose $0
  SetErrorLevel 3
  Quit
SectionEnd
