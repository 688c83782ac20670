// The one exception the kernel throws: an object it needs could not be made.
#ifndef QUORVEL_KERNEL_ERROR_H
#define QUORVEL_KERNEL_ERROR_H

// Start-up and device restore turn it into the fatal-error box; the plugin
// loader prints it. The message is a constant string and never freed.
struct KernelError {
    const char* message;
};

// How every kernel object's Create ends: the object made with
// new (std::nothrow), or the object's own message thrown when memory ran out.
template <typename Object>
Object* CreatedOrThrow(Object* object, const char* message) {
    if (object == nullptr) throw KernelError{message};
    return object;
}

#endif
