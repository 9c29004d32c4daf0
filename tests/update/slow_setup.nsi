; A setup that takes longer than the updater waits for it: it notes when it starts and when it
; ends, so that the tests can see whether a second one ever ran beside it. Then it fails.
Unicode true
Target amd64-unicode
RequestExecutionLevel user
SilentInstall silent
OutFile "${QUORREL_OUTPUT}"
InstallDir "$LOCALAPPDATA\Programs\Quorrel"

Function Note
  Exch $1
  FileOpen $0 "$INSTDIR\slow-setup-runs.log" a
  FileSeek $0 0 END
  FileWrite $0 "$1$\r$\n"
  FileClose $0
  Pop $1
FunctionEnd

Section
  Push "start"
  Call Note
  Sleep ${QUORREL_SLOW_SETUP_MS}
  Push "end"
  Call Note
  SetErrorLevel 3
  Quit
SectionEnd
