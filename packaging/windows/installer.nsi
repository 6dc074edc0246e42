; The Windows installer: the program into the user's own programs folder
; (no administrator needed, as on a school's managed computers), a
; Start-menu entry, the .hfe and .tb1 tables opening with the program, and
; an uninstaller listed under "Apps".
; makensis -DVERSION=1.0.0 -DSTAGE=<folder with the files> -DOUTFILE=<setup.exe>
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define NAME "Fermentalyskopie"
!define PROGID_HFE "Fermentalyskopie.Hefegaerung"
!define PROGID_TB1 "Fermentalyskopie.XyTabelle"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Fermentalyskopie"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
InstallDirRegKey HKCU "Software\${NAME}" "InstallDir"

!include "MUI2.nsh"
!define MUI_FINISHPAGE_RUN "$INSTDIR\fermentalyskopie.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; A table type: its description, icon and the command that opens it.
!macro TableType EXT PROGID DESCRIPTION
    WriteRegStr HKCU "Software\Classes\.${EXT}" "" "${PROGID}"
    WriteRegStr HKCU "Software\Classes\${PROGID}" "" "${DESCRIPTION}"
    WriteRegStr HKCU "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\fermentalyskopie.exe,0"
    WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\fermentalyskopie.exe" "%1"'
!macroend

!macro RemoveTableType EXT PROGID
    ReadRegStr $0 HKCU "Software\Classes\.${EXT}" ""
    StrCmp $0 "${PROGID}" 0 +2
        DeleteRegKey HKCU "Software\Classes\.${EXT}"
    DeleteRegKey HKCU "Software\Classes\${PROGID}"
!macroend

Section "Fermentalyskopie"
    SetOutPath "$INSTDIR"
    File "${STAGE}\fermentalyskopie.exe"
    File "${STAGE}\fermentalyskopie-window.dll"
    File "${STAGE}\LIESMICH.txt"
    SetOutPath "$INSTDIR\Lizenzen"
    File "${STAGE}\Lizenzen\*.txt"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\fermentalyskopie.exe" "" \
        "$INSTDIR\fermentalyskopie.exe" 0 SW_SHOWNORMAL "" "Tabellen und Auswertungen für Biologie-Praktika"

    !insertmacro TableType "hfe" "${PROGID_HFE}" "Fermentalyskopie: Hefegärung"
    !insertmacro TableType "tb1" "${PROGID_TB1}" "Fermentalyskopie: xy-Tabelle"
    ; Tell Explorer that the file types changed.
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    WriteRegStr HKCU "Software\${NAME}" "InstallDir" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\fermentalyskopie.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${NAME}.lnk"
    !insertmacro RemoveTableType "hfe" "${PROGID_HFE}"
    !insertmacro RemoveTableType "tb1" "${PROGID_TB1}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
    Delete "$INSTDIR\fermentalyskopie.exe"
    Delete "$INSTDIR\fermentalyskopie-window.dll"
    Delete "$INSTDIR\LIESMICH.txt"
    Delete "$INSTDIR\Lizenzen\*.txt"
    RMDir "$INSTDIR\Lizenzen"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    DeleteRegKey HKCU "Software\${NAME}"
SectionEnd
