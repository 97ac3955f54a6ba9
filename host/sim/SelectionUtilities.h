#pragma once
// Utility 0x16103: the active selection and its interfaces.
#include "Boss.h"
#include "ISelectionUtils.h"

namespace sim {

inline constexpr ClassID kSelectionUtilsBoss = 0x4A;
inline constexpr ClassID kSelectionBoss = 0x4B;

class SelectionUtilities final : public HostImpl<ISelectionUtils> {
public:
    explicit SelectionUtilities(Boss& boss);
    IPMUnknown* QueryActiveSelection() override;
    IPMUnknown* QuerySelectionInterface(PMIID interfaceID, IPMUnknown* selection) override;

private:
    BossRef selection_;
};

BossRef MakeSelectionUtilities();

}  // namespace sim
