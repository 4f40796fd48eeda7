#pragma once
// SIGTERM and SIGINT ask the game to stop: the front ends end the command that runs (a long `frames`
// too), save and exit. SIGXFSZ (a file-size limit reached) is ignored, so that the write fails and the
// profile reports it as a save error instead of the process dying.
namespace yearling {

void install_stop_signals(); // once, before the first frame
bool stop_requested();       // a stop signal has come
int stop_signal_number();    // which one (0: none); the exit status is 128 + it

} // namespace yearling
