// A built plug-in loaded as a real shared library, with its entry point.
#pragma once

#include <stdexcept>
#include <string>

#include "host/HostCallbacks.h"

namespace standin {

class PluginLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PluginLibrary {
 public:
  // The pointer size of the code this process runs, the variant a real host
  // of the same size would load.
  static constexpr int kProcessBits = static_cast<int>(sizeof(void*) * 8);

  // Throws PluginLoadError with a readable message when the file does not load
  // or has no EntryPointFunc. `variant_bits` tells which variant the file is:
  // a native build carries the 32-bit variant's logic in 64-bit code, so only
  // the caller knows.
  explicit PluginLibrary(const std::string& path, int variant_bits = kProcessBits);
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  PF_EntryPointFunc EntryPoint() const { return entry_point_; }
  // Another export of the library, or null; for test effects that take orders.
  void* Symbol(const char* name) const;
  const std::string& Path() const { return path_; }
  int VariantBits() const { return variant_bits_; }

 private:
  std::string path_;
  int variant_bits_;
  void* module_ = nullptr;
  PF_EntryPointFunc entry_point_ = nullptr;
};

}  // namespace standin
