/* Copies its arguments to the Windows clipboard as Unicode text, one line
 * each, as a program the player copies from does. Exit status 0 when the
 * text is there. */
#include <windows.h>

#include <string.h>

int main(int argc, char** argv) {
    char text[4096] = "";
    for (int i = 1; i < argc; ++i) {
        if (strlen(text) + strlen(argv[i]) + 3 > sizeof text) return 2;
        if (i > 1) strcat(text, "\r\n");
        strcat(text, argv[i]);
    }
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, NULL, 0);
    HGLOBAL memory = length > 0 ? GlobalAlloc(GMEM_MOVEABLE, (size_t)length * sizeof(wchar_t)) : NULL;
    if (memory == NULL) return 1;
    MultiByteToWideChar(CP_UTF8, 0, text, -1, (wchar_t*)GlobalLock(memory), length);
    GlobalUnlock(memory);
    if (!OpenClipboard(NULL)) return 1;
    EmptyClipboard();
    const int placed = SetClipboardData(CF_UNICODETEXT, memory) != NULL;
    CloseClipboard();
    return placed ? 0 : 1;
}
