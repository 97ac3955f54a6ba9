#pragma once
#include "IPMUnknown.h"
#include "PMString.h"
#include "UIHostIDs.h"

// One key of a keyboard shortcut: the character, or a named key for keys without one.
struct VirtualKey {
    int16 character;
    int32 namedKey;
};

// Modifier bits of a shortcut.
inline constexpr int16 kShortcutCommand = 0x1;
inline constexpr int16 kShortcutShift = 0x2;
inline constexpr int16 kShortcutOption = 0x4;
inline constexpr int16 kShortcutControl = 0x8;

// The application's keyboard shortcuts, by action and shortcut context.
class HOSTSDK_API IShortcutManager : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kShortcutManagerIID;
    // True when the action has a shortcut in any context.
    virtual bool16 IsShortcutDefined(ActionID action) = 0;
    virtual ErrorCode AddShortcut(ActionID action, const PMString& context, const VirtualKey& key,
                                  int16 modifiers) = 0;
};

// Reads shortcut texts such as "Cmd+Shift+7".
class HOSTSDK_API IShortcutUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kShortcutUtilsIID;
    // Fills key and modifiers; parsed is 1 when the text names a shortcut, and key and modifiers
    // are left as they were when it does not.
    virtual void ParseShortcutString(const PMString& text, VirtualKey& key, int16& modifiers,
                                     uint8& parsed) = 0;
};
