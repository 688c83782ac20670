// Paths and texts cross to Windows through its wide functions, which spell
// every name, where the narrow ones take only what the ANSI code page can
// (a folder named Игра under code page 1252). Inside, they stay UTF-8
// strings, as the log and the messages are written.
#ifndef QUORVEL_LAUNCH_WIDE_TEXT_H
#define QUORVEL_LAUNCH_WIDE_TEXT_H

#include <string>

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

#endif
