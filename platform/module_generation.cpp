#include "platform/module_loader.h"

namespace platform {

namespace {

// Starts past 0, the generation of a check never made.
uint32_t generation = 1;

}  // namespace

uint32_t ModuleGeneration() { return generation; }

// Wraps past 0 too, or a check made 2^32 changes ago would pass unseen.
void NoteModulesChanged() { generation = generation == UINT32_MAX ? 1 : generation + 1; }

}  // namespace platform
