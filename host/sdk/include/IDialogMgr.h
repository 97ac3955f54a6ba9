#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "MLocaleSetting.h"
#include "UIHostIDs.h"

// Names a resource of a plug-in, by type (four characters as one number) and number.
struct RsrcSpec {
    PMLocaleId locale;
    PluginID plugin;
    int32 type;
    int32 id;
    bool16 localized;
};

inline constexpr int32 kViewRsrcType = 0x56494557;  // 'VIEW'

// A dialog the dialog manager made.
class HOSTSDK_API IDialog : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kDialogIID;
    enum DialogType : int32 { kModeless = 0, kMovableModal = 1 };
    // Shows the dialog, its fields filled by its controller.
    virtual void Open(IPMUnknown* parentWindow, bool16 selectFirstWidget) = 0;
};

// Interface 0x11c on the application: makes dialogs from their 'VIEW' resources.
class HOSTSDK_API IDialogMgr : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = kDialogMgrIID;
    // The manager keeps the dialog: it is not counted for the caller. Null when the resource
    // names no dialog.
    virtual IDialog* CreateNewDialog(const RsrcSpec& resource, const IDialog::DialogType& type,
                                     bool16 initialize, bool16 visible, bool16 nested) = 0;
};
