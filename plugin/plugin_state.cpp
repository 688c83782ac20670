#include "plugin/plugin_state.h"

namespace parlow {

PluginState plugin;

}  // namespace parlow
