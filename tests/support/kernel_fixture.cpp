#include "tests/support/kernel_fixture.h"

#include "tests/support/ring_text.h"

KernelTest::KernelTest() {
    kernel.Start(false);
    kernel.console->widthPx = 256 * 8;
    kernel.console->RewrapBuffer();
    printedUpTo = kernel.console->writeLine;
}

std::vector<std::string> KernelTest::Submit(const std::string& line) {
    kernel.console->SetInputLine(line.c_str());
    kernel.console->MoveCursorToEnd();
    kernel.consoleKeys->OnKeyDown(kKeyEnter);
    return TakePrinted();
}

std::vector<std::string> KernelTest::TakePrinted() {
    std::vector<std::string> printed = PrintedSince(*kernel.console, printedUpTo);
    printedUpTo = kernel.console->writeLine;
    return printed;
}

std::string PluginFile(const std::string& name) {
#if defined(_WIN32)
    return name + ".dll";
#else
    return "./" + name + ".so";
#endif
}
