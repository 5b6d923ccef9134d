// The records' immutable texts: copies share their characters, packed texts outlive their
// packer, and a text reads, compares and joins as a string does.

#include "ecs/text.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using ECS::Text;
using ECS::TextPacker;

TEST(Text, CopiesShareTheCharactersAndAssignmentReplacesThem) {
  Text original = std::string("Копье охотника");
  const Text copy = original;
  EXPECT_EQ(copy.data(), original.data());
  original = "Праща";
  EXPECT_EQ(copy, "Копье охотника");
  EXPECT_EQ(original, "Праща");

  Text moved = std::move(original);
  EXPECT_EQ(moved, "Праща");
  EXPECT_TRUE(original.empty());  // a moved-from text is the empty text
  EXPECT_STREQ(original.c_str(), "");

  const Text& same = moved;
  moved = same;  // assigning a text to itself keeps it
  EXPECT_EQ(moved, "Праща");
}

TEST(Text, EveryTextEndsInANulAndTheEmptyTextHoldsNoBlock) {
  const Text empty;
  const Text from_empty = std::string_view();
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_STREQ(empty.c_str(), "");
  EXPECT_STREQ(from_empty.c_str(), "");
  EXPECT_EQ(empty, from_empty);

  const std::string with_nul("a\0b", 3);
  const Text t = with_nul;
  EXPECT_EQ(t.size(), 3u);
  EXPECT_EQ(t, with_nul);
  EXPECT_EQ(t.c_str()[3], '\0');
}

TEST(TextPacker, PackedTextsLiveOnAfterThePackerAndTheirNeighbours) {
  std::vector<Text> kept;
  std::optional<Text> dropped;
  {
    TextPacker packer;
    kept.push_back(packer.pack("Волк"));
    dropped = packer.pack("Лошадь");
    kept.push_back(packer.pack(""));
    kept.push_back(packer.pack(std::string(100'000, 'x')));  // more than a block holds
    kept.push_back(packer.pack("Носорог"));
    // Texts of one block lie one after another, each with its NUL.
    EXPECT_EQ(dropped->data(), kept[0].data() + std::strlen("Волк") + 1);
  }
  dropped.reset();
  EXPECT_EQ(kept[0], "Волк");
  EXPECT_TRUE(kept[1].empty());
  EXPECT_EQ(kept[2], std::string(100'000, 'x'));
  EXPECT_EQ(kept[3], "Носорог");
  for (const Text& t : kept) EXPECT_EQ(t.c_str()[t.size()], '\0');
}

TEST(Text, ReadsComparesAndJoinsAsAString) {
  const Text name = "Охотник";
  const std::string s = name;
  const std::string_view v = name;
  EXPECT_EQ(s, "Охотник");
  EXPECT_EQ(v, "Охотник");
  EXPECT_TRUE(name == s && s == name && name == v && name == "Охотник");
  EXPECT_TRUE(name != "Охотники" && Text("a") < Text("b"));

  EXPECT_EQ(name + " ранен", "Охотник ранен");
  EXPECT_EQ("   " + name, "   Охотник");
  EXPECT_EQ(std::string("Вы встретили: ") + name, "Вы встретили: Охотник");
  EXPECT_EQ(name + std::string("а"), "Охотника");
  EXPECT_EQ(name + Text(" и ") + name, "Охотник и Охотник");
  std::string log = "Лог: ";
  log += name;
  EXPECT_EQ(log, "Лог: Охотник");

  std::ostringstream out;
  out << name;
  EXPECT_EQ(out.str(), "Охотник");
}

}  // namespace
