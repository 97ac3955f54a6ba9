#pragma once
// The time the host has spent drawing pages for others (snapshot and PDF exports), summed over
// its life, so what a caller costs can be told apart from what the drawing costs.
#include <chrono>

namespace sim {

class RenderingClock {
public:
    using Duration = std::chrono::steady_clock::duration;

    // Adds the time from its making to its end to the clock.
    class Span {
    public:
        explicit Span(RenderingClock& clock)
            : clock_(clock), start_(std::chrono::steady_clock::now()) {}
        ~Span() { clock_.total_ += std::chrono::steady_clock::now() - start_; }
        Span(const Span&) = delete;
        Span& operator=(const Span&) = delete;

    private:
        RenderingClock& clock_;
        std::chrono::steady_clock::time_point start_;
    };

    Duration Total() const { return total_; }

private:
    Duration total_{};
};

}  // namespace sim
