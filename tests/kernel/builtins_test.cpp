/*
 * Runs the kernel's built-in commands and cvars through KernelTest's Submit and checks the lines
 * they print and the state they leave behind. The tests cover listings, usage texts, echo,
 * scripts, console dumps, user cvars, bindings and protection against plugins. BuiltinsWithDevice
 * attaches a ConsoleRenderer over a null graphics device, so the layout commands (reinit, restart,
 * the con_* cvars) act. The plain fixture checks that these same commands do nothing without a
 * renderer.
 */
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kernel/console/background_image.h"
#include "kernel/console/console_renderer.h"
#include "kernel/console/fixed_glyph_rasteriser.h"
#include "kernel/console/null_graphics_device.h"
#include "kernel/console/texture_font.h"
#include "platform/fallback_image.h"
#include "tests/support/fake_image_decoder.h"
#include "tests/support/kernel_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using Builtins = KernelTest;

TEST_F(Builtins, CmdListShowsEveryCommandNewestFirst) {
    const Lines printed = Submit("cmdlist");
    ASSERT_FALSE(printed.empty());
    // Seventeen command lines plus the closing match count make 18.
    ASSERT_EQ(18u, printed.size());
    EXPECT_EQ("  unloadmodule - Unloads a plugin dll", printed.front());
    EXPECT_EQ("  reinit - Reinits console", printed[15]);
    EXPECT_EQ("  restart", printed[16]);
    EXPECT_EQ(" 17 match(es)", printed.back());
    // A wildcard pattern filters the listing, and the count follows it.
    EXPECT_EQ((Lines{"  cmdlist - Lists all commands", " 1 match(es)"}), Submit("cmdlist cmd*"));
}

TEST_F(Builtins, CvarListShowsTheConsoleCvarsWithTheirValues) {
    const Lines expected = {
        "  con_texture  \"console.png\" - Console Background Texture",
        "  con_alpha  128 - Console Background Alpha",
        "  con_height  0 - Console Window Height",
        "  con_width  0 - Console Window Width",
        "  con_posy  0 - Console Window Y Position",
        "  con_posx  0 - Console Window X Position",
        "  con_autorestart  0",
        " 7 match(es)",
    };
    EXPECT_EQ(expected, Submit("cvarlist con_*"));
    // The cvar cells hold the typed values that the kernel code reads directly.
    EXPECT_EQ(128, kernel.builtins.cvars.alpha->asInt);
    EXPECT_STREQ("console.png", kernel.builtins.cvars.texture->asString);
}

TEST_F(Builtins, UsageTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"echo", "Usage: echo <string>"},
        {"exec", "Usage: exec <file>"},
        {"condump", "Usage: condump <file>"},
        {"unbind", "Usage: unbind <key>"},
        {"set x", "Usage: set <name> <help> <value>"},
        {"seta", "Usage: seta <name> <help> <value>"},
        {"setf x", "Usage: setf <name> <help> <value>"},
        {"loadmodule", "Usage: loadmodule <dll>"},
        {"unloadmodule", "Usage: unloadmodule <dll>"},
    };
    for (const auto& c : cases) EXPECT_EQ(Lines{c.second}, Submit(c.first)) << c.first;
    const Lines bindUsage = {"Usage: bind <key> \"<cmd> <param>\"", "Usage: bind <keymod> <key> \"<cmd> <param>\""};
    EXPECT_EQ(bindUsage, Submit("bind F1"));
    // The modifier form with an unquoted command also falls back to both usage lines.
    EXPECT_EQ(bindUsage, Submit("bind alt F1 echo x"));
    EXPECT_EQ((Lines{"Usage: rebind <key> \"<cmd> <param>\"", "Usage: rebind <keymod> <key> \"<cmd> <param>\""}),
              Submit("rebind"));
}

TEST_F(Builtins, EchoPrintsItsFirstArgumentVerbatim) {
    // Format specifiers come out literally, so the argument is never used as a format string.
    EXPECT_EQ(Lines{"100%s %d done"}, Submit("echo \"100%s %d done\""));
    EXPECT_EQ(Lines{"one"}, Submit("echo one two"));
}

