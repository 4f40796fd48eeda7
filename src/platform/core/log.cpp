#include "platform/core/log.hpp"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace yearling {

Log::Log(std::size_t capacity) : capacity_(capacity) {}

void Log::write(std::string_view line) {
    if (echo_) {
        // fwrite, not a format call: the line may hold braces or NULs and must come out untouched.
        if (!line.empty()) {
            std::fwrite(line.data(), 1, line.size(), stderr);
        }
        std::fputc('\n', stderr);
    }
    if (capacity_ == 0) {
        return;
    }
    if (ring_.size() == capacity_) {
        ring_.pop_front();
    }
    ring_.emplace_back(line);
    // Unread lines that fell off the front are simply gone; the count never exceeds what the ring holds.
    unread_ = std::min(unread_ + 1, ring_.size());
}

std::vector<std::string> Log::take_unread() {
    const auto first = ring_.end() - static_cast<std::ptrdiff_t>(unread_);
    std::vector<std::string> taken(first, ring_.end());
    unread_ = 0;
    return taken;
}

std::vector<std::string> Log::lines() const {
    return {ring_.begin(), ring_.end()};
}

bool Log::contains(std::string_view line) const {
    return std::find(ring_.begin(), ring_.end(), line) != ring_.end();
}

} // namespace yearling
