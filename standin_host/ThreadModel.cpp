#include "standin_host/ThreadModel.h"

#include "host/HostConstants.h"

namespace standin {

namespace {

// What hosts report: 13.7 is the last 64-bit host that renders on the
// project's own thread, 12.14 the last 32-bit one; 13.28 is a current host.
constexpr PF_SpecVersion kOld64{13, 7};
constexpr PF_SpecVersion kOld32{12, 14};
constexpr PF_SpecVersion kModern{13, 28};

}  // namespace

void ThreadModel::SetKind(HostKind kind, std::optional<PF_SpecVersion> version) {
  kind_ = kind;
  version_ = version;
}

PF_SpecVersion ThreadModel::VersionFor(int variant_bits) const {
  if (version_) return *version_;
  if (kind_ == HostKind::Modern) return kModern;
  return variant_bits == 32 ? kOld32 : kOld64;
}

HostThread ThreadModel::ThreadOf(PF_Cmd cmd) const {
  const bool render =
      cmd == PF_Cmd_RENDER || cmd == PF_Cmd_SMART_PRE_RENDER || cmd == PF_Cmd_SMART_RENDER;
  return render && kind_ == HostKind::Modern ? HostThread::Render : thread_;
}

std::optional<A_Err> ThreadModel::RefuseEdit(std::string_view function) {
  return Refuse(function, A_Err_CONST_PROJECT_MODIFICATION);
}

std::optional<A_Err> ThreadModel::RefuseOffUiThread(std::string_view function) {
  return Refuse(function, A_Err_WRONG_THREAD);
}

std::optional<A_Err> ThreadModel::Refuse(std::string_view function, A_Err code) {
  if (thread_ != HostThread::Render) return std::nullopt;
  violations_.push_back("render thread: " + std::string(function));
  return code;
}

}  // namespace standin
