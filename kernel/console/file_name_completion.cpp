#include "kernel/console/con_key_handler.h"
#include "text/file_name_completion.h"

void ConKeyHandler::CompleteFileName(int32_t argumentIndex) {
    // The argument as the line was just split for completion.
    if (argumentIndex == 0) text::CompleteFileName(console, cmdSystem.GetArg(0, CVAR_STRING).asString);
}
