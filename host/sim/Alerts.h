#pragma once
// Modal alerts the plug-in showed, in order; the host's user closes each at once.
#include <string>
#include <vector>

namespace sim {

struct Alerts {
    std::vector<std::string> shown;  // message texts, UTF-8
};

}  // namespace sim
