// The two kinds of host the stand-in can play: the old kind renders on the
// thread that owns the project; the modern kind (13.5 and later) renders on
// another thread, over a read-only copy of the project.
#pragma once

#include <string_view>

namespace standin {

enum class HostKind { Old, Modern };

enum class HostThread { Ui, Render };

constexpr std::string_view ThreadName(HostThread thread) {
  return thread == HostThread::Render ? "render" : "ui";
}

}  // namespace standin
