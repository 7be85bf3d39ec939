; The setup for Windows players: puts the programs and the read-me of the zip into the game folder
; (the folder holding Gorvath.exe), adds Start-menu entries and registers an uninstaller that
; removes exactly those files again. Made by the "setup" target (WindowsSetup.cmake), which passes
; VERSION, VERSION4, PUBLISHER, STAGE (the zip's files) and OUTFILE.
;
; Where it registers: it asks for no administrator rights. A game folder it can write then is the
; current user's (HKCU, the user's Start menu), unless the setup runs as administrator and the
; folder lies in a Program Files folder, which only administrators may change: then it is the
; machine's (HKLM, every user's Start menu). A folder it cannot write needs administrator rights:
; the setup offers to start itself again as administrator (silently it fails with exit code 3).
;
; Exit codes of a silent run: 2 when the folder holds no Gorvath.exe (or none was found and no /D=
; given), 3 when it cannot be written. Nothing is written then.

Unicode true
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh

!define NAME "Brakmoor 2"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Brakmoor 2"
!define UNINSTALLER "Uninstall Brakmoor 2.exe"
!define MENU_FOLDER "Brakmoor 2"
!define LAUNCHER "Brakmoor 2.exe"
!define CAR_INSTALLER "Gearhoard.exe"
!define CLI "gearhoard-cli.exe"
!define READ_ME "Brakmoor 2 read me.txt"
!define GAME "Gorvath.exe"

Name "${NAME}"
OutFile "${OUTFILE}"
BrandingText "${NAME} ${VERSION}"
; No InstallDir: an empty $INSTDIR in .onInit tells that no /D= was given.
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION4}"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${NAME} setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "${PUBLISHER}"

; "user" or "machine": where the setup registers, or where the uninstaller found the registration.
Var Scope

!define MUI_ABORTWARNING
!define MUI_DIRECTORYPAGE_TEXT_TOP "Brakmoor 2 goes into the game's own folder, the folder that holds ${GAME}. Choose that folder.$\r$\n$\r$\nThe setup adds the launcher (${LAUNCHER}), the car installer (${CAR_INSTALLER}, ${CLI}) and a read-me, and changes nothing else there."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Game folder (holding ${GAME})"
!define MUI_PAGE_HEADER_TEXT "Choose the game folder"
!define MUI_PAGE_HEADER_SUBTEXT "The folder of the game, holding ${GAME}."
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "Brakmoor 2 is in the game folder. Start it from the Start menu: Brakmoor 2 (the launcher) or Gearhoard (the car installer)."
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "The uninstaller removes the programs of Brakmoor 2 and its read-me from the game folder, and its Start-menu entries. The game, its cars and the rosters (data\opponent.txt, data\OPPONENT.OLD, data\history) and every car package stay as they are."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; Looks for ${GAME} in the subfolders of the folder on the stack and in their subfolders; sets
; $INSTDIR to the first folder holding it.
Function SearchUnder
    Exch $R0
    Push $R1
    Push $R2
    Push $R3
    Push $R4
    ClearErrors
    FindFirst $R1 $R2 "$R0\*"
    ${DoWhile} $R2 != ""
        ${If} $R2 != "."
        ${AndIf} $R2 != ".."
        ${AndIf} ${FileExists} "$R0\$R2\*.*"
            ${If} ${FileExists} "$R0\$R2\${GAME}"
                StrCpy $INSTDIR "$R0\$R2"
                ${Break}
            ${EndIf}
            FindFirst $R3 $R4 "$R0\$R2\*"
            ${DoWhile} $R4 != ""
                ${If} $R4 != "."
                ${AndIf} $R4 != ".."
                ${AndIf} ${FileExists} "$R0\$R2\$R4\${GAME}"
                    StrCpy $INSTDIR "$R0\$R2\$R4"
                    ${Break}
                ${EndIf}
                FindNext $R3 $R4
            ${Loop}
            FindClose $R3
            ${If} $INSTDIR != ""
                ${Break}
            ${EndIf}
        ${EndIf}
        FindNext $R1 $R2
    ${Loop}
    FindClose $R1
    Pop $R4
    Pop $R3
    Pop $R2
    Pop $R1
    Pop $R0
