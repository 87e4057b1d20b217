// A lock for the few lines that touch the process-wide record. The Windows
// builds use the win32 thread model, whose standard library has no mutex;
// what it guards is copied or changed in a moment and never held across a
// host call.
#pragma once

#include <atomic>

namespace tavrelio {

class SpinLock {
 public:
  void lock() noexcept {
    // Plain spinning: waiting on the flag would pull the thread library's
    // waiting machinery into the plug-in for sections a few lines long.
    while (held_.test_and_set(std::memory_order_acquire)) {
    }
  }
  void unlock() noexcept { held_.clear(std::memory_order_release); }

  // Holds the lock for a scope (the standard guards live in the thread
  // library's headers, which the win32 thread model leaves half empty).
  class Hold {
   public:
    explicit Hold(SpinLock& lock) : lock_(lock) { lock_.lock(); }
    ~Hold() { lock_.unlock(); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    SpinLock& lock_;
  };

 private:
  std::atomic_flag held_;
};

}  // namespace tavrelio
