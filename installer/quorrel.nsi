; Quorrel's per-user setup and uninstaller: no administrator rights, silent with /S.
;
;   makensis -DQUORREL_VERSION=1.2.3 -DQUORREL_EXE=quorrel.exe -DQUORREL_ICON=quorrel.ico \
;            -DQUORREL_OUTPUT=quorrel-setup-1.2.3.exe quorrel.nsi
;
; The setup installs into %LOCALAPPDATA%\Programs\Quorrel (or the folder given with /D=, which
; the updater uses to update an installation where it is), adds a Start-menu shortcut and the
; uninstall entry, and writes installation.json last: the record the program reads to know it
; is installed and which version it is. The program's data folder, %LOCALAPPDATA%\Quorrel, is
; never touched.

Unicode true
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma
; A file that cannot be written ends the setup with an error instead of being skipped.
AllowSkipFiles off

!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include WinMessages.nsh
!include Win\COM.nsh
!include Win\Propkey.nsh

!define PRODUCT "Quorrel"
!define APP_ID "Quorrel.Quorrel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorrel"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define SHORTCUT "$SMPROGRAMS\Quorrel.lnk"

Name "${PRODUCT}"
OutFile "${QUORREL_OUTPUT}"
Icon "${QUORREL_ICON}"
UninstallIcon "${QUORREL_ICON}"
InstallDir "$LOCALAPPDATA\Programs\Quorrel"
ShowInstDetails hide
ShowUninstDetails hide

