/*
 * Gathers bytes from the descriptor in pending_ and cuts lines off its front, polling with no wait
 * so that a read happens just when it can return at once.
 */
#include "app/window/line_reader.hpp"

#include <poll.h>
#include <unistd.h>

namespace yearling {

void LineReader::read_available() {
    while (!closed_) {
        pollfd fd{fd_, POLLIN, 0};
        // A hang-up without data is let through too, so that read can report the end.
        if (poll(&fd, 1, 0) <= 0 || (fd.revents & (POLLIN | POLLHUP)) == 0) return;
        char buffer[4096];
        const ssize_t got = read(fd_, buffer, sizeof buffer);
        if (got <= 0) {
            closed_ = true;
            return;
        }
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}

std::optional<std::string> LineReader::next() {
    if (pending_.find('\n') == std::string::npos) read_available();
    const std::size_t end = pending_.find('\n');
    if (end == std::string::npos) {
        // The last line of a file may have no newline.
        if (closed_ && !pending_.empty()) {
            std::string last = std::move(pending_);
            pending_.clear();
            return last;
        }
        return std::nullopt;
    }
    std::string line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    // Drops the carriage return of a CR LF ending.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

} // namespace yearling
