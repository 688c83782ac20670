# What the checks of Windows modules share; sourced. Each sets failed=1 and
# says why through fail.
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Fails for every DLL that module's headers (objdump -p) import and that is
# not in the list allowed (lower case, space separated).
check_imports() {
    for imported in $(echo "$2" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z'); do
        case " $(echo $3) " in
            *" $imported "*) ;;
            *) fail "$1 imports $imported, which is not one of: $(echo $3)" ;;
        esac
    done
}

# Reads module's headers (objdump -p) into headers; fails unless the module
# is 32-bit Windows code.
read_i386_headers() {
    headers=$($objdump -p "$1") || { echo "FAIL: cannot read $1"; exit 1; }
    echo "$headers" | grep -q "file format pei-i386" || fail "$1 is not 32-bit Windows code"
}
