// Quorvel plugin SDK: everything a plugin includes.
#ifndef QUORVEL_SDK_H
#define QUORVEL_SDK_H

#include "quorvel/types.h"
#include "quorvel/iconsole.h"
#include "quorvel/icmdsystem.h"
#include "quorvel/iplugin.h"

#endif
