// A screen image as a 24-bit BMP file, for tests to read pixels from.
#ifndef QUORVEL_HOSTGAME_BMP_FILE_H
#define QUORVEL_HOSTGAME_BMP_FILE_H

#include <string>

#include "tools/hostgame/d3d8_screen.h"

// False when the file cannot be written whole.
bool WriteBmpFile(const ScreenImage& image, const std::string& path);

#endif
