/*
 * Resolves a JSON-style path such as spreads[0].items[1] to a node of a LayoutModel.
 * FindItemByPath takes a first step, which must be spreads or masters, to pick a spread by index.
 * It then takes items steps one at a time, each counting only the page-item children of the
 * current node through PageItem. TakeStep parses one name[index] step and consumes it along with
 * its trailing dot.
 */
#include "ItemPath.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "PlainDecimal.h"

namespace cli {
namespace {

struct Step {
    std::string name;
    size_t index;
};

// "name[index]" at the front of the text, which it leaves after the step and its dot.
std::optional<Step> TakeStep(std::string_view& text) {
    const size_t open = text.find('[');
    const size_t close = text.find(']');
    // close < open + 2 rejects an empty index such as "items[]" and a ']' that comes before the
    // '['.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open + 2) {
        return std::nullopt;
    }
    const std::optional<int64_t> index = sim::ParsePlainDecimal(
        text.substr(open + 1, close - open - 1), 0, std::numeric_limits<int64_t>::max());
    if (!index) return std::nullopt;
    const Step step{std::string(text.substr(0, open)), static_cast<size_t>(*index)};
    text.remove_prefix(close + 1);
    // Anything after the ']' must be a dot followed by more path, so both "spreads[0]x" and a
    // trailing "spreads[0]." are rejected.
    if (!text.empty()) {
        if (text.front() != '.') return std::nullopt;
        text.remove_prefix(1);
        if (text.empty()) return std::nullopt;
    }
    return step;
}

// The index-th page item among the node's children (a spread's pages come first and are none).
sim::LayoutNode* PageItem(const sim::LayoutNode& parent, size_t index) {
    for (sim::LayoutNode* child : parent.children) {
        if (!sim::IsPageItem(*child)) continue;
        // index counts down only on page items. For example, index 1 gives the second page item,
        // however many other children come before it.
        if (index-- == 0) return child;
    }
    return nullptr;
}

}  // namespace

sim::LayoutNode* FindItemByPath(sim::LayoutModel& layout, const std::string& path) {
    std::string_view text = path;
    const std::optional<Step> spread = TakeStep(text);
    // A path with only a spread step is rejected, so the loop runs at least once and a result is
    // always an item below a spread, never the spread itself.
    if (!spread || text.empty()) return nullptr;
    const std::vector<sim::LayoutNode*>* spreads = spread->name == "spreads" ? &layout.Spreads()
                                                   : spread->name == "masters"
                                                       ? &layout.MasterSpreads()
                                                       : nullptr;
    if (!spreads || spread->index >= spreads->size()) return nullptr;
    sim::LayoutNode* node = (*spreads)[spread->index];
    while (!text.empty()) {
        const std::optional<Step> step = TakeStep(text);
        if (!step || step->name != "items") return nullptr;
        // Only a group holds items below a spread.
        if (node->spread != node && node->kind != sim::ItemData::Kind::kGroup) return nullptr;
        node = PageItem(*node, step->index);
        if (!node) return nullptr;
    }
    return node;
}

}  // namespace cli
