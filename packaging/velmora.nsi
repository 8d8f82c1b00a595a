; The Windows installer: both programs under Program Files, a Start-menu entry for the
; window, "Перекодировать в Velmora" on text files and the window in their "Open with",
; and an uninstaller that takes all of it away.
; makensis -INPUTCHARSET UTF8 -DGUI=<velmora.exe> -DCLI=<velmora-cli.exe> -DOUT=<setup file>
;          -DVERSION=<x.y.z> -DPUBLISHER=<maker>
Unicode true
Target amd64-unicode
!include "MUI2.nsh"
!include "FileFunc.nsh"

Name "Velmora ${VERSION}"
OutFile "${OUT}"
InstallDir "$PROGRAMFILES64\Velmora"
RequestExecutionLevel highest
SetCompressor /SOLID lzma

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "Velmora"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileDescription" "Velmora ${VERSION} setup"
VIAddVersionKey /LANG=1049 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "Copyright 2026 ${PUBLISHER}"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora"
; Every file the system counts as text, whatever its extension.
!define TEXT_VERB_KEY "Software\Classes\SystemFileAssociations\text\shell\Velmora"
!define TEXT_OPEN_WITH_KEY "Software\Classes\SystemFileAssociations\text\OpenWithList\velmora.exe"
!define APPLICATION_KEY "Software\Classes\Applications\velmora.exe"

Section "Velmora"
  SetOutPath "$INSTDIR"
  File "${GUI}"
  File "${CLI}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  SetShellVarContext all
  CreateShortcut "$SMPROGRAMS\Velmora.lnk" "$INSTDIR\velmora.exe"

  WriteRegStr HKLM "${TEXT_VERB_KEY}" "" "Перекодировать в Velmora"
  WriteRegStr HKLM "${TEXT_VERB_KEY}" "Icon" "$INSTDIR\velmora.exe"
  WriteRegStr HKLM "${TEXT_VERB_KEY}\command" "" '"$INSTDIR\velmora.exe" "%1"'
  WriteRegStr HKLM "${TEXT_OPEN_WITH_KEY}" "" ""
  WriteRegStr HKLM "${APPLICATION_KEY}" "FriendlyAppName" "Velmora"
  WriteRegStr HKLM "${APPLICATION_KEY}\shell\open\command" "" '"$INSTDIR\velmora.exe" "%1"'

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Velmora"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velmora.exe"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; In kilobytes, of what was installed.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Velmora.lnk"
  DeleteRegKey HKLM "${TEXT_VERB_KEY}"
  DeleteRegKey HKLM "${TEXT_OPEN_WITH_KEY}"
  DeleteRegKey HKLM "${APPLICATION_KEY}"
  Delete "$INSTDIR\velmora.exe"
  Delete "$INSTDIR\velmora-cli.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
