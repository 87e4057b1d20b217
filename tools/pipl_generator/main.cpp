// Writes one build's property list resource as raw bytes and its version
// resource statement, for the resource script to embed and include; or
// prints the product version, which names the release package.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "resources/PiplDescription.h"
#include "resources/PiplEncoder.h"
#include "resources/VersionResource.h"

namespace {

std::optional<tavrelio::pipl::Build> ParseBuild(std::string_view name) {
  if (name == "x64") return tavrelio::pipl::Build::kX64;
  if (name == "x86") return tavrelio::pipl::Build::kX86;
  return std::nullopt;
}

bool WriteFile(const char* path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::cout << tavrelio::version::ProductVersionText() << '\n';
    return 0;
  }
  const std::optional<tavrelio::pipl::Build> build = argc == 4 ? ParseBuild(argv[1]) : std::nullopt;
  if (!build) {
    std::cerr << "usage: " << argv[0] << " x64|x86 PIPL_OUTPUT VERSION_RC_OUTPUT\n"
              << "       " << argv[0] << " --version\n";
    return 2;
  }
  const auto properties = tavrelio::pipl::DescribePipl(*build);
  const std::vector<std::uint8_t> pipl = tavrelio::pipl::EncodePipl(properties);
  const std::string version_rc =
      tavrelio::version::ResourceScript(tavrelio::version::DescribeVersion(*build));

  const std::string_view pipl_bytes(reinterpret_cast<const char*>(pipl.data()), pipl.size());
  for (const auto& [path, bytes] :
       {std::pair{argv[2], pipl_bytes}, std::pair{argv[3], std::string_view(version_rc)}}) {
    if (!WriteFile(path, bytes)) {
      std::cerr << argv[0] << ": cannot write " << path << '\n';
      // A half-written file must not reach the resource compiler.
      std::remove(argv[2]);
      std::remove(argv[3]);
      return 1;
    }
  }
  return 0;
}
