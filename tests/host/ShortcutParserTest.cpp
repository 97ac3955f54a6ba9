// The host's shortcut-text parser: modifiers joined by '+' before one character key.
#include <gtest/gtest.h>

#include "Boss.h"
#include "HostClasses.h"
#include "ui/Shortcuts.h"

namespace {

TEST(ShortcutParser, ReadsModifiersAndOneKeyAndLeavesBadTextsAlone) {
    // Expected outcome per text: parsed is 1 when the text is read and 0 otherwise; -1 in
    // character or modifiers means the parser must leave that output at its preset -1.
    struct Case {
        const char* text;
        uint8 parsed;
        int16 character;
        int16 modifiers;
    } cases[] = {
        {"Cmd+Shift+7", 1, '7', kShortcutCommand | kShortcutShift},
        {"Ctrl+Opt+K", 1, 'K', kShortcutControl | kShortcutOption},
        {"7", 1, '7', 0},
        {"Cmd+", 0, -1, -1},
        {"+7", 0, -1, -1},
        {"Cmd+Shift+F7", 0, -1, -1},
        {"Hyper+7", 0, -1, -1},
        {"", 0, -1, -1},
    };
    sim::BossRef utilities(sim::Boss::Create("utilities", kUtilitiesBoss));
    auto& parser = utilities->Add<sim::ShortcutUtils>(kShortcutUtilsIID);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Outputs are preset to values no parse yields, so a failed parse that writes nothing
        // shows up as -1, -1 and a parsed flag changed from 9 to 0.
        VirtualKey key{-1, 0};
        int16 modifiers = -1;
        uint8 parsed = 9;
        parser.ParseShortcutString(PMString(c.text), key, modifiers, parsed);
        EXPECT_EQ(c.parsed, parsed);
        EXPECT_EQ(c.character, key.character);
        EXPECT_EQ(c.modifiers, modifiers);
    }
}

}  // namespace
