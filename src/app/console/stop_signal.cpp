#include "app/console/stop_signal.hpp"

#include <csignal>

namespace yearling {

namespace {

volatile std::sig_atomic_t g_stop_signal = 0; // the one flag a signal handler may set

void on_stop(int signal_number) {
    g_stop_signal = signal_number;
}

} // namespace

void install_stop_signals() {
    struct sigaction action {};
    action.sa_handler = on_stop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: a read of standard input returns, so the runner sees the stop
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
}

bool stop_requested() {
    return g_stop_signal != 0;
}

int stop_signal_number() {
    return g_stop_signal;
}

} // namespace yearling
