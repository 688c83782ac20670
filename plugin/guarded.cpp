/*
 * Prints Guard's failure line; with name null it reads "Plugin Parlow failed in frame callback!".
 */
#include "plugin/guarded.h"

namespace parlow {

void ReportFailure(const char* what, const char* name) {
    const bool named = name != nullptr;
    plugin.console->Print("Plugin Parlow failed in %s%s%s!", what, named ? " " : "", named ? name : "");
}

}  // namespace parlow
