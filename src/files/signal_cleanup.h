#pragma once

#include <csignal>
#include <string>

namespace zelva::files {

// A registry of the private folders that the process has made and not yet
// removed, each holding a few files of known names. When SIGINT, SIGTERM,
// SIGHUP or SIGPIPE ends the process, every folder in the registry is
// removed with its command file, and the process then ends by the same
// signal, so the caller sees the conventional status (128 + the signal).
// A signal the process was started with ignored stays ignored. Safe to use
// from several threads at once: a batch keeps one folder per worker.
class SignalRemoval {
 public:
  // Takes a place in the registry for a folder about to be made, which may
  // hold the files named in `fileNames` (a list ended by a null pointer, kept
  // as long as the object), until the object goes away. Make the folder and
  // Register it with the removal signals held (HeldRemovalSignals): a signal
  // handled on another thread meanwhile waits for it. Once a signal is
  // ending the process, this never returns, so that no thread makes a folder
  // that nothing would remove.
  explicit SignalRemoval(const char* const* fileNames);
  // The folder just made. One that cannot be registered (a name longer than
  // the system's longest path, more folders at once than a batch can have
  // workers) is only removed by its owner.
  void Register(const std::string& folder);
  ~SignalRemoval();
  SignalRemoval(const SignalRemoval&) = delete;
  SignalRemoval& operator=(const SignalRemoval&) = delete;

 private:
  int slot_;
};

// Keeps the signals that remove the registered folders from this thread
// while it lives, so that a folder made in between is registered before a
// signal can end the process from this thread.
class HeldRemovalSignals {
 public:
  HeldRemovalSignals();
  ~HeldRemovalSignals();
  HeldRemovalSignals(const HeldRemovalSignals&) = delete;
  HeldRemovalSignals& operator=(const HeldRemovalSignals&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace zelva::files
