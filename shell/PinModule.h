// Keeps the plug-in's code loaded for the rest of the process.
#pragma once

namespace tavrelio {

// The host keeps an idle hook until it quits and cannot be told to drop it,
// while it may unload an effect's module once the effect's work is done: a
// hook pointing into an unloaded module would crash the host. So the module
// that registers a hook is pinned first. Native builds serve only the
// stand-in host, which drops its hooks before it unloads a library.
void PinThisModule();

}  // namespace tavrelio
