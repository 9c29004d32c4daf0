; Quorrel's per-user setup and uninstaller: no administrator rights, silent with /S.
;
;   makensis -DQUORREL_VERSION=1.2.3 -DQUORREL_EXE=quorrel.exe -DQUORREL_ICON=quorrel.ico \
;            -DQUORREL_WIZARD_BITMAP=wizard.bmp -DQUORREL_OUTPUT=quorrel-setup-1.2.3.exe quorrel.nsi
;
; (scripts/package draws wizard.bmp, the finish page's picture, with gen_wizard_bitmap.py.)
;
; The setup installs into %LOCALAPPDATA%\Programs\Quorrel (or the folder given with /D=, which
; the updater uses to update an installation where it is), adds a Start-menu shortcut and the
; uninstall entry, and writes installation.json last: the record the program reads to know it
; is installed and which version it is. The program's data folder, %LOCALAPPDATA%\Quorrel, is
; never touched.
;
; The folder may hold the user's own files, so the setup and the uninstaller touch only names
; that are theirs: quorrel.exe, uninstall.exe, an installation.json that names Quorrel, the
; updater's files in packages, and their own temporary and moved-aside files, whose names are
; "<file>.<16 hex digits>.tmp" and "quorrel.exe.<16 hex digits>.old". Those are found by listing
; the folder and checking each long name, never by a wildcard, which would also match the 8.3
; short names of other files.

Unicode true
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma
; A file that cannot be written ends the setup with an error instead of being skipped.
AllowSkipFiles off

;---- Authenticode ----------------------------------------------------------------------------
; With a code-signing certificate, scripts/package passes its signing command here: makensis
; signs the uninstaller before embedding it, so the uninstall.exe that the setup writes carries
; the signature. quorrel.exe and the setup itself are signed by scripts/package.
!ifdef QUORREL_CODESIGN
  !uninstfinalize '"${QUORREL_CODESIGN}" "%1"' = 0
!endif
;-----------------------------------------------------------------------------------------------

!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include WinMessages.nsh
!include Win\COM.nsh
!include Win\Propkey.nsh
!include MUI2.nsh

!define PRODUCT "Quorrel"
!define APP_ID "Quorrel.Quorrel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorrel"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define SHORTCUT "$SMPROGRAMS\Quorrel.lnk"

Name "${PRODUCT}"
OutFile "${QUORREL_OUTPUT}"
BrandingText " "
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

!define MUI_ICON "${QUORREL_ICON}"
!define MUI_UNICON "${QUORREL_ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${QUORREL_WIZARD_BITMAP}"

; Run by hand, the setup shows the licence first (pages/buttons: installer/pages.nsh).
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FitButtons
!insertmacro MUI_PAGE_LICENSE "${QUORREL_LICENSE}"
Page custom InstalledPageShow
!define MUI_PAGE_CUSTOMFUNCTION_PRE DirectoryPre
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FitButtons
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FitButtons
!insertmacro MUI_PAGE_INSTFILES
; A tray program that has just been installed shows nothing by itself: the finish page starts it
; with its window. A silent setup shows no pages, so the updater's starts nothing.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(START_TEXT)"
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FitButtons
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ConfirmShow
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE un.ConfirmLeave
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.FitButtons
!insertmacro MUI_UNPAGE_INSTFILES

!include "${__FILEDIR__}\languages.nsh"
!include "${__FILEDIR__}\busy_languages.nsh"
!include "${__FILEDIR__}\object_names.nsh"
!insertmacro ObjectNames ""
!insertmacro ObjectNames "un."

; Arguments, results and scratch of the helpers below (none of them calls another but
; IsOwnTemporary, which calls IsAllIn).
Var Text
Var Allowed
Var Base
Var Suffix
Var Result
Var Index
Var Count
Var Inner
Var InnerCount
Var Char
Var Scratch
Var Handle
; What the install section has done so far, for the roll-back.
Var NewExe
Var NewUninstaller
Var NewRecord
Var AsideExe
Var AsideUninstaller

!include "${__FILEDIR__}\pages.nsh"

!macro OwnNameHelpers un
; $Result "yes" when every character of $Text is one of $Allowed and $Text is not empty.
Function ${un}IsAllIn
  StrCpy $Result ""
  StrLen $Count $Text
  ${If} $Count = 0
    Return
  ${EndIf}
  StrLen $InnerCount $Allowed
  StrCpy $Index 0
  ${DoWhile} $Index < $Count
    StrCpy $Char $Text 1 $Index
    StrCpy $Inner 0
    ${Do}
      ${If} $Inner >= $InnerCount
        Return
      ${EndIf}
      StrCpy $Scratch $Allowed 1 $Inner
      ${If} $Scratch S== $Char
        ${ExitDo}
      ${EndIf}
      IntOp $Inner $Inner + 1
    ${Loop}
    IntOp $Index $Index + 1
  ${Loop}
  StrCpy $Result "yes"
FunctionEnd

; $Result "yes" when the file name $Text is $Base, a dot, 16 lower-case hex digits and $Suffix.
Function ${un}IsOwnTemporary
  StrCpy $Result ""
  StrLen $Count $Base
  StrLen $Inner $Suffix
  IntOp $Inner $Inner + $Count
  IntOp $Inner $Inner + 17
  StrLen $Scratch $Text
  ${If} $Scratch <> $Inner
    Return
  ${EndIf}
  StrCpy $Scratch $Text $Count
  ${IfNot} $Scratch S== $Base
    Return
  ${EndIf}
  IntOp $Inner $Count + 17
  StrCpy $Scratch $Text "" $Inner
  ${IfNot} $Scratch S== $Suffix
    Return
  ${EndIf}
  StrCpy $Scratch $Text 1 $Count
  ${IfNot} $Scratch S== "."
    Return
  ${EndIf}
  IntOp $Inner $Count + 1
  StrCpy $Text $Text 16 $Inner
  StrCpy $Allowed "0123456789abcdef"
  Call ${un}IsAllIn
FunctionEnd

; $Result "yes" when the folder $Text holds an installation record that names Quorrel.
Function ${un}IsQuorrelInstallation
  StrCpy $Result ""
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
    ${Do}
      StrCpy $Char $Scratch 1 -1
      ${If} $Char == "$\r"
      ${OrIf} $Char == "$\n"
        StrCpy $Scratch $Scratch -1
      ${Else}
        ${ExitDo}
      ${EndIf}
    ${Loop}
    ${If} $Scratch S== '  "program": "Quorrel",'
      StrCpy $Result "yes"
      ${Break}
    ${EndIf}
  ${Next}
  FileClose $Handle
FunctionEnd

; Deletes the temporary and moved-aside files that an earlier setup left in $INSTDIR. One that
; is still in use (an old quorrel.exe still running) stays until a later setup or the
; uninstaller; $R8 is then "left".
Function ${un}RemoveOwnLeftovers
  StrCpy $R7 ""
  FindFirst $Handle $Text "$INSTDIR\*"
  ${DoWhile} $Text != ""
    StrCpy $R9 $Text
    StrCpy $Base "quorrel.exe"
    StrCpy $Suffix ".old"
    Call ${un}IsOwnTemporary
    ${If} $Result != "yes"
      StrCpy $Text $R9
      StrCpy $Suffix ".tmp"
      Call ${un}IsOwnTemporary
    ${EndIf}
    ${If} $Result != "yes"
      StrCpy $Text $R9
      StrCpy $Base "uninstall.exe"
      Call ${un}IsOwnTemporary
    ${EndIf}
    ${If} $Result != "yes"
      StrCpy $Text $R9
      StrCpy $Suffix ".old"
      Call ${un}IsOwnTemporary
    ${EndIf}
    ${If} $Result != "yes"
      StrCpy $Text $R9
      StrCpy $Base "installation.json"
      StrCpy $Suffix ".tmp"
      Call ${un}IsOwnTemporary
    ${EndIf}
    ${If} $Result != "yes"
      ; Setups before this form named the moved-aside file "ns", a letter, up to 4 hex digits
      ; and ".tmp.old" (a temporary file's name, in either case).
      StrLen $R8 $R9
      StrCpy $Scratch $R9 2
      StrCpy $Char $R9 1 2
      StrCpy $Text $R9 "" -8
      ${If} $R8 >= 12
      ${AndIf} $R8 <= 15
      ${AndIf} $Scratch == "ns"
      ${AndIf} $Text == ".tmp.old"
        StrCpy $Text $Char
        StrCpy $Allowed "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
        Call ${un}IsAllIn
        ${If} $Result == "yes"
          IntOp $R8 $R8 - 11
          StrCpy $Text $R9 $R8 3
          StrCpy $Allowed "0123456789ABCDEFabcdef"
          Call ${un}IsAllIn
        ${EndIf}
      ${EndIf}
    ${EndIf}
    ${If} $Result == "yes"
      ClearErrors
      Delete "$INSTDIR\$R9"
      ${If} ${Errors}
        StrCpy $R7 "left"
      ${EndIf}
    ${EndIf}
    FindNext $Handle $Text
  ${Loop}
  FindClose $Handle
  StrCpy $R8 $R7
FunctionEnd
!macroend
!insertmacro OwnNameHelpers ""
!insertmacro OwnNameHelpers "un."

; $Result: a name "$Base.<16 random hex digits>$Suffix" that is free in $INSTDIR; empty when
; none could be found.
Function NewOwnName
  ${For} $Index 1 10
    System::Call '*(i 0, i 0)p.s'
    Pop $Handle
    System::Call 'advapi32::SystemFunction036(p $Handle, i 8)'
    System::Call '*$Handle(i .s, i .s)'
    System::Free $Handle
    Pop $Count
    Pop $Inner
    IntFmt $Count "%08x" $Count
    IntFmt $Inner "%08x" $Inner
    StrCpy $Result "$Base.$Inner$Count$Suffix"
    ${IfNot} ${FileExists} "$INSTDIR\$Result"
      Return
    ${EndIf}
  ${Next}
  StrCpy $Result ""
FunctionEnd

; Whoever can write the program's folder can put a library beside quorrel.exe that Windows
; loads into it, so the folder must be writable by the user, the system and administrators only.

; $Result: the string SID of the user the setup runs as; "" when it cannot be read.
Function UserSid
  StrCpy $Result ""
  System::Call 'advapi32::OpenProcessToken(p -1, i 0x8, *p .r1) i .r0'
  ${If} $0 = 0
    Return
  ${EndIf}
  ; TokenUser: a TOKEN_USER, whose first member points to the SID.
  System::Call 'advapi32::GetTokenInformation(p r1, i 1, p 0, i 0, *i .r2)'
  System::Alloc $2
  Pop $3
  System::Call 'advapi32::GetTokenInformation(p r1, i 1, p r3, i r2, *i .r2) i .r0'
  ${If} $0 <> 0
    System::Call '*$3(p .r4)'
    System::Call 'advapi32::ConvertSidToStringSidW(p r4, *p .r5) i .r0'
    ${If} $0 <> 0
      System::Call '*$5(&w${NSIS_MAX_STRLEN} .r6)'
      StrCpy $Result $6
      System::Call 'kernel32::LocalFree(p r5)'
    ${EndIf}
  ${EndIf}
  System::Free $3
  System::Call 'kernel32::CloseHandle(p r1)'
FunctionEnd

; $Result "yes" when the access list of the existing folder $INSTDIR lets anyone but the user,
; the system, administrators and the system's installer service add, replace or delete files in
; it, or change who may; also when the list cannot be read, or there is none.
Function OthersCanWrite
  Call UserSid
  StrCpy $9 $Result
  StrCpy $Result "yes"
  ${If} $9 == ""
    Return
  ${EndIf}
  ; SE_FILE_OBJECT, DACL_SECURITY_INFORMATION.
  StrCpy $8 $INSTDIR
  System::Call 'advapi32::GetNamedSecurityInfoW(w r8, i 1, i 4, p 0, p 0, *p .r1, p 0, *p .r2) i .r0'
  ${If} $0 <> 0
    Return
  ${EndIf}
  ${If} $1 P= 0
    System::Call 'kernel32::LocalFree(p r2)'
    Return
  ${EndIf}
  StrCpy $Result ""
  System::Call '*$1(&i1, &i1, &i2, &i2 .r3)'
  ${For} $4 0 $3
    ${If} $4 = $3
      ${Break}
    ${EndIf}
    System::Call 'advapi32::GetAce(p r1, i r4, *p .r5) i .r0'
    ${If} $0 = 0
      StrCpy $Result "yes"
      ${Break}
    ${EndIf}
    ; Type, flags, size, then the access mask and the SID.
    System::Call '*$5(&i1 .r6, &i1 .r7, &i2, i .r8)'
    ; A denial only takes rights away; an inherit-only entry applies to what is inside alone.
    IntOp $7 $7 & 0x08
    ${If} $6 = 1
    ${OrIf} $7 <> 0
      ${Continue}
    ${EndIf}
    ; Any other kind of grant but the plain one is not expected on a folder: taken as writing.
    ${If} $6 <> 0
      StrCpy $Result "yes"
      ${Break}
    ${EndIf}
    ; Adding files or folders, deleting children or itself, changing the list or the owner,
    ; generic write or all.
    IntOp $8 $8 & 0x500D0046
    ${If} $8 = 0
      ${Continue}
    ${EndIf}
    IntPtrOp $5 $5 + 8
    StrCpy $6 ""
    System::Call 'advapi32::ConvertSidToStringSidW(p r5, *p .r7) i .r0'
    ${If} $0 <> 0
      System::Call '*$7(&w${NSIS_MAX_STRLEN} .r6)'
      System::Call 'kernel32::LocalFree(p r7)'
    ${EndIf}
    ${If} $6 != $9
    ${AndIf} $6 != "S-1-5-18"
    ${AndIf} $6 != "S-1-5-32-544"
    ${AndIf} $6 != "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464"
      StrCpy $Result "yes"
      ${Break}
    ${EndIf}
  ${Next}
  System::Call 'kernel32::LocalFree(p r2)'
FunctionEnd

; Creates $INSTDIR, whose parent exists, with an access list of its own that lets only the user,
; the system and administrators write, inherited by all that goes into it. Made in one call, so
; that the folder never exists with the parent's list. $Result "yes" when it was made.
Function CreateProtectedFolder
  Call UserSid
  StrCpy $9 $Result
  StrCpy $Result ""
  ${If} $9 == ""
    Return
  ${EndIf}
  ; Protected (nothing inherited from the parent): full control for the three, passed on to
  ; every file and folder inside, and nothing for anyone else, as the program runs as the user.
  StrCpy $8 "D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FA;;;$9)"
  System::Call 'advapi32::ConvertStringSecurityDescriptorToSecurityDescriptorW(w r8, i 1, *p .r1, p 0) i .r0'
  ${If} $0 = 0
    Return
  ${EndIf}
  ; SECURITY_ATTRIBUTES: its size, the descriptor, not inherited.
  System::Call '*(i 24, i 0, p r1, i 0, i 0) p .r2'
  StrCpy $8 $INSTDIR
  System::Call 'kernel32::CreateDirectoryW(w r8, p r2) i .r0'
  ${If} $0 <> 0
    StrCpy $Result "yes"
  ${EndIf}
  System::Free $2
  System::Call 'kernel32::LocalFree(p r1)'
FunctionEnd

; A chosen folder that exists, holds files and is not a Quorrel installation is someone else's:
; the program goes into a Quorrel folder inside it, as it would when picked with Browse. So does
; an empty one that others can write (the setup makes that Quorrel folder its own). When that is
; taken or others can write it too, $Result is "refused".
Function ChooseFolder
  StrCpy $Result ""
  ${For} $Count 1 2
    StrCpy $Text $INSTDIR
    Call IsQuorrelInstallation
    ${If} $Result == "yes"
    ${OrIfNot} ${FileExists} "$INSTDIR\*.*"
      StrCpy $Result ""
      Return
    ${EndIf}
    FindFirst $Handle $Text "$INSTDIR\*.*"
    ${Do}
      ${If} $Text != "."
      ${AndIf} $Text != ".."
        ${ExitDo}
      ${EndIf}
      FindNext $Handle $Text
    ${Loop}
    FindClose $Handle
    ${If} $Text == ""
      Call OthersCanWrite
      ${If} $Result != "yes"
        StrCpy $Result ""
        Return
      ${EndIf}
    ${EndIf}
    ${If} $Count = 1
      StrCpy $INSTDIR "$INSTDIR\${PRODUCT}"
    ${EndIf}
  ${Next}
  StrCpy $Result "refused"
FunctionEnd

; An upgrade goes where Quorrel already is: the folder named with /D=, else the one the uninstall
; entry records, when either is an installation.
Function DirectoryPre
  Call FindInstallation
  ${If} $Result == "yes"
    Abort
  ${EndIf}
FunctionEnd

Function DirectoryLeave
  Call ChooseFolder
  ${If} $Result == "refused"
    StrCpy $INSTDIR $INSTDIR -8
    MessageBox MB_ICONEXCLAMATION|MB_OK "$(REFUSED_TEXT)"
    Abort
  ${EndIf}
FunctionEnd

; The setup runs as the signed-in user, so the program it starts does too.
Function StartProgram
  Exec '"$INSTDIR\quorrel.exe"'
FunctionEnd

Function .onInit
  SetShellVarContext current
  Call ChooseLanguage
FunctionEnd

Function un.onInit
  SetShellVarContext current
  Call un.ChooseLanguage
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

; Puts the file $Text of $INSTDIR on the disk, so that a power cut after it is renamed into
; place cannot leave an empty file under the name; $Result "yes" when done.
Function FlushToDisk
  StrCpy $Result ""
  System::Call 'kernel32::CreateFileW(w "$INSTDIR\$Text", i 0x40000000, i 7, p 0, i 3, i 0, p 0) p .s'
  Pop $Handle
  ${If} $Handle P<> -1
    System::Call 'kernel32::FlushFileBuffers(p $Handle) i .s'
    Pop $Scratch
    System::Call 'kernel32::CloseHandle(p $Handle)'
    ${If} $Scratch <> 0
      StrCpy $Result "yes"
    ${EndIf}
  ${EndIf}
FunctionEnd

; Moves the file $Text of $INSTDIR over the file $Base there in one step, on the disk before it
; returns; $Result "yes" when done.
Function ReplaceFile
  StrCpy $Result ""
  System::Call 'kernel32::MoveFileExW(w "$INSTDIR\$Text", w "$INSTDIR\$Base", i 9) i .s'
  Pop $Scratch
  ${If} $Scratch <> 0
    StrCpy $Result "yes"
  ${EndIf}
FunctionEnd

; Moves the file $Base of $INSTDIR aside, when there is one, and the new file $Text into its
; place; $Result the name it was moved aside to, "none" when there was none, empty on failure
; (with everything as it was).
Function SwapIn
  StrCpy $R7 $Text
  StrCpy $R6 "none"
  ${If} ${FileExists} "$INSTDIR\$Base"
    StrCpy $Suffix ".old"
    Call NewOwnName
    StrCpy $R6 $Result
    ClearErrors
    ${If} $R6 != ""
      Rename "$INSTDIR\$Base" "$INSTDIR\$R6"
    ${EndIf}
    ${If} $R6 == ""
    ${OrIf} ${Errors}
      StrCpy $Result ""
      Return
    ${EndIf}
  ${EndIf}
  ClearErrors
  Rename "$INSTDIR\$R7" "$INSTDIR\$Base"
  ${If} ${Errors}
    ${If} $R6 != "none"
      Rename "$INSTDIR\$R6" "$INSTDIR\$Base"
    ${EndIf}
    StrCpy $Result ""
    Return
  ${EndIf}
  StrCpy $Result $R6
FunctionEnd

; Puts back what the install section had replaced and removes what it wrote, after any failure,
; whether the section gave up itself or a write (a full disk) ended it.
!macro PutBack file aside
  ${If} ${aside} != ""
    ${If} ${aside} != "none"
      Delete "$INSTDIR\${file}"
      Rename "$INSTDIR\${aside}" "$INSTDIR\${file}"
    ${Else}
      Delete "$INSTDIR\${file}"
    ${EndIf}
  ${EndIf}
!macroend
!macro DeleteIfSet name
  ${If} ${name} != ""
    Delete "$INSTDIR\${name}"
  ${EndIf}
!macroend
Function .onInstFailed
  !insertmacro PutBack "quorrel.exe" $AsideExe
  !insertmacro PutBack "uninstall.exe" $AsideUninstaller
  !insertmacro DeleteIfSet $NewExe
  !insertmacro DeleteIfSet $NewUninstaller
  !insertmacro DeleteIfSet $NewRecord
  SetErrorLevel 2
FunctionEnd

!macro FailInstall text
  SetErrorLevel 2
  Abort "${text}"
!macroend

!macro FlushOrFail name
  StrCpy $Text ${name}
  Call FlushToDisk
  ${If} $Result != "yes"
    !insertmacro FailInstall "$(WRITE_FAILED)"
  ${EndIf}
!macroend

; The folder's update processes, its updater and its uninstaller hold its update mutex while
; they work; the setup takes it too, so that none of them changes the folder beside it. An
; updater holds it on behalf of the setup it starts, and says so with /UPDATER. Once the mutex
; is this setup's, the uninstaller that asked the update processes to stop is done, so the
; request is taken back: a new installation's updates work again. The mutex is held by the
; thread that runs the sections, until the install section ends; $UpdateMutex is its handle.
Var UpdateMutex
Function TakeUpdateMutex
  Push $INSTDIR
  Call ObjectNames
  Pop $R1
  Pop $R2
  ${If} $R1 == ""
    Return
  ${EndIf}
  System::Call 'kernel32::CreateMutexW(p 0, i 0, w R1) p .R3'
  ${If} $R3 P= 0
    Return
  ${EndIf}
  ${GetParameters} $R4
  ClearErrors
  ${GetOptions} $R4 "/UPDATER" $R5
  ${If} ${Errors}
    StrCpy $R5 60000
  ${Else}
    StrCpy $R5 0
  ${EndIf}
  ${Do}
    ; Taken, or abandoned by a process that ended.
    System::Call 'kernel32::WaitForSingleObject(p R3, i R5) i .R6'
    ${If} $R6 = 0
    ${OrIf} $R6 = 0x80
      StrCpy $UpdateMutex $R3
      ; EVENT_MODIFY_STATE
      System::Call 'kernel32::OpenEventW(i 2, i 0, w R2) p .R4'
      ${If} $R4 P<> 0
        System::Call 'kernel32::ResetEvent(p R4)'
        System::Call 'kernel32::CloseHandle(p R4)'
      ${EndIf}
      Return
    ${EndIf}
    ${If} $R5 = 0
      ; The updater that started this setup holds it.
      System::Call 'kernel32::CloseHandle(p R3)'
      Return
    ${EndIf}
    MessageBox MB_ICONEXCLAMATION|MB_RETRYCANCEL "$(SETUP_BUSY_TEXT)" /SD IDCANCEL IDRETRY wait_again
    ${ExitDo}
    wait_again:
  ${Loop}
  System::Call 'kernel32::CloseHandle(p R3)'
  !insertmacro FailInstall "$(SETUP_BUSY_TEXT)"
FunctionEnd

Section "Quorrel"
  Call ChooseFolder
  ${If} $Result == "refused"
    MessageBox MB_ICONEXCLAMATION|MB_OK "$(REFUSED_TEXT)" /SD IDOK
    !insertmacro FailInstall "$(REFUSED_TEXT)"
  ${EndIf}
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    ${GetParent} "$INSTDIR" $Text
    CreateDirectory "$Text"
    Call CreateProtectedFolder
    ${If} $Result != "yes"
      !insertmacro FailInstall "$(WRITE_FAILED)"
    ${EndIf}
  ${EndIf}
  SetOutPath "$INSTDIR"
  Call TakeUpdateMutex
  Call RemoveOwnLeftovers

  ; Everything new is written under a temporary name first, and swapped in by renames only
  ; once it is all there: a write that fails (a full disk) or a setup ended half-way leaves the
  ; installed files as they were.
  StrCpy $Suffix ".tmp"
  StrCpy $Base "quorrel.exe"
  Call NewOwnName
  StrCpy $NewExe $Result
  StrCpy $Base "uninstall.exe"
  Call NewOwnName
  StrCpy $NewUninstaller $Result
  StrCpy $Base "installation.json"
  Call NewOwnName
  StrCpy $NewRecord $Result
  ${If} $NewExe == ""
  ${OrIf} $NewUninstaller == ""
  ${OrIf} $NewRecord == ""
    !insertmacro FailInstall "$(WRITE_FAILED)"
  ${EndIf}
  ClearErrors
  ; Unpacked under its own name first: a package manager that opens the setup as an archive
  ; instead of running it finds the program there as quorrel.exe.
  InitPluginsDir
  File "/oname=$PLUGINSDIR\quorrel.exe" "${QUORREL_EXE}"
  CopyFiles /SILENT "$PLUGINSDIR\quorrel.exe" "$INSTDIR\$NewExe"
  WriteUninstaller "$INSTDIR\$NewUninstaller"
  FileOpen $Handle "$INSTDIR\$NewRecord" w
  FileWrite $Handle '{$\r$\n  "program": "Quorrel",$\r$\n  "version": "${QUORREL_VERSION}",$\r$\n'
  FileWrite $Handle '  "app_user_model_id": "${APP_ID}"$\r$\n}$\r$\n'
  FileClose $Handle
  ${If} ${Errors}
    !insertmacro FailInstall "$(WRITE_FAILED)"
  ${EndIf}
  !insertmacro FlushOrFail $NewExe
  !insertmacro FlushOrFail $NewUninstaller
  !insertmacro FlushOrFail $NewRecord

  ; A running quorrel.exe cannot be overwritten, but it can be renamed: moved aside, it keeps
  ; running the old code until it ends, and the new file takes its name at once.
  StrCpy $Text $NewExe
  StrCpy $Base "quorrel.exe"
  Call SwapIn
  ${If} $Result == ""
    !insertmacro FailInstall "$(REPLACE_FAILED)"
  ${EndIf}
  StrCpy $AsideExe $Result
  StrCpy $NewExe ""
  StrCpy $Text $NewUninstaller
  StrCpy $Base "uninstall.exe"
  Call SwapIn
  ${If} $Result == ""
    !insertmacro FailInstall "$(UNINSTALLER_REPLACE_FAILED)"
  ${EndIf}
  StrCpy $AsideUninstaller $Result
  StrCpy $NewUninstaller ""

  ; The licences travel with the program; written in place, as nothing runs them.
  File "/oname=LICENSE" "${QUORREL_LICENSE}"
  File "/oname=THIRD-PARTY.md" "${QUORREL_THIRD_PARTY}"

  ; The record goes last: with it, the installation is at the new version.
  StrCpy $Text $NewRecord
  StrCpy $Base "installation.json"
  Call ReplaceFile
  ${If} $Result != "yes"
    !insertmacro FailInstall "$(RECORD_FAILED)"
  ${EndIf}
  StrCpy $NewRecord ""
  StrCpy $AsideExe ""
  ${If} $AsideUninstaller != "none"
    Delete "$INSTDIR\$AsideUninstaller"
  ${EndIf}
  StrCpy $AsideUninstaller ""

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

  ${If} $UpdateMutex P<> 0
    System::Call 'kernel32::ReleaseMutex(p $UpdateMutex)'
    System::Call 'kernel32::CloseHandle(p $UpdateMutex)'
    StrCpy $UpdateMutex 0
  ${EndIf}
SectionEnd

; Deletes from packages what the updater writes there: pending.json and dropped.json, their
; temporary files, and the setups it downloads, "quorrel-setup-<version>.exe" and their
; ".partial" files.
Function un.RemoveUpdaterFiles
  Delete "$INSTDIR\packages\pending.json"
  Delete "$INSTDIR\packages\dropped.json"
  FindFirst $Handle $R9 "$INSTDIR\packages\*"
  ${DoWhile} $R9 != ""
    StrCpy $Text $R9
    StrCpy $Base "pending.json"
    StrCpy $Suffix ".tmp"
    Call un.IsOwnTemporary
    ${If} $Result != "yes"
      StrCpy $Text $R9
      StrCpy $Base "dropped.json"
      Call un.IsOwnTemporary
    ${EndIf}
    ${If} $Result != "yes"
      StrCpy $Scratch $R9 14
      StrCpy $Text $R9 "" 14
      StrCpy $Char $Text "" -4
      ${If} $Char S== ".exe"
        StrCpy $Text $Text -4
      ${Else}
        StrCpy $Char $Text "" -12
        StrCpy $Text $Text -12
      ${EndIf}
      ${If} $Char S== ".exe"
      ${OrIf} $Char S== ".exe.partial"
        ${If} $Scratch S== "quorrel-setup-"
          StrCpy $Allowed "0123456789."
          Call un.IsAllIn
        ${EndIf}
      ${EndIf}
    ${EndIf}
    ${If} $Result == "yes"
      Delete "$INSTDIR\packages\$R9"
    ${EndIf}
    FindNext $Handle $R9
  ${Loop}
  FindClose $Handle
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
  ; they work, and a setup while it installs. Ask the update processes to stop (an updater that
  ; has not started a setup yet starts none), then take the mutex and keep it to the end, so
  ; that none of them starts again meanwhile; the handles close when the uninstaller ends. A
  ; setup that is running is waited for; one that outlasts the wait leaves the installation as
  ; it is, and the request to stop is taken back.
  Push $INSTDIR
  Call un.FolderKey
  Pop $R0
  Push $INSTDIR
  Call un.ObjectNames
  Pop $R4
  Pop $R5
  ${If} $R4 != ""
    System::Call 'kernel32::CreateEventW(p 0, i 1, i 0, w R5) p .R1'
    ${If} $R1 P<> 0
      System::Call 'kernel32::SetEvent(p R1)'
    ${EndIf}
    System::Call 'kernel32::CreateMutexW(p 0, i 0, w R4) p .R2'
    ${If} $R2 P<> 0
      ${Do}
        ; Taken, or abandoned by a process that ended.
        System::Call 'kernel32::WaitForSingleObject(p R2, i 60000) i .R6'
        ${If} $R6 = 0
        ${OrIf} $R6 = 0x80
          ${ExitDo}
        ${EndIf}
        MessageBox MB_ICONEXCLAMATION|MB_RETRYCANCEL "$(UNINSTALL_BUSY_TEXT)" /SD IDCANCEL IDRETRY wait_again
        ${If} $R1 P<> 0
          System::Call 'kernel32::ResetEvent(p R1)'
        ${EndIf}
        SetErrorLevel 2
        Abort "$(UNINSTALL_BUSY_TEXT)"
        wait_again:
      ${Loop}
    ${EndIf}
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
  ; A program moved aside by an update may be what ran; its process, too, ends a moment late.
  StrCpy $1 0
  ${Do}
    Call un.RemoveOwnLeftovers
    ${If} $R8 != "left"
      ${ExitDo}
    ${EndIf}
    Sleep 200
    IntOp $1 $1 + 1
  ${LoopUntil} $1 >= 25
  StrCpy $Text $INSTDIR
  Call un.IsQuorrelInstallation
  ${If} $Result == "yes"
    Delete "$INSTDIR\LICENSE"
    Delete "$INSTDIR\THIRD-PARTY.md"
    Delete "$INSTDIR\installation.json"
  ${EndIf}
  Call un.RemoveUpdaterFiles
  RMDir "$INSTDIR\packages"
  ; This uninstaller runs from a copy; the file it was started from stays locked until that
  ; process has ended, which on a busy machine can be a moment after it started the copy.
  StrCpy $1 0
  ${Do}
    ClearErrors
    Delete "$INSTDIR\uninstall.exe"
    ${IfNot} ${Errors}
      ${ExitDo}
    ${EndIf}
    Sleep 200
    IntOp $1 $1 + 1
  ${LoopUntil} $1 >= 25
  RMDir "$INSTDIR"

  Delete "${SHORTCUT}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegValue HKCU "${RUN_KEY}" "Quorrel"
  ; The identity's name and icon for the notifications, which the program registers when it
  ; runs without its shortcut; the shortcut itself carried the identity.
  DeleteRegKey HKCU "Software\Classes\AppUserModelId\${APP_ID}"
  Call un.RemoveData
SectionEnd
