/*
 * A signal handler may do very little, so the work is split in two. The handler writes one byte
 * into a process-wide socket pair, and a QSocketNotifier on the other end runs the callback from
 * the event loop. On Windows no signal is hooked.
 */
#include "TerminationWatcher.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <QSocketNotifier>

#ifndef _WIN32
namespace {
int g_pipe[2] = {-1, -1};

void OnSignal(int) {
  const char byte = 1;
  // Only write() is safe here; the message loop does the rest.
  [[maybe_unused]] ssize_t n = ::write(g_pipe[1], &byte, 1);
}
}  // namespace

TerminationWatcher::TerminationWatcher(std::function<void()> onTerminate)
    : onTerminate_(std::move(onTerminate)) {
  // The pair is made once and reused by a later watcher. If that fails, no handler is installed
  // and both signals keep their current action.
  if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0)
    return;
  notifier_ = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
    char buffer[16];
    // Non-blocking reads empty the socket, so signals that piled up cause one callback.
    while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
    }
    if (onTerminate_) onTerminate_();
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}

TerminationWatcher::~TerminationWatcher() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}
#else
TerminationWatcher::TerminationWatcher(std::function<void()> onTerminate)
    : onTerminate_(std::move(onTerminate)) {}
TerminationWatcher::~TerminationWatcher() = default;
#endif
