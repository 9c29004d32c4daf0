; The names of the named objects that tie one installation's update processes, updater, setup
; and uninstaller together, made as the program makes them (src/win/update/object_names.cpp):
; "Local\Quorrel.Update.<key>" and "Local\Quorrel.Cancel.<key>", where the key is the first 16
; bytes, in lower-case hexadecimal, of the SHA-256 of the folder key below in UTF-16LE. Its fixed
; length keeps the names within the system's limit, however long the folder's path.
;
; Needs LogicLib.nsh and WordFunc.nsh. Insert with !insertmacro ObjectNames "" (the setup) or
; "un." (the uninstaller).

!macro ObjectNames un
; The key of the folder on the stack: its long path, lower-cased, with "/" for "\" and no
; trailing separator.
Function ${un}FolderKey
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

; For the folder on the stack, leaves the update mutex's name on the stack and the cancel
; event's name under it; both empty when the system could not make the digest.
Function ${un}ObjectNames
  Call ${un}FolderKey
  Exch $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  Push $7
  Push $R0
  Push $R1
  Push $R2
  Push $R3
  Push $R4
  StrCpy $7 ""
  System::Call 'bcrypt::BCryptOpenAlgorithmProvider(*p .r1, w "SHA256", p 0, i 0) i .r2'
  ${If} $2 = 0
    System::Call 'bcrypt::BCryptCreateHash(p r1, *p .r3, p 0, i 0, p 0, i 0, i 0) i .r2'
    ${If} $2 = 0
      StrLen $4 $0
      IntOp $4 $4 * 2
      System::Call 'bcrypt::BCryptHashData(p r3, w r0, i r4, i 0) i .r2'
      System::Alloc 32
      Pop $5
      ${If} $2 = 0
        System::Call 'bcrypt::BCryptFinishHash(p r3, p r5, i 32, i 0) i .r2'
      ${EndIf}
      ${If} $2 = 0
        ; The first 16 bytes, read as four little-endian words, in the order they lie.
        System::Call '*$5(i .R0, i .R1, i .R2, i .R3)'
        !insertmacro _ObjectNamesWordHex $R0
        !insertmacro _ObjectNamesWordHex $R1
        !insertmacro _ObjectNamesWordHex $R2
        !insertmacro _ObjectNamesWordHex $R3
      ${EndIf}
      System::Free $5
      System::Call 'bcrypt::BCryptDestroyHash(p r3)'
    ${EndIf}
    System::Call 'bcrypt::BCryptCloseAlgorithmProvider(p r1, i 0)'
  ${EndIf}
  ${If} $7 != ""
    StrCpy $0 "Local\Quorrel.Update.$7"
    StrCpy $1 "Local\Quorrel.Cancel.$7"
  ${Else}
    StrCpy $0 ""
    StrCpy $1 ""
  ${EndIf}
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Pop $R0
  Pop $7
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Exch $1
  Exch
  Exch $0
FunctionEnd
!macroend

; Appends the four bytes of a word, lowest first, to $7 in hexadecimal ($R4 is scratch).
!macro _ObjectNamesWordHex word
  ${For} $R4 0 3
    IntOp $6 ${word} & 0xff
    IntFmt $6 "%02x" $6
    StrCpy $7 "$7$6"
    IntOp ${word} ${word} >> 8
  ${Next}
!macroend
