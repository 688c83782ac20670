// Present as the kernel must find it: code inside d3d8.dll, the module the
// game's process knows by that name, which is this loader. The next
// runtime's Present lies in another module, anywhere in the address space
// (on 64-bit Windows farther than the record's 32-bit offset reaches), so
// the device's method table is pointed at a stub here that only passes the
// call on; the kernel puts its jump on the stub.
#ifndef QUORVEL_LOADER_PRESENT_STUB_H
#define QUORVEL_LOADER_PRESENT_STUB_H

// The stub's first byte, where the kernel writes its jump.
const void* PresentStubCode();

// True when methods, a device's method table, lies in a loaded module's
// image: a static table, the one all the runtime's devices share, which
// lives as long as the module. A table anywhere else (the heap) is the
// device's own, gone with it, and the game's devices will get others.
bool IsSharedMethodTable(void** methods);

// Sends Present of every device sharing methods (the runtime's table, met
// on a probe device) through the stub. False when the table cannot be
// written; nothing changes then.
bool RoutePresentThroughStub(void** methods);

#endif
