// The Direct3D 8 runtime the loader stands in front of: the DLL
// quorvel-chain.txt names (chain_file.h), else the system's d3d8.dll. A chained one that does not load, or has no
// Direct3DCreate8, is logged and the system's taken instead: the game must
// get its Direct3D 8 either way.
#ifndef QUORVEL_LOADER_NEXT_RUNTIME_H
#define QUORVEL_LOADER_NEXT_RUNTIME_H

#include <string>

#include <windows.h>

struct NextRuntime {
    HMODULE module;    // null when no runtime loads at all
    std::string path;  // as loaded, for the log
};

// Loaded on the first call, kept for the life of the process.
const NextRuntime& TheNextRuntime();

// The system's d3d8.dll, loaded on the first call and kept: where the
// chain cannot be used, and for calls that come back to the loader.
const NextRuntime& TheSystemRuntime();

// An export of runtime, null when it has none.
template <typename Function>
Function RuntimeExport(const NextRuntime& runtime, const char* name) {
    return runtime.module == nullptr
               ? nullptr
               : reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(runtime.module, name)));
}

template <typename Function>
Function NextRuntimeExport(const char* name) {
    return RuntimeExport<Function>(TheNextRuntime(), name);
}

#endif
