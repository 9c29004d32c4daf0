; Writes the names the setup script makes for the folder given with /D= to the file given with
; /OUT=, one a line in UTF-16LE (the update mutex, then the cancel event), so that the tests can
; hold them against the program's.
Unicode true
Target amd64-unicode
RequestExecutionLevel user
SilentInstall silent
OutFile "${QUORREL_OUTPUT}"

!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include "${__FILEDIR__}\..\..\installer\object_names.nsh"
!insertmacro ObjectNames ""

Section
  ${GetParameters} $0
  ${GetOptions} $0 "/OUT=" $1
  Push $INSTDIR
  Call ObjectNames
  Pop $2
  Pop $3
  FileOpen $4 $1 w
  FileWriteUTF16LE $4 "$2$\n$3$\n"
  FileClose $4
SectionEnd
