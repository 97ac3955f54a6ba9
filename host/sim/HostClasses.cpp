/*
 * Turns the names or numbers found in resources into host class and interface IDs, checking a
 * fixed name table before parsing a number.
 */
#include "HostClasses.h"

#include <map>

#include "HostIDs.h"

namespace sim {
namespace {
std::optional<uint32> ParseNumber(const std::string& text) {
    try {
        size_t used = 0;
        // Base 0 accepts 0x hex, leading-0 octal and decimal; the whole text must be consumed and
        // fit in 32 bits, so "0x193002" parses but "12abc" does not, and stoul's exceptions for
        // empty or out-of-range text also yield nullopt.
        unsigned long value = std::stoul(text, &used, 0);
        if (used == text.size() && value <= 0xFFFFFFFFul) return static_cast<uint32>(value);
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<uint32> Resolve(const std::string& text, const std::map<std::string, uint32>& names) {
    auto it = names.find(text);
    if (it != names.end()) return it->second;
    return ParseNumber(text);
}
}  // namespace

std::optional<uint32> ResolveClassName(const std::string& text) {
    static const std::map<std::string, uint32> names = {
        {"kApplicationBoss", kApplicationBoss},
        {"kWorkspaceBoss", kWorkspaceBoss},
        {"kDocumentBoss", kDocumentBoss},
    };
    return Resolve(text, names);
}

std::optional<uint32> ResolveInterfaceName(const std::string& text) {
    static const std::map<std::string, uint32> names = {
        {"IK2ServiceProvider", kServiceProviderIID},
        {"IResponder", kResponderIID},
        {"IActionComponent", kActionComponentIID},
        {"IDialogController", kDialogControllerIID},
        {"IObserver", kObserverIID},
    };
    return Resolve(text, names);
}

}  // namespace sim
