// quorvel-chain.txt beside the loader: one line naming the Direct3D 8
// runtime to pass the game on to (another wrapper, renamed). Notepad may
// put a UTF-8 byte-order mark before the name and spaces around it; a name
// without a drive or a leading separator is taken from the loader's folder,
// never from the system's search order.
#ifndef QUORVEL_LOADER_CHAIN_FILE_H
#define QUORVEL_LOADER_CHAIN_FILE_H

#include <string>

constexpr char kChainFile[] = "quorvel-chain.txt";

// The chained runtime's path; empty when there is no chain file or its
// line is empty. Fails when the file is there but is not a regular file of
// at most a few kilobytes, or cannot be read.
std::string ChainedRuntimePath(const std::string& loaderDirectory);

#endif
