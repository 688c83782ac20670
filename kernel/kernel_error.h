// The one exception the kernel throws: an object it needs could not be made.
#ifndef QUORVEL_KERNEL_ERROR_H
#define QUORVEL_KERNEL_ERROR_H

// Start-up and device restore turn it into the fatal-error box; the plugin
// loader prints it. The message is a constant string and never freed.
struct KernelError {
    const char* message;
};

#endif
