#!/bin/sh
# Runs check-layers.sh on a tree of one file at a time: each include that
# runs upwards must fail the check, each that runs downwards pass it.
set -u
check="$(dirname "$0")/check-layers.sh"
. "$(dirname "$0")/cases.sh"

expect() {
    outcome=$1 file=$2 line=$3
    rm -rf "${work:?}"/*
    mkdir -p "$work/$(dirname "$file")"
    printf '%s\n' "$line" >"$work/$file"
    if sh "$check" "$work" >/dev/null; then result=passes; else result=fails; fi
    verdict "$outcome" "$result" "the check on $file: $line"
}

expect fails platform/tick_count.h '#include "kernel/keyboard_device.h"'
expect fails platform/win32/code_patch.cpp '  #  include "backends/win32/dinput_keyboard.h"'
expect fails gamedata/layout.h '#include "plugin/plugin_state.h"'
expect fails kernel/service/input.cpp '#include "backends/headless/scripted_keyboard.h"'
expect fails kernel/service/kernel.cpp '#include "dll/hook_info.h"'
expect fails backends/win32/box.h '#include "dll/in_game_kernel.h"'
expect fails plugin/completion.cpp '#include "kernel/common_prefix.h"'
expect fails gamesim/game.cpp '#include "plugin/movement.h"'
expect fails text/wildcard.cpp '#include "kernel/cmdsystem/cmd_system.h"'
expect fails gamedata/game_build.h '#include "text/wildcard.h"'
expect fails include/quorvel/sdk.h '#include "platform/tick_count.h"'
expect fails kernel/cmdsystem/cmd_system_registry.cpp '#include "kernel/service/plugin_manager.h"'
expect fails kernel/cmdsystem/builtins.h '#include "kernel/console/console.h"'
expect fails kernel/console/console.cpp '#include "kernel/service/kernel.h"'
expect fails kernel/key_handler.h '#include "kernel/cmdsystem/cmd_system.h"'

expect passes platform/win32/code_patch.cpp '#include "platform/held_threads.h"'
expect passes kernel/service/kernel.cpp '#include "gamedata/game_versions.h"'
expect passes backends/headless/keyboard.h '#include "kernel/keyboard_device.h"'
expect passes dll/dll_main.cpp '#include "backends/win32/thread_message_box.h"'
expect passes plugin/entry.cpp '#include "quorvel/plugin.h"'
expect passes plugin/completion.cpp '#include "text/common_prefix.h"'
expect passes kernel/cmdsystem/cmd_system_listing.cpp '#include "text/wildcard.h"'
expect passes text/file_name_completion.cpp '#include "platform/directory_listing.h"'
expect passes kernel/service/kernel.cpp '#include <windows.h>'
expect passes platform/memory_access.h '// #include "kernel/kernel.h" would run upwards'
expect passes tools/shell/shell.h '#include "dll/hook_info.h"'
expect passes kernel/service/kernel.cpp '#include "kernel/console/console.h"'
expect passes kernel/console/con_key_handler.h '#include "kernel/cmdsystem/cmd_system.h"'
expect passes kernel/cmdsystem/key_binder.h '#include "kernel/key_handler.h"'
expect passes kernel/service/plugin.h '#include "kernel/service/crash_report.h"'

finish
