// The signals that end a run: SIGTERM, SIGINT and SIGHUP (Ctrl-C in the
// terminal that started the program, a closed terminal, a desktop logging
// out) end it as the Exit command does, at the next place the program
// checks: the hosts check at every keyboard poll and in every wait, so a
// run ends promptly wherever it blocks. A recording in progress is finished
// and kept, the headless snapshot is written, and the process ends with
// status 128 + the signal.
//
// A write past the file-size limit (RLIMIT_FSIZE) would end the process with
// SIGXFSZ; it is ignored instead, so the write fails with EFBIG and is told
// like any other failed write.
#pragma once

namespace lifebench {

// Installs the handlers (once, before anything waits): each caught signal is
// only noted, and the note can be waited for. A signal already ignored when
// the program started (nohup) stays ignored. Also ignores SIGXFSZ; the
// programs the command interpreter runs get its default action back.
void catch_ending_signals();

// The signal caught first, or 0 when none has been. (Two that are sent
// before the process gets to run are both pending at once; the system then
// hands over the lower-numbered first, and that one is taken.)
int ending_signal();

// A descriptor that becomes readable once a signal has been caught (and
// stays so), for waits in poll() to end on; -1 before catch_ending_signals().
int ending_signal_fd();

// When a signal has been caught: ends the process as Exit does, with status
// 128 + the signal (platform_exit). Otherwise returns at once.
void end_if_signalled();

}  // namespace lifebench
