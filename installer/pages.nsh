; The setup's and the uninstaller's own page parts: the page that says Quorrel is installed
; already, the uninstaller's choice to remove the settings too, and push buttons as wide as
; their texts. Included by quorrel.nsi after its pages and languages.

!include nsDialogs.nsh

Var InstalledVersion
Var InstalledPage
Var RemoveDataBox
Var RemoveData

;---- Buttons ---------------------------------------------------------------------------------
; The wizard's Back, Next and Cancel buttons have one width in every language, too narrow for
; some texts ("アンインストール(U)"): each grows leftwards to its text, and the ones to its left
; move along, keeping the gaps between them. The progress page's "Show details" grows too.
!macro FitButtonsFunctions un
; The button $0: its rectangle in the wizard ($1 left, $2 top, $3 right, $4 bottom) and in $5
; the width its text needs, with a margin of half the text's height on either side.
Function ${un}MeasureButton
  System::Call '*(i, i, i, i) p .r9'
  System::Call 'user32::GetWindowRect(p r0, p r9)'
  System::Call 'user32::MapWindowPoints(p 0, p $HWNDPARENT, p r9, i 2)'
  System::Call '*$9(i .r1, i .r2, i .r3, i .r4)'
  System::Free $9
  System::Call 'user32::GetWindowTextW(p r0, w .r6, i ${NSIS_MAX_STRLEN})'
  StrLen $7 $6
  SendMessage $0 ${WM_GETFONT} 0 0 $8
  System::Call 'user32::GetDC(p r0) p .r9'
  System::Call 'gdi32::SelectObject(p r9, p r8) p .r8'
  System::Call '*(i 0, i 0) p .r5'
  System::Call 'gdi32::GetTextExtentPoint32W(p r9, w r6, i r7, p r5)'
  System::Call '*$5(i .r6, i .r7)'
  System::Free $5
  System::Call 'gdi32::SelectObject(p r9, p r8)'
  System::Call 'user32::ReleaseDC(p r0, p r9)'
  IntOp $5 $6 + $7
FunctionEnd

; Lays the three buttons out again from the right: Cancel (id 2), then Next (1), then Back (3).
Function ${un}FitButtons
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  Push $7
  Push $8
  Push $9
  Push $R0
  Push $R1
  Push $R2
  ; $R0: where the next button to the left ends; $R1 the gap before it; $R2 the button.
  StrCpy $R0 ""
  ${ForEach} $R2 1 3 + 1
    ${If} $R2 = 1
      GetDlgItem $0 $HWNDPARENT 2
    ${ElseIf} $R2 = 2
      GetDlgItem $0 $HWNDPARENT 1
    ${Else}
      GetDlgItem $0 $HWNDPARENT 3
    ${EndIf}
    ${If} $0 P<> 0
      Call ${un}MeasureButton
      ${If} $R0 == ""
        StrCpy $R0 $3
      ${EndIf}
      IntOp $6 $3 - $1
      ${If} $5 > $6
        StrCpy $6 $5
      ${EndIf}
      ; The gap to the button on the left, as it was.
      StrCpy $R1 0
      ${If} $R2 = 1
        GetDlgItem $7 $HWNDPARENT 1
      ${ElseIf} $R2 = 2
        GetDlgItem $7 $HWNDPARENT 3
      ${Else}
        StrCpy $7 0
      ${EndIf}
      ${If} $7 P<> 0
        Push $1
        Push $2
        Push $3
        Push $4
        Push $5
        Push $6
        Push $0
        StrCpy $0 $7
        Call ${un}MeasureButton
        StrCpy $8 $3
        Pop $0
        Pop $6
        Pop $5
        Pop $4
        Pop $3
        Pop $2
        Pop $1
        IntOp $R1 $1 - $8
        ${If} $R1 < 0
          StrCpy $R1 0
        ${EndIf}
      ${EndIf}
      IntOp $7 $R0 - $6
      IntOp $8 $4 - $2
      ; SWP_NOZORDER | SWP_NOACTIVATE
      System::Call 'user32::SetWindowPos(p r0, p 0, i r7, i r2, i r6, i r8, i 0x14)'
      IntOp $R0 $7 - $R1
    ${EndIf}
  ${Next}
  ; The progress page's "Show details" (id 1027) grows rightwards, from where it is.
  FindWindow $0 "#32770" "" $HWNDPARENT
  ${If} $0 P<> 0
    GetDlgItem $0 $0 1027
  ${EndIf}
  ${If} $0 P<> 0
    Call ${un}MeasureButton
    IntOp $6 $3 - $1
    ${If} $5 > $6
      IntOp $8 $4 - $2
      ; SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE
      System::Call 'user32::SetWindowPos(p r0, p 0, i 0, i 0, i r5, i r8, i 0x16)'
    ${EndIf}
  ${EndIf}
  Pop $R2
  Pop $R1
  Pop $R0
  Pop $9
  Pop $8
  Pop $7
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro FitButtonsFunctions ""
!insertmacro FitButtonsFunctions "un."

;---- Installed already -----------------------------------------------------------------------
; $InstalledVersion: the version in the record of the installation in $Text, "" without one.
Function ReadInstalledVersion
  StrCpy $InstalledVersion ""
  ClearErrors
  FileOpen $Handle "$Text\installation.json" r
  ${If} ${Errors}
    Return
  ${EndIf}
  ${For} $Index 1 20
    ClearErrors
    FileRead $Handle $Scratch
    ${If} ${Errors}
      ${Break}
    ${EndIf}
    StrCpy $Char $Scratch 14
    ${If} $Char S== '  "version": "'
      StrCpy $Scratch $Scratch "" 14
      ; Up to the closing quote.
      StrCpy $Count 0
      StrLen $Inner $Scratch
      ${DoWhile} $Count < $Inner
        StrCpy $Char $Scratch 1 $Count
        ${If} $Char == '"'
          ${ExitDo}
        ${EndIf}
        IntOp $Count $Count + 1
      ${Loop}
      StrCpy $InstalledVersion $Scratch $Count
      ${Break}
    ${EndIf}
  ${Next}
  FileClose $Handle
