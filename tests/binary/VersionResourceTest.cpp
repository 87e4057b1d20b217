// The version resource statement's texts: quoted the way the resource
// compiler reads them, and refused when they cannot be carried.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "resources/VersionResource.h"

namespace tavrelio::version {
namespace {

struct TextCase {
  const char* description;
  const char* quoted;  // nullptr: the statement is refused
};

TEST(VersionResourceTest, QuotesTextsAndRefusesWhatTheCompilerCannotRead) {
  constexpr TextCase kCases[] = {
      {"Plain", "\"Plain\""},         {"Say \"hi\"", "\"Say \"\"hi\"\"\""},
      {"C:\\path", "\"C:\\\\path\""}, {"line\nbreak", nullptr},
      {"caf\xC3\xA9", nullptr},
  };
  for (const TextCase& c : kCases) {
    VersionResource resource = DescribeVersion(pipl::Build::kX64);
    resource.description = c.description;
    if (c.quoted == nullptr) {
      EXPECT_THROW(ResourceScript(resource), std::invalid_argument) << c.description;
    } else {
      const std::string expected = std::string("VALUE \"FileDescription\", ") + c.quoted + "\n";
      EXPECT_NE(ResourceScript(resource).find(expected), std::string::npos) << c.description;
    }
  }
}

}  // namespace
}  // namespace tavrelio::version
