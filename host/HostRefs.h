// The kinds of host reference the commands take, each with the suite and the
// call that give it back.
#pragma once

#include <cstring>

#include "host/HostRef.h"

namespace tavrelio {

struct EffectRefTraits {
  using Source = SuiteCache;
  using Value = AEGP_EffectRefH;
  static bool Refers(Value effect) { return effect != nullptr; }
  static void BorrowReleaseSuite(SuiteCache& suites) { suites.EffectSuite(); }
  static A_Err Dispose(SuiteCache& suites, Value effect) {
    return suites.EffectSuite()->AEGP_DisposeEffect(effect);
  }
};

struct StreamRefTraits {
  using Source = SuiteCache;
  using Value = AEGP_StreamRefH;
  static bool Refers(Value stream) { return stream != nullptr; }
  static void BorrowReleaseSuite(SuiteCache& suites) { suites.StreamSuite(); }
  static A_Err Dispose(SuiteCache& suites, Value stream) {
    return suites.StreamSuite()->AEGP_DisposeStream(stream);
  }
};

// "None" is a valid answer when a stream has no expression.
struct MemHandleTraits {
  using Source = SuiteCache;
  using Value = AEGP_MemHandle;
  static bool Refers(Value memory) { return memory != nullptr; }
  static void BorrowReleaseSuite(SuiteCache& suites) { suites.MemorySuite(); }
  static A_Err Dispose(SuiteCache& suites, Value memory) {
    return suites.MemorySuite()->AEGP_FreeMemHandle(memory);
  }
};

// A value record has no null form: whatever a successful call filled is owned.
struct StreamValueTraits {
  using Source = SuiteCache;
  using Value = AEGP_StreamValue;
  static bool Refers(const Value&) { return true; }
  static void BorrowReleaseSuite(SuiteCache& suites) { suites.StreamSuite(); }
  static A_Err Dispose(SuiteCache& suites, Value& value) {
    return suites.StreamSuite()->AEGP_DisposeStreamValue(&value);
  }
};

// A definition filled by checkout_param goes back with checkin_param, which
// the host demands for every checkout; its fields are invalid afterwards, so
// values are read before the release. A callback of the command's records,
// not a suite, takes it back.
struct ParamCheckoutTraits {
  // The host fills a cleared definition; cleared here once, where the owner
  // makes its slot, rather than again before the checkout.
  struct ClearedParamDef : PF_ParamDef {
    ClearedParamDef() { std::memset(static_cast<PF_ParamDef*>(this), 0, sizeof(PF_ParamDef)); }
  };
  using Source = const PF_InData;
  using Value = ClearedParamDef;
  static bool Refers(const Value&) { return true; }
  static void BorrowReleaseSuite(Source&) {}
  static PF_Err Dispose(Source& in_data, Value& definition) {
    return in_data.inter.checkin_param(in_data.effect_ref, &definition);
  }
};

using EffectRef = HostRef<EffectRefTraits>;
using StreamRef = HostRef<StreamRefTraits>;
using MemHandleRef = HostRef<MemHandleTraits>;
using StreamValueRef = HostRef<StreamValueTraits>;
using ParamCheckout = HostRef<ParamCheckoutTraits>;

}  // namespace tavrelio
