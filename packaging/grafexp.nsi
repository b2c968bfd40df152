; The Windows installer, with a Spanish interface. It installs for the whole machine into Program
; Files: the exe, its icon and the README, a Start-menu shortcut with the icon, and an uninstaller
; registered in Add/Remove Programs with the icon and the version. /S installs without a question,
; as IT deploys to a room of computers, and the uninstaller's /S removes everything.
; makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0.1 -DSTAGE=<folder with grafexp.exe, grafexp.ico, README.md> -DOUTFILE=<setup.exe> grafexp.nsi
Unicode true
!include "MUI2.nsh"
!include "FileFunc.nsh"

!define PRODUCT "Funciones exponenciales"
!define PUBLISHER "grafexp"
!define UNINSTALLER "Desinstalar.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\grafexp"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\grafexp"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define MUI_ICON "${STAGE}\grafexp.ico"
!define MUI_UNICON "${STAGE}\grafexp.ico"
!define MUI_ABORTWARNING
; "Bienvenido al Asistente de Instalación de Funciones exponenciales" takes three lines.
!define MUI_WELCOMEPAGE_TITLE_3LINES
!define MUI_FINISHPAGE_TITLE_3LINES
!define MUI_FINISHPAGE_RUN "$INSTDIR\grafexp.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SpanishInternational"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_SPANISHINTERNATIONAL} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_SPANISHINTERNATIONAL} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_SPANISHINTERNATIONAL} "FileDescription" "Instalación de ${PRODUCT}"
VIAddVersionKey /LANG=${LANG_SPANISHINTERNATIONAL} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SPANISHINTERNATIONAL} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SPANISHINTERNATIONAL} "LegalCopyright" "Copyright (C) 2026 grafexp"

; Shortcut and Add/Remove Programs entry for every user of the machine.
Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  ; The files' own times are not kept in the installer, so that the same files make the same installer.
  SetDateSave off
  File "${STAGE}\grafexp.exe"
  File "${STAGE}\grafexp.ico"
  File "${STAGE}\README.md"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortCut "${SHORTCUT}" "$INSTDIR\grafexp.exe" "" "$INSTDIR\grafexp.ico" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\grafexp.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Removes the files the installer put there, by name, and the folder only once it is empty, so that
; nothing else is lost if the folder was chosen by hand and holds other files.
Section "Uninstall"
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\grafexp.exe"
  Delete "$INSTDIR\grafexp.ico"
  Delete "$INSTDIR\README.md"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