FunctionEnd

; Shown by hand only, before anything is done, when the setup finds an installation (where the
; folder page would not show): which version is there, which one this setup brings, and a
; button that says what going on does.
Function InstalledPageShow
  Call FindInstallation
  ${If} $Result != "yes"
    Abort
  ${EndIf}
  StrCpy $Text $INSTDIR
  Call ReadInstalledVersion
  ${If} $InstalledVersion == ""
    StrCpy $InstalledVersion "?"
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "$(INSTALLED_TITLE)" "$(INSTALLED_SUBTITLE)"
  nsDialogs::Create 1018
  Pop $InstalledPage
  ${If} $InstalledPage == error
    Abort
  ${EndIf}
  ${VersionCompare} "${QUORREL_VERSION}" "$InstalledVersion" $Scratch
  GetDlgItem $Handle $HWNDPARENT 1
  ${If} $InstalledVersion == "?"
  ${OrIf} $Scratch = 1
    ${NSD_CreateLabel} 0 0 100% 100% "$(INSTALLED_NEWER)"
    SendMessage $Handle ${WM_SETTEXT} 0 "STR:$(UPDATE_BUTTON)"
  ${ElseIf} $Scratch = 0
    ${NSD_CreateLabel} 0 0 100% 100% "$(INSTALLED_SAME)"
    SendMessage $Handle ${WM_SETTEXT} 0 "STR:$(REINSTALL_BUTTON)"
  ${Else}
    ${NSD_CreateLabel} 0 0 100% 100% "$(INSTALLED_OLDER)"
    SendMessage $Handle ${WM_SETTEXT} 0 "STR:$(DOWNGRADE_BUTTON)"
  ${EndIf}
  Pop $Scratch
  Call FitButtons
  nsDialogs::Show
FunctionEnd

; The installation this setup updates: in the folder named with /D=, else in the one the
; uninstall entry records; $Result "yes" and $INSTDIR set to it, when there is one.
Function FindInstallation
  StrCpy $Text $INSTDIR
  Call IsQuorrelInstallation
  ${If} $Result == "yes"
    Return
  ${EndIf}
  ReadRegStr $Text HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $Text != ""
    Call IsQuorrelInstallation
    ${If} $Result == "yes"
      StrCpy $INSTDIR $Text
    ${EndIf}
  ${EndIf}
FunctionEnd

;---- Removing the settings -------------------------------------------------------------------
; The confirmation page gets, below the folder, the choice to remove the settings and the device
; history too; it starts unticked, and a silent uninstall keeps them.
Function un.ConfirmShow
  Call un.FitButtons
  System::Call '*(i, i, i, i) p .r0'
  System::Call 'user32::GetWindowRect(p $mui.UnConfirmPage.Directory, p r0)'
  System::Call 'user32::MapWindowPoints(p 0, p $mui.UnConfirmPage, p r0, i 2)'
  System::Call '*$0(i .r1, i .r2, i .r3, i .r4)'
  System::Call 'user32::GetClientRect(p $mui.UnConfirmPage, p r0)'
  System::Call '*$0(i, i, i .r5, i)'
  System::Free $0
  IntOp $6 $4 - $2
  ; One line's height below the folder, across the page.
  IntOp $7 $4 + $6
  IntOp $5 $5 - $1
  IntOp $8 ${WS_CHILD} | ${WS_VISIBLE}
  IntOp $8 $8 | ${WS_TABSTOP}
  IntOp $8 $8 | ${BS_AUTOCHECKBOX}
  System::Call 'user32::CreateWindowExW(i 0, w "BUTTON", w "$(REMOVE_DATA_TEXT)", i r8, i r1, i r7, i r5, i r6, p $mui.UnConfirmPage, p 1300, p 0, p 0) p .r0'
  StrCpy $RemoveDataBox $0
  SendMessage $mui.UnConfirmPage.Text ${WM_GETFONT} 0 0 $1
  SendMessage $RemoveDataBox ${WM_SETFONT} $1 1
FunctionEnd

Function un.ConfirmLeave
  SendMessage $RemoveDataBox ${BM_GETCHECK} 0 0 $RemoveData
FunctionEnd

; The program's data folder, %LOCALAPPDATA%\Quorrel (the variable, as the program reads it; the
; shell's folder where it is unset), and nothing else: a folder that is a link somewhere else
; loses the link only, not what it points to.
Function un.RemoveData
  ${If} $RemoveData <> ${BST_CHECKED}
    Return
  ${EndIf}
  ReadEnvStr $2 LOCALAPPDATA
  ${If} $2 == ""
    StrCpy $2 $LOCALAPPDATA
  ${EndIf}
  ${If} $2 == ""
    Return
  ${EndIf}
  StrCpy $2 "$2\${PRODUCT}"
  System::Call 'kernel32::GetFileAttributesW(w r2) i .r0'
  ${If} $0 = -1
    Return
  ${EndIf}
  ; FILE_ATTRIBUTE_REPARSE_POINT
  IntOp $1 $0 & 0x400
  ${If} $1 <> 0
    RMDir "$2"
  ${Else}
    RMDir /r "$2"
  ${EndIf}
FunctionEnd
