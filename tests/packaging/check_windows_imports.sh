#!/usr/bin/env bash
# The Windows exe imports only DLLs that every Windows has: MinGW's own runtime is linked in.
# Usage: check_windows_imports.sh grafexp.exe
set -euo pipefail
exe=$1
imports=$(i686-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr '[:lower:]' '[:upper:]' | sort -u)
echo "imports:" $imports
test -n "$imports"
for dll in $imports; do
  case "$dll" in
    KERNEL32.DLL | USER32.DLL | GDI32.DLL | MSVCRT.DLL | OLE32.DLL | OLEAUT32.DLL | OLEACC.DLL | WINMM.DLL) ;;
    *) echo "imports $dll, which Windows does not ship" >&2; exit 1 ;;
  esac
done
