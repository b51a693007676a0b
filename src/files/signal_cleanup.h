#pragma once

#include <csignal>
#include <string>

namespace zelva::files {

// A registry of the private folders and hidden files that the process has
// made and not yet removed. When SIGINT, SIGTERM, SIGHUP, SIGPIPE or SIGQUIT
// ends the process, every folder in the registry is removed with the files
// it may hold, and every file in it is removed; the process then ends by the
// same signal, so the caller sees the conventional status (128 + the signal).
// A signal the process was started with ignored stays ignored. Safe to use
// from several threads at once: a batch keeps one folder per worker.
class SignalRemoval {
 public:
  // Takes a place in the registry for a folder or file about to be made,
  // until the object goes away. Make it and register it with the removal
  // signals held (HeldRemovalSignals): a signal handled on another thread
  // meanwhile waits for it. Once a signal is ending the process, this never
  // returns, so that no thread makes what nothing would remove.
  SignalRemoval();
  // The folder just made, which may hold the files named in `fileNames` (a
  // list ended by a null pointer, kept as long as the object).
  void RegisterFolder(const std::string& folder, const char* const* fileNames);
  // The file just made as `name` in the folder open as `folder`, a
  // descriptor kept open as long as the object.
  void RegisterFile(int folder, const std::string& name);
  ~SignalRemoval();
  SignalRemoval(const SignalRemoval&) = delete;
  SignalRemoval& operator=(const SignalRemoval&) = delete;

 private:
  void Arm(int at, const std::string& path, const char* const* fileNames);

  int slot_;
  std::string path_;  // what the slot names, read by a signal handler
};

// Keeps the removal signals from this thread while it lives, so that what
// is made in between is registered before a signal can end the process from
// this thread.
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
