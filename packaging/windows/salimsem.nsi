; SPDX-FileCopyrightText: 2026 The 살림셈표 authors
; SPDX-License-Identifier: GPL-3.0-or-later

; The installer of 살림셈표 for Windows, made by cmake/WindowsPackaging.cmake
; (`make windows-package`), which defines VERSION, VERSION4, STAGE (the folder of the programs),
; ICON and OUTFILE.
;
; It installs for the current user only, without administrator rights, into
; %LOCALAPPDATA%\Programs\salimsem; puts 살림셈표 in the Start menu and on the desktop; and
; enters the game in the list of installed programs. The file installed.txt beside the game
; tells it that it is installed, so that it keeps its records in the player's own data folder
; (%APPDATA%\salimsem\salimsem), never beside the program. The uninstaller removes exactly the
; files it installed and leaves those records. /S installs or uninstalls silently.

; A 64-bit installer for the 64-bit game: it runs wherever the game does.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define APP_NAME "살림셈표"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\salimsem"
!define SETTINGS_KEY "Software\salimsem\salimsem"

Name "${APP_NAME}"
Caption "${APP_NAME} ${VERSION} 설치"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\salimsem"
InstallDirRegKey HKCU "${SETTINGS_KEY}" "InstallDir"
BrandingText "${APP_NAME} ${VERSION}"

VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=1042 "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=1042 "FileDescription" "${APP_NAME} 설치 프로그램"
VIAddVersionKey /LANG=1042 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1042 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1042 "CompanyName" "salimsem"
VIAddVersionKey /LANG=1042 "LegalCopyright" "salimsem"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\salimsem.exe"
!define MUI_FINISHPAGE_RUN_TEXT "지금 ${APP_NAME} 시작하기"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Korean"

Section "install"
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "${STAGE}\salimsem.exe"
    File "${STAGE}\salimsem-report.exe"
    File "${STAGE}\OFL.txt"
    File "${STAGE}\LICENSE.txt"
    File "${STAGE}\NOTICES.txt"
    File "${STAGE}\RESEARCH_BASIS.md"
    File "${STAGE}\RESEARCH_BASIS.html"
    FileOpen $0 "$INSTDIR\installed.txt" w
    FileWrite $0 "This copy of salimsem was installed. It keeps its records in$\r$\n"
    FileWrite $0 "%APPDATA%\salimsem\salimsem\session_logs\ (uninstalling leaves them there).$\r$\n"
    FileClose $0
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortCut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\salimsem.exe" "" "$INSTDIR\salimsem.exe" 0
    CreateShortCut "$DESKTOP\${APP_NAME}.lnk" "$INSTDIR\salimsem.exe" "" "$INSTDIR\salimsem.exe" 0

    WriteRegStr HKCU "${SETTINGS_KEY}" "InstallDir" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "salimsem"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\salimsem.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    ; Only what the installer put down: a player's records (in %APPDATA%, or a session_logs
    ; folder that an older portable copy left here) stay where they are.
    Delete "$INSTDIR\salimsem.exe"
    Delete "$INSTDIR\salimsem-report.exe"
    Delete "$INSTDIR\OFL.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\NOTICES.txt"
    Delete "$INSTDIR\RESEARCH_BASIS.md"
    Delete "$INSTDIR\RESEARCH_BASIS.html"
    Delete "$INSTDIR\installed.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${APP_NAME}.lnk"
    Delete "$DESKTOP\${APP_NAME}.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKCU "Software\salimsem"
SectionEnd
