// A library without the plugin entry points.
#include <cstdint>

extern "C" int32_t NotAPlugin() { return 7; }