TEST_F(Builtins, ExecRunsScriptsAndReportsMissingFiles) {
    EXPECT_EQ(Lines{"File not found!"}, Submit("exec no-such-file.cfg"));
    const std::string path = ::testing::TempDir() + "builtins.cfg";
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(nullptr, file);
    std::fputs("echo from-script\ncon_alpha 7\n", file);
    std::fclose(file);
    // The path is quoted so that a temp directory containing spaces stays one argument.
    EXPECT_EQ(Lines{"from-script"}, Submit("exec \"" + path + "\""));
    EXPECT_EQ(7, kernel.builtins.cvars.alpha->asInt);
    // Removes the script so later runs start without it.
    std::remove(path.c_str());
}

TEST_F(Builtins, ConClearAndConDump) {
    Submit("echo kept");
    const std::string path = ::testing::TempDir() + "builtins-dump.txt";
    // Any earlier dump is removed first, so the file found afterwards must come from this condump.
    std::remove(path.c_str());
    Submit("condump \"" + path + "\"");
    Submit("conclear");
    // After conclear, writeLine is expected to equal lineCount.
    EXPECT_EQ(kernel.console->lineCount, kernel.console->writeLine);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(nullptr, file);
    char contents[256] = {};
    // One byte is held back so the zeroed buffer stays terminated for strstr.
    std::fread(contents, 1, sizeof contents - 1, file);
    std::fclose(file);
    EXPECT_NE(nullptr, std::strstr(contents, "kept\r\n"));
    std::remove(path.c_str());
}

TEST_F(Builtins, SetCommandsCreateUserCvarsOrAssignWithoutChecks) {
    // The value 12abc yields 12, the leading digits.
    Submit("set user_count \"a counter\" 12abc");
    ConBase* entry = nullptr;
    ASSERT_EQ(CMDERR_NONE, kernel.cmdSystem->FindEntry("user_count", &entry));
    EXPECT_EQ(ConOwner{OWNER_USER}, entry->owner);
    EXPECT_EQ(0x13u, entry->flags);
    EXPECT_STREQ("a counter", entry->help);
    EXPECT_EQ(12, static_cast<Cvar*>(entry)->value.asInt);

    Submit("setf user_speed 2.5");
    EXPECT_EQ(Lines{"user_speed is 2.500000"}, Submit("user_speed"));
    // A set of an existing cvar of another type leaves its value as it was.
    Submit("set user_speed 9");  // another type: nothing happens
    EXPECT_EQ(Lines{"user_speed is 2.500000"}, Submit("user_speed"));
    // Naming a command, not a cvar, prints nothing.
    EXPECT_TRUE(Submit("set echo 1").empty());

    EXPECT_EQ(Lines{"Cmd/Cvar is protected! (version x)"}, Submit("version x"));
    // seta assigns even the protected cvar that direct assignment refused.
    Submit("seta version x");
    EXPECT_EQ(Lines{"version is \"x\""}, Submit("version"));

    const std::string longName(128, 'n');
    EXPECT_TRUE(Submit("set " + longName + " 1").empty());
    EXPECT_EQ(CMDERR_NOT_FOUND, kernel.cmdSystem->FindEntry(longName.c_str()));
    EXPECT_EQ(CMDERR_NOT_FOUND, kernel.cmdSystem->FindEntry(longName.substr(1).c_str()));
}

TEST_F(Builtins, BindingCommandsReachTheBinder) {
    Submit("bind F1 \"echo plain\"");
    Submit("bind ALT f1 \"echo with_alt\"");
    kernel.bindKeys->OnKeyDown(0x3B);
    EXPECT_EQ(Lines{"plain"}, TakePrinted());
    // With another key held while the bound key goes down, the second binding runs instead of the
    // first.
    kernel.bindKeys->OnKeyDown(0x38);
    kernel.bindKeys->OnKeyDown(0x3B);
    kernel.bindKeys->OnKeyUp(0x38);
    EXPECT_EQ(Lines{"with_alt"}, TakePrinted());

    Submit("rebind F1 \"echo again\"");
    kernel.bindKeys->OnKeyDown(0x3B);
    EXPECT_EQ(Lines{"again"}, TakePrinted());
    // An unknown key makes rebind print the error twice.
    EXPECT_EQ((Lines{"Invalid Key!", "Invalid Key!"}), Submit("rebind nokey \"echo x\""));
    EXPECT_EQ(Lines{"Invalid Key!"}, Submit("bind alt F1"));

    Submit("unbindall");
    kernel.bindKeys->OnKeyDown(0x3B);
    EXPECT_TRUE(TakePrinted().empty());
}

