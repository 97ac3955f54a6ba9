/*
 * Keeps the application's shortcuts in a list guarded by a mutex, and turns shortcut text into a
 * key and modifier bits and back, both through the one kModifiers table.
 */
#include "ui/Shortcuts.h"

#include <optional>
#include <utility>

#include "FaultInjection.h"

namespace sim {
namespace {
struct Modifier {
    const char* name;
    int16 bit;
};
// The order of this table fixes the order in which DescribeShortcut writes modifiers, whatever
// order they were added in.
constexpr Modifier kModifiers[] = {{"Cmd", kShortcutCommand},
                                   {"Shift", kShortcutShift},
                                   {"Opt", kShortcutOption},
                                   {"Ctrl", kShortcutControl}};

std::optional<int16> ModifierBit(const std::string& name) {
    for (const Modifier& modifier : kModifiers) {
        if (name == modifier.name) return modifier.bit;
    }
    return std::nullopt;
}
}  // namespace

bool16 ShortcutManager::IsShortcutDefined(ActionID action) {
    if (hostsdk::HostCallFails("IShortcutManager::IsShortcutDefined")) return 0;
    const std::lock_guard lock(mutex_);
    for (const Shortcut& shortcut : shortcuts_) {
        if (shortcut.action == action) return 1;
    }
    return 0;
}

ErrorCode ShortcutManager::AddShortcut(ActionID action, const PMString& context,
                                       const VirtualKey& key, int16 modifiers) {
    if (hostsdk::HostCallFails("IShortcutManager::AddShortcut")) return kFailure;
    Shortcut shortcut{action, context.GetUTF8String(), key, modifiers};
    const std::lock_guard lock(mutex_);
    // Duplicates are not checked: one action may gain several shortcuts, and IsShortcutDefined
    // answers 1 if any exists.
    shortcuts_.push_back(std::move(shortcut));
    return kSuccess;
}

std::vector<Shortcut> ShortcutManager::Shortcuts() const {
    const std::lock_guard lock(mutex_);
    // Returns a copy taken under the lock, so callers read it without holding the mutex.
    return shortcuts_;
}

void ShortcutUtils::ParseShortcutString(const PMString& text, VirtualKey& key, int16& modifiers,
                                        uint8& parsed) {
    parsed = 0;
    if (hostsdk::HostCallFails("IShortcutUtils::ParseShortcutString")) return;
    const std::string shortcut = text.GetUTF8String();
    const size_t keyAt = shortcut.rfind('+') == std::string::npos ? 0 : shortcut.rfind('+') + 1;
    const char keyCharacter = keyAt < shortcut.size() ? shortcut[keyAt] : '\0';
    // Example "Cmd+Shift+7": the last '+' is at 9, so the key is '7' at 10 and exactly one
    // character follows it. Empty text, a trailing '+', a space or control character, or a key
    // above '~' leaves parsed at 0 and key and modifiers untouched.
    if (shortcut.size() - keyAt != 1 || keyCharacter <= ' ' || keyCharacter > '~') return;
    int16 bits = 0;
    for (size_t start = 0; start < keyAt;) {
        const size_t plus = shortcut.find('+', start);
        // An empty or unknown name, as in "+A" or "Alt+A", rejects the whole string; a repeated
        // modifier just ORs its bit again.
        std::optional<int16> bit = ModifierBit(shortcut.substr(start, plus - start));
        if (!bit) return;
        bits = static_cast<int16>(bits | *bit);
        start = plus + 1;
    }
    key = VirtualKey{static_cast<int16>(keyCharacter), 0};
    modifiers = bits;
    parsed = 1;
}

std::string DescribeShortcut(const Shortcut& shortcut) {
    std::string text;
    for (const Modifier& modifier : kModifiers) {
        if (shortcut.modifiers & modifier.bit) text += std::string(modifier.name) + "+";
    }
    // A key outside 1 to 0x7F is written as "?".
    if (shortcut.key.character > 0 && shortcut.key.character < 0x80) {
        text += static_cast<char>(shortcut.key.character);
    } else {
        text += "?";
    }
    return text;
}

}  // namespace sim