FunctionEnd

!macro SearchUnder FOLDER
    ${If} $INSTDIR == ""
        Push "${FOLDER}"
        Call SearchUnder
    ${EndIf}
!macroend

; The folder the setup was started from when it holds the game, else the first game folder found in
; the usual places; else $INSTDIR stays empty and the directory page asks.
Function ProposeFolder
    ${If} ${FileExists} "$EXEDIR\${GAME}"
        StrCpy $INSTDIR $EXEDIR
        Return
    ${EndIf}
    StrCpy $0 $WINDIR 2
    ${If} ${FileExists} "$0\Games\${GAME}"
        StrCpy $INSTDIR "$0\Games"
        Return
    ${EndIf}
    !insertmacro SearchUnder "$0\Games"
    !insertmacro SearchUnder "$PROGRAMFILES64"
    ReadEnvStr $1 "ProgramFiles(x86)"
    ${If} $1 != ""
        !insertmacro SearchUnder "$1"
    ${EndIf}
FunctionEnd

; Pushes "ok", "nogame" or "readonly" for $INSTDIR, and sets $Scope for it. The write test leaves
; nothing behind.
Function CheckFolder
    ${If} $INSTDIR == ""
    ${OrIfNot} ${FileExists} "$INSTDIR\${GAME}"
        Push nogame
        Return
    ${EndIf}
    ClearErrors
    FileOpen $0 "$INSTDIR\brakmoor2-setup-write-test.tmp" w
    ${If} ${Errors}
        Push readonly
        Return
    ${EndIf}
    FileClose $0
    Delete "$INSTDIR\brakmoor2-setup-write-test.tmp"
    StrCpy $Scope user
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 == "Admin"
        StrLen $1 $PROGRAMFILES64
        StrCpy $2 $INSTDIR $1
        ReadEnvStr $3 "ProgramFiles(x86)"
        StrLen $4 $3
        StrCpy $5 $INSTDIR $4
        ${If} $2 == $PROGRAMFILES64
        ${OrIf} $5 == $3
            StrCpy $Scope machine
        ${EndIf}
    ${EndIf}
    Push ok
FunctionEnd

; The setup itself takes /D=FOLDER only unquoted and last; a caller that quotes every argument
; holding a space (PowerShell, Wine from a shell) passes "/D=FOLDER": take that too.
Function QuotedFolderOption
    StrLen $1 $CMDLINE
    StrCpy $0 0
    ${DoWhile} $0 < $1
        StrCpy $2 $CMDLINE 4 $0
        ${If} $2 == '"/D='
            IntOp $0 $0 + 4
            StrCpy $3 ""
            ${DoWhile} $0 < $1
                StrCpy $2 $CMDLINE 1 $0
                ${If} $2 == '"'
                    ${Break}
                ${EndIf}
                StrCpy $3 "$3$2"
                IntOp $0 $0 + 1
            ${Loop}
            ; Built apart: $INSTDIR loses a trailing space on every change.
            StrCpy $INSTDIR $3
            Return
        ${EndIf}
        IntOp $0 $0 + 1
    ${Loop}
FunctionEnd

Function .onInit
    ${If} $INSTDIR == ""
        Call QuotedFolderOption
    ${EndIf}
    ${If} $INSTDIR == ""
        Call ProposeFolder
    ${EndIf}
    ${If} ${Silent}
        Call CheckFolder
        Pop $0
        ${If} $0 == nogame
            SetErrorLevel 2
            Quit
        ${ElseIf} $0 == readonly
            SetErrorLevel 3
            Quit
        ${EndIf}
    ${EndIf}