VIProductVersion "${QUORREL_VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "FileDescription" "Quorrel Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${QUORREL_VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${QUORREL_VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" ""

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

; The Start-menu shortcut, carrying the application identity that the program gives its process,
; so that the taskbar groups the running program with its shortcut.
Function CreateStartShortcut
  Delete "${SHORTCUT}"
  !insertmacro ComHlpr_CreateInProcInstance ${CLSID_ShellLink} ${IID_IShellLink} r0 ""
  ${If} $0 P<> 0
    ${IShellLink::SetPath} $0 '("$INSTDIR\quorrel.exe").r1'
    ${IShellLink::SetIconLocation} $0 '("$INSTDIR\quorrel.exe",0).r2'
    ${IUnknown::QueryInterface} $0 '("${IID_IPropertyStore}",.r1)'
    ${If} $1 P<> 0
      System::Call '*${SYSSTRUCT_PROPERTYKEY}(${PKEY_AppUserModel_ID})p.r2'
      System::Call '*(&i2 ${VT_LPWSTR},&i6 0,w "${APP_ID}")p.r3'
      ${IPropertyStore::SetValue} $1 '($2,$3)'
      ${IPropertyStore::Commit} $1 ""
      System::Free $2
      System::Free $3
      ${IUnknown::Release} $1 ""
    ${EndIf}
    ${IUnknown::QueryInterface} $0 '("${IID_IPersistFile}",.r1)'
    ${If} $1 P<> 0
      ${IPersistFile::Save} $1 '("${SHORTCUT}",1)'
      ${IUnknown::Release} $1 ""
    ${EndIf}
    ${IUnknown::Release} $0 ""
  ${EndIf}
  ; Without the shell's objects, a plain shortcut still opens the program.
  ${IfNot} ${FileExists} "${SHORTCUT}"
    CreateShortCut "${SHORTCUT}" "$INSTDIR\quorrel.exe" "" "$INSTDIR\quorrel.exe" 0
  ${EndIf}
FunctionEnd

Section "Quorrel"
  SetOutPath "$INSTDIR"
  ; Executables moved aside by earlier updates, once nothing runs them any more.
  Delete "$INSTDIR\*.old"
  ; A running quorrel.exe cannot be overwritten, but it can be renamed: moved aside, it keeps
  ; running the old code until it ends, and the new file takes its name at once.
  ${If} ${FileExists} "$INSTDIR\quorrel.exe"
    GetTempFileName $0 "$INSTDIR"
    Delete "$0"
    Rename "$INSTDIR\quorrel.exe" "$0.old"
  ${EndIf}
  ClearErrors
  File "/oname=quorrel.exe" "${QUORREL_EXE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ${If} ${Errors}
    SetErrorLevel 2
    Abort "Quorrel could not be written to $INSTDIR."
  ${EndIf}

  Call CreateStartShortcut

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${QUORREL_VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\quorrel.exe$\",0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\uninstall.exe$\""
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\uninstall.exe$\" /S"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"

  ClearErrors
  FileOpen $0 "$INSTDIR\installation.json" w
  FileWrite $0 '{$\r$\n  "program": "Quorrel",$\r$\n  "version": "${QUORREL_VERSION}",$\r$\n'
  FileWrite $0 '  "app_user_model_id": "${APP_ID}"$\r$\n}$\r$\n'
  FileClose $0
  ${If} ${Errors}
    SetErrorLevel 2
    Abort "Quorrel's installation record could not be written."
  ${EndIf}
SectionEnd

; The key of a folder in the names of the update framework's objects: its long path,
; lower-cased, with "/" for "\" and no trailing separator. The program builds the same names.
Function un.FolderKey
  Exch $0
  Push $1
  Push $2
  System::Call 'kernel32::GetLongPathNameW(w r0, w .r1, i ${NSIS_MAX_STRLEN}) i .r2'
  ${If} $2 > 0
  ${AndIf} $2 < ${NSIS_MAX_STRLEN}
    StrCpy $0 $1
  ${EndIf}
  System::Call 'user32::CharLowerW(w r0r0)'
  ${WordReplace} $0 "\" "/" "+" $0
  ${Do}
    StrCpy $1 $0 1 -1
    ${If} $1 != "/"
      ${ExitDo}
    ${EndIf}
    StrCpy $0 $0 -1
  ${Loop}
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; 1 when the window on the stack belongs to a process whose program file lies in this
; installation's folder (key in $R0), under whatever name: a running program moved aside by an
; update still counts. Another installation's instances are left alone.
Function un.IsOurWindow
  Exch $0
  Push $1
  Push $2
  Push $3
  StrCpy $3 0
  System::Call 'user32::GetWindowThreadProcessId(p r0, *i 0 r1)'
  ; PROCESS_QUERY_LIMITED_INFORMATION
  System::Call 'kernel32::OpenProcess(i 0x1000, i 0, i r1) p .r2'
  ${If} $2 P<> 0
    System::Call 'kernel32::QueryFullProcessImageNameW(p r2, i 0, w .r0, *i ${NSIS_MAX_STRLEN}) i .r1'
    System::Call 'kernel32::CloseHandle(p r2)'
    ${If} $1 <> 0
      Push $0
      Call un.FolderKey
      Pop $0
      ; The image's folder: everything before the last "/".
      StrLen $1 $0
      ${Do}
        ${If} $1 <= 0
          ${ExitDo}
        ${EndIf}
        IntOp $1 $1 - 1
        StrCpy $2 $0 1 $1
        ${If} $2 == "/"
          ${ExitDo}
        ${EndIf}
      ${Loop}
      StrCpy $0 $0 $1
      ${If} $0 == $R0
        StrCpy $3 1
      ${EndIf}
    ${EndIf}
  ${EndIf}
  StrCpy $0 $3
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

Section "Uninstall"
  ; The windowless update process and updater of this installation hold its update mutex while
  ; they work. Ask them to stop (an updater that has not started a setup yet starts none), then
  ; take the mutex and keep it to the end, so that none of them starts again meanwhile. The
  ; handles close when the uninstaller ends.
  Push $INSTDIR
  Call un.FolderKey
  Pop $R0
  System::Call 'kernel32::CreateEventW(p 0, i 1, i 0, w "Local\Quorrel.Cancel.$R0") p .R1'
  ${If} $R1 P<> 0
    System::Call 'kernel32::SetEvent(p R1)'
  ${EndIf}
  System::Call 'kernel32::CreateMutexW(p 0, i 0, w "Local\Quorrel.Update.$R0") p .R2'
  ${If} $R2 P<> 0
    ; Taken, abandoned by a process that ended, or given up on after 30 seconds.
    System::Call 'kernel32::WaitForSingleObject(p R2, i 30000)'
  ${EndIf}

  ; End this installation's running instances the way their tray menu would: WM_CLOSE to the
  ; hidden window, which the program handles as a clean quit. Up to ten seconds in all.
  StrCpy $1 0
  ${Do}
    StrCpy $R3 0
    StrCpy $0 0
    ${Do}
      FindWindow $0 "QuorrelHiddenWindow" "" 0 $0
      ${If} $0 = 0
        ${ExitDo}
      ${EndIf}
      Push $0
      Call un.IsOurWindow
      Pop $2
      ${If} $2 = 1
        SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=2000
        StrCpy $R3 1
      ${EndIf}
    ${Loop}
    ${If} $R3 = 0
      ${ExitDo}
    ${EndIf}
    Sleep 200
    IntOp $1 $1 + 1
  ${LoopUntil} $1 >= 50

  ; Only what the setup and the updater put here: the folder may hold the user's own files.
  ; The program's file stays locked until its process has ended, a moment after its window.
  StrCpy $1 0
  ${Do}
    ClearErrors
    Delete "$INSTDIR\quorrel.exe"
    ${IfNot} ${Errors}
      ${ExitDo}
    ${EndIf}
    Sleep 200
    IntOp $1 $1 + 1
  ${LoopUntil} $1 >= 25
  Delete "$INSTDIR\*.old"
  Delete "$INSTDIR\installation.json"
  Delete "$INSTDIR\packages\pending.json"
  Delete "$INSTDIR\packages\quorrel-setup-*"
  RMDir "$INSTDIR\packages"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "${SHORTCUT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegValue HKCU "${RUN_KEY}" "Quorrel"
SectionEnd
