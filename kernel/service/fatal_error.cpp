#include "kernel/service/fatal_error.h"

#include <cstdio>

namespace {

// Static: the box's thread reads it after the caller has gone on. Each path
// that shows a box also ends the kernel's service, so it is written once.
char fatalErrorText[kFatalErrorTextSize];

}  // namespace

void ShowFatalError(IFatalErrorBox& box, const char* message) {
    std::snprintf(fatalErrorText, sizeof fatalErrorText,
                  "The following error occured:\n\n%s\n\nBy pressing OK the game should continue running without "
                  "problems. Veltrane services will, however, not be available!",
                  message);
    box.Show(fatalErrorText);
}
