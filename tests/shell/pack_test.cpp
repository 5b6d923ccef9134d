#include "shell/pack.hpp"

#include <gtest/gtest.h>

#include "engine/resource_pack.hpp"

namespace {

// Without a pack folder the headless engine serves pictures and sheets of its own sizes, and
// the game scales its drawings by the pack's: the engine cannot read this header (it lies
// below the shell), so the two are held together here.
TEST(PackTest, TheEnginesBuiltInPackHasThePacksSizes) {
  const Engine::ResourcePack builtin = Engine::builtin_pack();
  ASSERT_EQ(builtin.pictures.size(), static_cast<std::size_t>(Pack::kPictureCount));
  for (int32_t n = 0; n < Pack::kPictureCount; ++n) {
    SCOPED_TRACE("picture " + std::to_string(n));
    ASSERT_EQ(builtin.pictures.count(n), 1u);
    EXPECT_EQ(builtin.pictures.at(n).w, Pack::kPictureSizes[n].w);
    EXPECT_EQ(builtin.pictures.at(n).h, Pack::kPictureSizes[n].h);
  }
  ASSERT_EQ(builtin.sheets.size(), static_cast<std::size_t>(Pack::kSheetCount));
  for (int32_t n = 0; n < Pack::kSheetCount; ++n) {
    SCOPED_TRACE("sheet " + std::to_string(n));
    ASSERT_EQ(builtin.sheets.count(n), 1u);
    const Engine::SheetEntry& sheet = builtin.sheets.at(n);
    EXPECT_EQ(sheet.tile_w, Pack::kSheetSizes[n].tile);
    EXPECT_EQ(sheet.tile_h, Pack::kSheetSizes[n].tile);
    EXPECT_GE(sheet.tile_count(), Pack::kSheetSizes[n].count);
  }
}

}  // namespace
