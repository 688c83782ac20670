#!/bin/sh
# Runs check-zero-cells.sh on one line of source at a time: each braced form
# must fail the check, each sound one pass it.
set -u
check="$(dirname "$0")/check-zero-cells.sh"
. "$(dirname "$0")/cases.sh"

expect() {
    outcome=$1 line=$2
    printf '%s\n' "$line" >"$work/case.cpp"
    if sh "$check" "$work" >/dev/null; then result=passes; else result=fails; fi
    verdict "$outcome" "$result" "the check on: $line"
}

expect fails 'return CvarValue{};'
expect fails 'value = CvarValue {};'
expect fails 'CvarValue value = {};'
expect fails 'CvarValue value{};'
expect fails 'CvarValue value = { 0 };'
expect fails 'static CvarValue cells[2] = {};'
expect fails 'AddCvar("x", CVAR_INT, {});'
expect fails 'system->RegisterCvar("x", 1, nullptr, CVAR_INT, {}, nullptr, 0, nullptr);'
expect fails 'plugin->SetCvar("x", CVAR_INT, {5});'

expect passes 'CvarValue value = CvarZero();'
expect passes 'typedef union CvarValue {'
expect passes 'CvarValue* cell = nullptr;'
expect passes 'static CvarValue cells[3];'
expect passes 'std::vector<CvarValue> seen{};'
expect passes 'AddCvar("x", CVAR_INT, CvarFromInt(0));'
expect passes '// write CvarZero(), not CvarValue{} or = {}'
expect passes ' * CvarValue x{} sets four bytes'
expect passes 'RegisterCommand("run", OWNER_KERNEL, [] { Run(); }, nullptr, nullptr, 0);'

finish