// Decodes the built-in image only, and counts what it was asked.
class CountingDecoder final : public platform::IImageDecoder {
public:
    // Only the fallback image's bytes are registered, as a 128 by 128 image, so any other file
    // fails to decode.
    CountingDecoder() {
        const platform::ByteView fallback = platform::FallbackImage();
        known.Add(std::string(reinterpret_cast<const char*>(fallback.data), fallback.size), 128, 128, 0xFF000000);
    }

    bool Decode(const uint8_t* bytes, size_t size, platform::DecodedImage& image) override {
        // Every call is counted, failed ones too, so the tests can tell whether anything was
        // loaded.
        ++calls;
        return known.Decode(bytes, size, image);
    }

    FakeImageDecoder known;
    int calls = 0;
};

// The console laid out on a device, as the game's first frame does it.
class BuiltinsWithDevice : public KernelTest {
protected:
    // device and glyphs are declared before font, so they exist when TextureFont::Create uses
    // them. TakePrinted drops whatever the layout printed, so tests see only their own output.
    BuiltinsWithDevice() : font(TextureFont::Create(device, glyphs)) {
        font->RestoreFontObjects();
        kernel.builtins.renderer = &renderer;
        renderer.LayoutConsole();
        TakePrinted();
    }

    // The kernel's pointer is cleared so that no later use reaches the renderer after the
    // fixture's members are destroyed.
    ~BuiltinsWithDevice() override {
        renderer.ReleaseBackground();
        kernel.builtins.renderer = nullptr;
    }

    NullGraphicsDevice device{1024, 768};
    FixedGlyphRasteriser glyphs;
    std::unique_ptr<TextureFont> font;
    CountingDecoder decoder;
    BackgroundImageLoader images{device, decoder, platform::FallbackImage()};
    ConsoleRenderer renderer{*kernel.console, device, *font, kernel.builtins.cvars, clock, images};
};

TEST_F(BuiltinsWithDevice, LayoutCvarsRebuildOnlyWithAutorestart) {
    const uint32_t width = kernel.console->lineWidth;
    Submit("con_height 480");
    Submit("con_width 800");
    // Without con_autorestart, changing con_width leaves the layout as it was until reinit.
    EXPECT_EQ(width, kernel.console->lineWidth);
    Submit("reinit");
    // 800 pixels give 100 columns and 640 give 80, eight pixels per column in both cases.
    EXPECT_EQ(100u, kernel.console->lineWidth);
    Submit("con_autorestart 1");
    Submit("con_width 640");
    EXPECT_EQ(80u, kernel.console->lineWidth);
    Submit("set con_width 400");  // set changes the value without the callback
    EXPECT_EQ(80u, kernel.console->lineWidth);
}

TEST_F(BuiltinsWithDevice, RestartMakesTheBackgroundAnew) {
    ASSERT_NE(nullptr, kernel.console->backgroundTexture);
    const int decodedBefore = decoder.calls;
    Submit("reinit");
    // reinit keeps the background texture, so the decoder is not called again.
    EXPECT_EQ(decodedBefore, decoder.calls);  // kept: nothing is loaded again
    Submit("restart");
    // restart builds the background anew, which decodes the image again.
    EXPECT_GT(decoder.calls, decodedBefore);
    EXPECT_NE(nullptr, kernel.console->backgroundTexture);
    EXPECT_NE(nullptr, kernel.console->backgroundQuad);
}

TEST_F(Builtins, LayoutCommandsWithoutADeviceDoNothing) {
    EXPECT_TRUE(Submit("reinit").empty());
    EXPECT_TRUE(Submit("restart").empty());
    EXPECT_TRUE(Submit("con_autorestart 1").empty());
    EXPECT_TRUE(Submit("con_width 800").empty());
}

TEST_F(Builtins, KernelCommandsCannotBeRemovedByPlugins) {
    // 0x1234 stands for a plugin's owner, and it is refused both when removing a kernel command
    // and when taking a pointer to a kernel cvar.
    EXPECT_EQ(CMDERR_PROTECTED, kernel.cmdSystem->Unregister("echo", 0x1234));
    CvarValue* cell = nullptr;
    EXPECT_EQ(CMDERR_PROTECTED, kernel.cmdSystem->GetCvarPointer("con_alpha", 0x1234, &cell));
}

}  // namespace
