/*
 * Tests KeyBinder, which ties a key name and keymod to command lines and runs them for a scan
 * code. BindKey adds a line by name. FireBindings runs a press with the keymod in force, and
 * FireReleaseBindings runs a release, where a line starting with + gets its - twin. The fixture's
 * ran list records the lines that ran, and printed.lines records errors. The last tests use
 * commands that change the bindings of the key being fired; they are reached through static
 * helpers and currentBinder.
 */
#include <string>
#include <vector>

#include "tests/support/key_binder_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// The helpers are static so they can be registered as plain command callbacks. With no fixture
// instance, they reach the binder through currentBinder.
class Bindings : public KeyBinderTest {
protected:
    // Commands that change the bindings while they are being fired; each
    // also records its line.
    static void UnbindF1() {
        RecordLine();
        currentBinder->UnbindKey("F1");
    }
    static void UnbindAll() {
        RecordLine();
        // Clears every scan code in the key table one by one.
        for (uint32_t scanCode = 0; scanCode < KeyBinder::kScanCodeCount; ++scanCode) currentBinder->UnbindScanCode(scanCode);
    }
    static void ReloadF1() {
        // UnbindAll records this command's line once, then F1 gets one new binding.
        UnbindAll();
        currentBinder->BindKey("F1", KEYMOD_NONE, "fire reloaded");
    }
    static void BindF1Again() {
        RecordLine();
        currentBinder->BindKey("F1", KEYMOD_NONE, "again");
    }
};

TEST_F(Bindings, AKeyRunsItsBindingsInTheOrderTheyWereMade) {
    binder->BindKey("F1", KEYMOD_NONE, "jump high");
    // Key names ignore case, so "f1" adds a second line to the same key; the F2 binding does not
    // fire for F1.
    binder->BindKey("f1", KEYMOD_NONE, "fire");
    binder->BindKey("F2", KEYMOD_NONE, "jump");
    binder->FireBindings(kF1, KEYMOD_NONE);
    EXPECT_EQ((Strings{"jump high", "fire"}), ran);
    EXPECT_TRUE(printed.lines.empty());
}

TEST_F(Bindings, APressBindingRunsOnlyWhenItsKeymodIsTheOneInForce) {
    binder->BindKey("F1", KEYMOD_NONE, "jump plain");
    binder->BindKey("F1", KEYMOD_ALT, "jump alt");
    binder->BindKey("F1", KEYMOD_CTRL, "jump ctrl");
    const struct {
        uint32_t keymod;
        Strings expected;
    } cases[] = {
        {KEYMOD_NONE, {"jump plain"}}, {kLeftAlt, {"jump alt"}}, {kLeftCtrl, {"jump ctrl"}},
        {kRightAlt, {}},              {kRightCtrl, {}},
    };
    for (const auto& c : cases) {
        ran.clear();
        binder->FireBindings(kF1, c.keymod);
        EXPECT_EQ(c.expected, ran) << "keymod " << c.keymod;
    }
}

TEST_F(Bindings, APlusBindingAlsoBindsItsMinusTwinToTheRelease) {
    binder->BindKey("W", KEYMOD_ALT, "+move fast \"and far\"");
    binder->BindKey("W", KEYMOD_NONE, "jump");
    binder->FireBindings(kW, kLeftAlt);
    binder->FireReleaseBindings(kW);
    // The quoted argument comes out unquoted on both press and release. The plain jump bound
    // without a keymod does not run while left Alt is held.
    EXPECT_EQ((Strings{"+move fast and far", "-move fast and far"}), ran);
}

TEST_F(Bindings, UnbindRemovesEveryKeymodAndTheReleaseBindings) {
    binder->BindKey("W", KEYMOD_NONE, "+move");
    binder->BindKey("W", KEYMOD_ALT, "+move alt");
    binder->BindKey("W", KEYMOD_CTRL, "jump");
    binder->BindKey("F1", KEYMOD_NONE, "fire");
    binder->UnbindKey("w");
    for (uint32_t keymod : {KEYMOD_NONE, KEYMOD_ALT, KEYMOD_CTRL}) binder->FireBindings(kW, keymod);
    binder->FireReleaseBindings(kW);
    EXPECT_TRUE(ran.empty());

    binder->FireBindings(kF1, KEYMOD_NONE);
    EXPECT_EQ(Strings{"fire"}, ran);
    // After UnbindScanCode the next press adds nothing, so ran still holds only the one fire.
    binder->UnbindScanCode(kF1);
    binder->FireBindings(kF1, KEYMOD_NONE);
    EXPECT_EQ(Strings{"fire"}, ran);
}

