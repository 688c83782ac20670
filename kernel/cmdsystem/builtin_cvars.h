// The value cells of the kernel's own cvars, kept when they are registered so
// the renderer reads the console's geometry without a look-up.
#ifndef QUORVEL_BUILTIN_CVARS_H
#define QUORVEL_BUILTIN_CVARS_H

#include "quorvel/types.h"

struct BuiltinCvarPointers {
    CvarValue* autorestart = nullptr;  // con_autorestart: re-lay out on a geometry change
    CvarValue* posX = nullptr;         // con_posx
    CvarValue* posY = nullptr;         // con_posy
    CvarValue* width = nullptr;        // con_width, 0 for the default
    CvarValue* height = nullptr;       // con_height, 0 for the default
    CvarValue* alpha = nullptr;        // con_alpha, background alpha 0-255
    CvarValue* texture = nullptr;      // con_texture, background image file
};

#endif
