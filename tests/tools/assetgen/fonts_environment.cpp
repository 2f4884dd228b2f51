// Drawing text fills cairo's and fontconfig's caches; empty them when the tests are done so
// the leak checker of the sanitised build sees a clean exit.

#include <gtest/gtest.h>

#include "kit/text.h"

namespace {
class FontsEnvironment : public ::testing::Environment {
  public:
    void TearDown() override { assetgen::releaseFonts(); }
};
const auto* const kFonts = ::testing::AddGlobalTestEnvironment(new FontsEnvironment);
}  // namespace