TEST_F(Bindings, UnknownKeyNamesArePrintedAndBindNothing) {
    binder->BindKey("CTRL", KEYMOD_NONE, "jump");
    binder->BindKey("alt", KEYMOD_NONE, "jump");
    binder->BindKey(nullptr, KEYMOD_NONE, "jump");
    binder->UnbindKey("F13");
    // A null name prints the same error as the unknown ones. CTRL and ALT are modifiers, not
    // bindable keys.
    EXPECT_EQ(Strings(4, "Invalid Key!"), printed.lines);
    for (uint32_t scanCode = 0; scanCode < KeyBinder::kScanCodeCount; ++scanCode) {
        for (uint32_t keymod : {KEYMOD_NONE, KEYMOD_ALT, KEYMOD_CTRL}) binder->FireBindings(scanCode, keymod);
        binder->FireReleaseBindings(scanCode);
    }
    EXPECT_TRUE(ran.empty());
}

TEST_F(Bindings, AFailingLineIsPrintedWithItsTextAndTheRestStillRun) {
    const std::string overlong = "jump " + std::string(CmdSystem::kMaxLineLength, 'x');
    binder->BindKey("F1", KEYMOD_NONE, "nosuch arg");
    binder->BindKey("F1", KEYMOD_NONE, "");
    binder->BindKey("F1", KEYMOD_NONE, nullptr);
    binder->BindKey("F1", KEYMOD_NONE, overlong.c_str());
    binder->BindKey("F1", KEYMOD_NONE, "jump");
    binder->BindKey("F1", KEYMOD_NONE, "+nosuch");
    binder->FireBindings(kF1, KEYMOD_NONE);
    binder->FireReleaseBindings(kF1);
    // Each error shows the message with the failing line in parentheses. Empty and null lines
    // count as an invalid name, and the overlong line is shown in full. The unknown +nosuch fails
    // on press and again as -nosuch on release, while jump still runs between the failures.
    const Strings expected = {
        "Cmd/Cvar not found! (nosuch arg)",   "Invalid name specified! ()",
        "Invalid name specified! ()",         "String is too long! (" + overlong + ")",
        "Cmd/Cvar not found! (+nosuch)",      "Cmd/Cvar not found! (-nosuch)",
    };
    EXPECT_EQ(expected, printed.lines);
    EXPECT_EQ(Strings{"jump"}, ran);
}

TEST_F(Bindings, CodesOutsideTheKeyTableAreIgnored) {
    binder->BindKey("F1", KEYMOD_NONE, "+move");
    // 256 lies just past the key table. 0x13B shares its low byte with F1's 0x3B, so the codes are
    // not cut down to a byte. Fire, release and unbind all ignore these codes, and the F1 binding
    // survives.
    for (uint32_t scanCode : {256u, 0x13Bu, 0xFFFFFFFFu}) {
        binder->FireBindings(scanCode, KEYMOD_NONE);
        binder->FireReleaseBindings(scanCode);
        binder->UnbindScanCode(scanCode);
    }
    EXPECT_TRUE(ran.empty());
    binder->FireBindings(kF1, KEYMOD_NONE);
    EXPECT_EQ(Strings{"+move"}, ran);
}

// A line that unbinds its own key (directly, by "unbindall", or by reloading
// a config that binds it anew) ends the walk: the rest of the old list no
// longer applies, and new bindings wait for the next press.
TEST_F(Bindings, ALineMayUnbindTheKeyBeingFired) {
    AddCommand("unbindf1", &UnbindF1);
    AddCommand("unbindall", &UnbindAll);
    AddCommand("reload", &ReloadF1);
    const struct {
        const char* unbinder;
        Strings nextPress;
    } cases[] = {{"unbindf1", {}}, {"unbindall", {}}, {"reload", {"fire reloaded"}}};
    // Each round rebuilds F1 as jump, the unbinder, fire, +move. Only jump and the unbinder run,
    // and the release runs no -move, because +move went with the rest of the list.
    for (const auto& c : cases) {
        binder->UnbindScanCode(kF1);
        binder->BindKey("F1", KEYMOD_NONE, "jump");
        binder->BindKey("F1", KEYMOD_NONE, c.unbinder);
        binder->BindKey("F1", KEYMOD_NONE, "fire");
        binder->BindKey("F1", KEYMOD_NONE, "+move");
        ran.clear();
        binder->FireBindings(kF1, KEYMOD_NONE);
        binder->FireReleaseBindings(kF1);
        EXPECT_EQ((Strings{"jump", c.unbinder}), ran);
        ran.clear();
        binder->FireBindings(kF1, KEYMOD_NONE);
        EXPECT_EQ(c.nextPress, ran) << c.unbinder;
    }
}

// Otherwise a line that binds its own key again would be reached by the same
// walk, bind once more, and never let the walk end.
TEST_F(Bindings, BindingsMadeWhileFiringWaitForTheNextPress) {
    AddCommand("again", &BindF1Again);
    binder->BindKey("F1", KEYMOD_NONE, "again");
    binder->FireBindings(kF1, KEYMOD_NONE);
    // One press runs "again" once. The binding it adds is not reached in that walk, so the second
    // press runs the two lines now on F1, for three in all.
    EXPECT_EQ(1u, ran.size());
    binder->FireBindings(kF1, KEYMOD_NONE);
    EXPECT_EQ(3u, ran.size());
}

}  // namespace
