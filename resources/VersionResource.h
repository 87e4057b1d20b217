// Each build's Windows version resource, from the identity constants: what
// the file's properties show as its version, product and description. The
// product version text is also the release package's version.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "resources/PiplDescription.h"

namespace tavrelio::version {

struct VersionResource {
  // Major, minor, fix and build: the binary file and product version.
  std::array<std::uint16_t, 4> numbers{};
  bool prerelease = false;
  std::string file_version;     // "1.0.1.1"
  std::string product_version;  // "1.0.1-2"
  std::string product_name;
  std::string description;
  std::string original_file_name;
};

VersionResource DescribeVersion(pipl::Build build);

// "major.minor.fix-revision": the effect version and the release package's
// revision, as the package names itself.
std::string ProductVersionText();

// The resource compiler's VERSIONINFO statement (id 1, US English, Unicode).
// Throws std::invalid_argument for a text the statement cannot carry.
std::string ResourceScript(const VersionResource& resource);

}  // namespace tavrelio::version
