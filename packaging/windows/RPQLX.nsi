; The setup program of RPQLX for Windows, built by scripts/windows-setup.sh with NSIS from the
; deploy folder of the Windows build:
;   makensis -DVERSION=<x.y.z> -DFILES=<list of the deploy folder, made by the script>
;            -DOUTFILE=<setup .exe> RPQLX.nsi
; It installs for the whole machine (Program Files, the uninstall entry under HKLM). The office's
; own files in the program's folder - Server.Dat, RPQLX.ini and the report templates RP_*.frf -
; are written only where none exists, so an upgrade leaves them as the office made them; the
; shipped templates are always renewed in the "templates" folder beside them, to compare with.
; The uninstaller removes everything the setup wrote except those office files.

; A 64-bit setup program: the programs are 64-bit, and so is every office PC.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!ifndef VERSION
  !error "VERSION is not defined"
!endif
!ifndef FILES
  !error "FILES (the deploy folder's list) is not defined"
!endif
!ifndef OUTFILE
  !define OUTFILE "RPQLX-setup-${VERSION}.exe"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\RPQLX"
!define PRODUCT_KEY "Software\RPQLX"

!include "${FILES}"

Name "RPQLX ${VERSION}"
Caption "RPQLX ${VERSION} Setup"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\RPQLX"
InstallDirRegKey HKLM "${PRODUCT_KEY}" "InstallDir"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "RPQLX"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "RPQLX Setup"
VIAddVersionKey "LegalCopyright" ""

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "RPQLX"
  SetOutPath "$INSTDIR"
  SetOverwrite on
  !insertmacro RPQLX_INSTALL_FILES
  ; The office's files: only where there are none yet.
  SetOutPath "$INSTDIR"
  SetOverwrite off
  !insertmacro RPQLX_INSTALL_OFFICE_FILES
  SetOverwrite on

  WriteUninstaller "$INSTDIR\Uninstall.exe"
  WriteRegStr HKLM "${PRODUCT_KEY}" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${PRODUCT_KEY}" "Version" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "RPQLX"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\RPQLX.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  !insertmacro RPQLX_UNINSTALL_FILES
  Delete "$INSTDIR\Uninstall.exe"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "${PRODUCT_KEY}"
  DetailPrint "Kept: Server.Dat, RPQLX.ini and the report templates RP_*.frf in $INSTDIR"
  ; Empty only when the office kept none of its files here.
  RMDir "$INSTDIR"
SectionEnd
