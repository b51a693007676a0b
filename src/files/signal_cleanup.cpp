#include "files/signal_cleanup.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>

namespace zelva::files {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// One folder per batch worker, and a few more for the model answer and the
// learners' tools.
constexpr int kSlots = 1040;

// A slot is taken (kFree to kWriting) by one thread before it makes its
// folder, which then fills in the names and arms it; its owner frees it
// again, unless a handler has claimed it for removal first. The handler reads
// only armed slots it has claimed, so no thread can change the names under it.
enum SlotState : int { kFree, kWriting, kArmed, kRemoving };

struct Slot {
  std::atomic<int> state{kFree};
  char folder[PATH_MAX];
  const char* const* files = nullptr;
};
static_assert(std::atomic<int>::is_always_lock_free, "handlers need lock-free atomics");

Slot slots[kSlots];
std::atomic<int> ending{0};

void PauseBriefly() {
  const timespec pause{0, 1000000};
  ::nanosleep(&pause, nullptr);
}

// A thread making and registering a folder holds these signals, so it is
// never the one waiting here; a millisecond at a time, a second at most.
void RemoveSlot(Slot& slot) {
  for (int waited = 0; slot.state.load() == kWriting && waited < 1000; ++waited) PauseBriefly();
  int armed = kArmed;
  if (!slot.state.compare_exchange_strong(armed, kRemoving)) return;
  const int folder = ::open(slot.folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    for (const char* const* name = slot.files; *name != nullptr; ++name) ::unlinkat(folder, *name, 0);
    ::close(folder);
  }
  ::rmdir(slot.folder);
}

// Only async-signal-safe calls from here on. A second signal on another
// thread leaves the removal to the first one, which ends the process. errno
// is as the interrupted code left it when the handler returns.
void RemoveAllAndEnd(int signal) {
  if (ending.exchange(1) != 0) return;
  const int interruptedErrno = errno;
  for (Slot& slot : slots) RemoveSlot(slot);
  // Blocked while this handler runs: delivered, now with the default action,
  // as soon as it returns.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  errno = interruptedErrno;
}

void InstallHandlers() {
  static std::atomic<bool> installed{false};
  if (installed.exchange(true)) return;
  for (const int signal : kSignals) {
    struct sigaction previous {};
    if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveAllAndEnd;
    sigfillset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}

int TakeSlot() {
  for (int i = 0; i < kSlots; ++i) {
    int free = kFree;
    if (slots[i].state.compare_exchange_strong(free, kWriting)) return i;
  }
  return -1;
}

}  // namespace

SignalRemoval::SignalRemoval(const char* const* fileNames) : slot_(-1) {
  InstallHandlers();
  slot_ = TakeSlot();
  // The handler sets `ending` before it looks at any slot: a slot taken
  // before that is waited for, and after it the process is about to end.
  if (ending.load() != 0) {
    if (slot_ >= 0) slots[slot_].state.store(kFree);
    for (;;) PauseBriefly();
  }
  if (slot_ >= 0) slots[slot_].files = fileNames;
}

void SignalRemoval::Register(const std::string& folder) {
  if (slot_ < 0) return;
  Slot& slot = slots[slot_];
  if (folder.size() >= PATH_MAX) {
    slot.state.store(kFree);
    slot_ = -1;
    return;
  }
  std::memcpy(slot.folder, folder.c_str(), folder.size() + 1);
  slot.state.store(kArmed);
}

SignalRemoval::~SignalRemoval() {
  if (slot_ < 0) return;
  // A handler that has claimed the slot ends the process: it stays claimed.
  int armed = kArmed;
  if (slots[slot_].state.compare_exchange_strong(armed, kFree)) return;
  int writing = kWriting;
  slots[slot_].state.compare_exchange_strong(writing, kFree);
}

HeldRemovalSignals::HeldRemovalSignals() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal : kSignals) sigaddset(&held, signal);
  ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

HeldRemovalSignals::~HeldRemovalSignals() {
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace zelva::files
