#include "tests/hook/hook_run.h"

#include "tests/support/error_box.h"

void ExpectPresented(HookRun& run, const std::string& which) {
    const HRESULT result = run.screen.Device()->Present(nullptr, nullptr, nullptr, nullptr);
    run.checks.Expect(result == S_OK, which + " returns S_OK, not " + std::to_string(result));
}

void ExpectNoErrorBox(HookRun& run) {
    HWND box = WaitForErrorBox(kNoErrorBoxWaitMs);
    if (!run.checks.Expect(box == nullptr, "no error box; it says: " + (box ? ErrorBoxText(box) : ""))) {
        CloseErrorBox(box);
    }
}
