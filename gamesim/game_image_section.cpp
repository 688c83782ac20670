// The game's image range as a section of this program's own image: under
// wine the process heap is made inside the range before any of our code
// runs, so only the executable's image can claim it. Uninitialised (no
// bytes in the file), readable, writable and executable; the linker places
// it right after the headers, from 0x003F1000 to 0x00700000 (CMakeLists.txt),
// and the simulated game lays out its image in it.
// Back to .text after it: the assembler has no .pushsection for PE.
asm(".section .gameimg,\"bwx\"\n"
    "\t.space 0x0030F000\n"
    "\t.text\n");