FunctionEnd

Function DirectoryLeave
    Call CheckFolder
    Pop $0
    ${If} $0 == nogame
        MessageBox MB_OK|MB_ICONEXCLAMATION "The folder$\r$\n$\r$\n$INSTDIR$\r$\n$\r$\nholds no ${GAME}, so it is not the game folder: Brakmoor 2 works only in the folder of the game.$\r$\n$\r$\nChoose the folder that holds ${GAME}."
        Abort
    ${ElseIf} $0 == readonly
        MessageBox MB_YESNO|MB_ICONEXCLAMATION "Only an administrator may change the folder$\r$\n$\r$\n$INSTDIR$\r$\n$\r$\nStart the setup again as administrator?" IDNO stay
        ExecShell "runas" "$EXEPATH" "/D=$INSTDIR"
        Quit
        stay:
        Abort
    ${EndIf}
FunctionEnd

Section
    ${If} $Scope == machine
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
    ; An older version's programs are replaced; nothing else of the folder is touched.
    SetOverwrite on
    SetOutPath $INSTDIR
    File "${STAGE}/${LAUNCHER}"
    File "${STAGE}/${CAR_INSTALLER}"
    File "${STAGE}/${CLI}"
    File "${STAGE}/${READ_ME}"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    CreateDirectory "$SMPROGRAMS\${MENU_FOLDER}"
    ; The output folder is the shortcuts' working folder: the programs work in the game folder.
    SetOutPath $INSTDIR
    CreateShortcut "$SMPROGRAMS\${MENU_FOLDER}\${NAME}.lnk" "$INSTDIR\${LAUNCHER}" "" \
        "$INSTDIR\${LAUNCHER}" 0 SW_SHOWNORMAL "" "Start the game, the car installer or the track installer"
    CreateShortcut "$SMPROGRAMS\${MENU_FOLDER}\Gearhoard.lnk" "$INSTDIR\${CAR_INSTALLER}" "" \
        "$INSTDIR\${CAR_INSTALLER}" 0 SW_SHOWNORMAL "" "Choose the cars the computer opponents drive"

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${LAUNCHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The registration that names this folder: the current user's, else the machine's. A key naming
; another game folder (installed there later) is left alone.
Function un.onInit
    StrCpy $Scope ""
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        StrCpy $Scope user
    ${ElseIf} $1 == $INSTDIR
        StrCpy $Scope machine
        ClearErrors
        FileOpen $2 "$INSTDIR\brakmoor2-setup-write-test.tmp" w
        ${If} ${Errors}
            MessageBox MB_OK|MB_ICONEXCLAMATION "Brakmoor 2 is installed for every user of this computer: only an administrator may uninstall it. Start the uninstaller again as administrator." /SD IDOK
            SetErrorLevel 3
            Quit
        ${EndIf}
        FileClose $2
        Delete "$INSTDIR\brakmoor2-setup-write-test.tmp"
    ${EndIf}
FunctionEnd

Section "Uninstall"
    ${If} $Scope == machine
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
    ; Exactly the files the setup put there: the game's files, the rosters, the car packages and
    ; whatever the programs wrote stay, and so does the folder.
    Delete "$INSTDIR\${LAUNCHER}"
    Delete "$INSTDIR\${CAR_INSTALLER}"
    Delete "$INSTDIR\${CLI}"
    Delete "$INSTDIR\${READ_ME}"
    ; Run in place (_?=) it cannot remove itself now: then at the next restart.
    Delete /REBOOTOK "$INSTDIR\${UNINSTALLER}"
    ${If} $Scope != ""
        Delete "$SMPROGRAMS\${MENU_FOLDER}\${NAME}.lnk"
        Delete "$SMPROGRAMS\${MENU_FOLDER}\Gearhoard.lnk"
        ; Only when empty.
        RMDir "$SMPROGRAMS\${MENU_FOLDER}"
        DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ${EndIf}
SectionEnd
