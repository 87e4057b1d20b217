// Plays a fuzz input as a program for the stand-in host against one loaded
// plug-in variant: builds a layer, applies the effect, then sends commands,
// edits the project and makes the host fail as the bytes say, checking the
// invariants after every command. Ends by removing the effect.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>

#include "standin_host/PluginLibrary.h"

namespace fuzzing {

// `trace`, when given, gets one line per step of the program.
void PlayHostProgram(const standin::PluginLibrary& plugin, std::span<const std::uint8_t> bytes,
                     std::ostream* trace = nullptr);

}  // namespace fuzzing
