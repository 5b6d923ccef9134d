/*
 * Checks how YAML text becomes a GameConstants record and which ConstantsError message comes back
 * for text that is refused. Many tests append a line or two to kBase, a complete document, so the
 * appended entry is the one that takes effect or fails. Accepted text is compared by field or as a
 * whole with base_values(), while error_of() turns a refusal into its message for an exact
 * comparison, position included. The last two tests go through load_constants(), which takes raw
 * bytes, and through the program-wide record behind set_constants() and constants().
 */
#include "shell/constants.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A complete document of 14 lines; a line appended to it is line 15.
const std::string kBase =
    "pop_matrix: [[0, 100, 0, 50], [300, 0, 50, 30], [0, 0, 0, 150]]\n"
    "start_pop: [10, 5, 3]\n"
    "pop_borntrouble: 600\n"
    "free_food: 500\n"
    "free_food_limit: 20\n"
    "seek_chance: 500\n"
    "animal_size: 10\n"
    "equip_size: 4\n"
    "explode_chance: 100\n"
    "backround_radiate_chance: 50\n"
    "work_radiate_chance: 100\n"
    "max_carry: 5\n"
    "patience: 20\n"
    "debug_mode: false\n";

// Holds the values of kBase written out by hand, so a parser error cannot hide on both sides of a
// comparison. A value changed in kBase has to be changed here too, or the nesting and load tests
// fail, which compare whole records.
GameConstants base_values() {
  GameConstants c;
  c.pop_matrix = {{0, 100, 0, 50}, {300, 0, 50, 30}, {0, 0, 0, 150}};
  c.start_pop = {10, 5, 3};
  c.pop_borntrouble = 600;
  c.free_food = 500;
  c.free_food_limit = 20;
  c.seek_chance = 500;
  c.animal_size = 10;
  c.equip_size = 4;
  c.explode_chance = 100;
  c.backround_radiate_chance = 50;
  c.work_radiate_chance = 100;
  c.max_carry = 5;
  c.patience = 20;
  c.debug_mode = false;
  return c;
}

// Gives the message of the ConstantsError that parsing throws, or "no error" for accepted text,
// which matches none of the expected messages. Other exceptions pass through to GoogleTest.
std::string error_of(const std::string& text) {
  try {
    parse_constants(text);
  } catch (const ConstantsError& e) {
    return e.what();
  }
  return "no error";
}

TEST(Constants, DefaultResourceParses) {
  const auto path = std::filesystem::path(TRIBE_TEST_SOURCES) / "../resources/raw/0.yaml";
  std::ifstream in(path, std::ios::binary);
  // Ends the test at once when the file is missing; otherwise the parser would get an empty text
  // and complain about a missing key instead of the path.
  ASSERT_TRUE(in) << path;
  std::stringstream text;
  text << in.rdbuf();
  // The game's own: a tribe that gathers feeds many elders, one that does nothing holds at
  // what the land feeds, and a tribe that also hunts and crafts can grow to take the base.
  GameConstants tuned = base_values();
  // Only the fields that differ from kBase are set. The others, such as pop_borntrouble 600 and
  // max_carry 5, must stand in the resource with their base values, because the records are
  // compared as a whole.
  tuned.pop_matrix = {{0, 150, 0, 50}, {150, 0, 150, 20}, {0, 0, 0, 60}};
  tuned.start_pop = {14, 6, 8};
  tuned.free_food = 8000;
  tuned.free_food_limit = 60;
  tuned.seek_chance = 1000;
  tuned.animal_size = 20;
  tuned.patience = 40;
  EXPECT_EQ(parse_constants(text.str()), tuned);
}

TEST(Constants, EveryKeyIsStoredInItsField) {
  // The keys stand in the reverse order of kBase and the numbers differ, from 1 in pop_matrix to
  // 13 for patience. A parser that relied on the order, or stored a value in the wrong field,
  // would show a number out of place. The middle row has five entries, since a row may be longer
  // than four.
  const std::string doc =
      "debug_mode: yes\n"
      "patience: 13\n"
      "max_carry: 12\n"
      "work_radiate_chance: 11\n"
      "backround_radiate_chance: 10\n"
      "explode_chance: 9\n"
      "equip_size: 8\n"
      "animal_size: 7\n"
      "seek_chance: 6\n"
      "free_food_limit: 5\n"
      "free_food: 4\n"
      "pop_borntrouble: 3\n"
      "start_pop: [2, 0, 0]\n"
      "pop_matrix: [[1, 0, 0, 0], [0, 0, 0, 0, 0], [0, 0, 0, 0]]\n";
  const GameConstants c = parse_constants(doc);
  EXPECT_EQ(c.pop_matrix,
            (std::vector<std::vector<int32_t>>{{1, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0}}));
  EXPECT_EQ(c.start_pop, (std::vector<int32_t>{2, 0, 0}));
  // Listed in the order of kBase, so the numbers must run from 3 to 13 without a gap.
  const std::vector<int32_t> ints = {
      c.pop_borntrouble,     c.free_food,  c.free_food_limit, c.seek_chance,
      c.animal_size,         c.equip_size, c.explode_chance,  c.backround_radiate_chance,
      c.work_radiate_chance, c.max_carry,  c.patience};
  EXPECT_EQ(ints, (std::vector<int32_t>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_TRUE(c.debug_mode);
}

TEST(Constants, LaterEntriesOverrideAndUnknownKeysAreSkipped) {
  // The unknown key has a nested value and start_pop follows it, so the reader must step over the
  // complete value to find the next key.
  const GameConstants c =
      parse_constants(kBase + "free_food: 7\nsomething_else: [1, {a: b}]\nstart_pop: [0, 0, 0]\n");
  EXPECT_EQ(c.free_food, 7);
  EXPECT_EQ(c.start_pop, (std::vector<int32_t>{0, 0, 0}));
}

TEST(Constants, IntegersFollowTheCoreSchemaAndKeepTheirLow32Bits) {
  // free_food is the probe because it has no range check. The text is read as a 64-bit integer and
  // cut to 32 bits: 4294967297 is 2^32 + 1 and leaves 1, 2147483648 is 2^31 and becomes the lowest
  // int32_t, and -2^63 has only zeros in its low half. 0xFFFFFFFF has all 32 bits set, which is
  // -1.
  const std::vector<std::pair<std::string, int32_t>> cases = {
      {"42", 42},
      {"+7", 7},
      {"-1", -1},
      {"0x1F", 31},
      {"0o17", 15},
      {"!!int \"12\"", 12},
      {"4294967297", 1},
      {"2147483648", -2147483648},
      {"-9223372036854775808", 0},
      {"0xFFFFFFFF", -1},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(parse_constants(kBase + "free_food: " + text + "\n").free_food, value) << text;
  }
}

TEST(Constants, BooleansAcceptTheEighteenWords) {
  // kBase says debug_mode: false, so a word that was ignored would leave false and fail here.
  for (const char* word : {"yes", "Yes", "YES", "true", "True", "TRUE", "on", "On", "ON"}) {
    EXPECT_TRUE(parse_constants(kBase + "debug_mode: " + word + "\n").debug_mode) << word;
  }
  // An entry with true comes first, because kBase already says false and an ignored word would
  // otherwise pass unnoticed.
  for (const char* word : {"no", "No", "NO", "false", "False", "FALSE", "off", "Off", "OFF"}) {
    EXPECT_FALSE(parse_constants(kBase + "debug_mode: true\ndebug_mode: " + word + "\n").debug_mode)
        << word;
  }
}

TEST(Constants, ValueErrorsNameTheTypeAndThePosition) {
  // Columns count from 1 and name the start of the value: "debug_mode: " takes 12 characters, so
  // its value stands at 13. An empty value is placed right behind the colon, at 12. Quotes make a
  // scalar a string, so "yes" and '5' are refused although the bare words would pass.
  // 9223372036854775808 is 2^63, one more than an int64_t holds. Inside a list the position is
  // that of the failing element.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"debug_mode: 1", "Expected Bool, not \"1\" at line 15, column 13"},
      {"debug_mode: \"yes\"", "Expected Bool, not \"yes\" at line 15, column 13"},
      {"debug_mode:", "Expected Bool, not \"\" at line 15, column 12"},
      {"free_food: 1.5", "Expected Int64, not \"1.5\" at line 15, column 12"},
      {"free_food: '5'", "Expected Int64, not \"5\" at line 15, column 12"},
      {"free_food: \"a\\\"b\\\\c\\td\"",
       "Expected Int64, not \"a\\\"b\\\\c\\td\" at line 15, column 12"},
      {"free_food: 9223372036854775808",
       "Expected Int64, not \"9223372036854775808\" at line 15, column 12"},
      {"free_food: 1_000", "Expected Int64, not \"1_000\" at line 15, column 12"},
      {"free_food: [1]", "Expected scalar, not sequence at line 15, column 12"},
      {"free_food: {a: 1}", "Expected scalar, not mapping at line 15, column 12"},
      {"start_pop: 5", "Expected sequence, not scalar at line 15, column 12"},
      {"start_pop: [1, x]", "Expected Int64, not \"x\" at line 15, column 16"},
      {"pop_matrix: [[1], 2]", "Expected sequence, not scalar at line 15, column 19"},
      // A value is converted when it is read, even if a later entry would replace it.
      {"free_food: x\nfree_food: 1", "Expected Int64, not \"x\" at line 15, column 12"},
  };
  for (const auto& [line, message] : cases) {
    EXPECT_EQ(error_of(kBase + line + "\n"), message) << line;
  }
}

TEST(Constants, DocumentErrors) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "Missing YAML attribute: pop_matrix at line 1, column 1"},
      {"# nothing but a comment\n", "Missing YAML attribute: pop_matrix at line 1, column 1"},
      {"---\n", "Missing YAML attribute: pop_matrix at line 2, column 1"},
      {"\n\npop_matrix: [[0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0]]\n",
       "Missing YAML attribute: start_pop at line 3, column 1"},
      {"- 1\n", "Expected mapping, not sequence at line 1, column 1"},
      {"hello\n", "Expected mapping, not scalar at line 1, column 1"},
      {"''\n", "Expected mapping, not scalar at line 1, column 1"},
      {"? [1]\n: 2\n", "Expected scalar as key for mapping at line 1, column 3"},
      {"a: 1\n---\nb: 2\n",
       "Expected a single document, found another document at line 2, column 1"},
      {"free_food: *nowhere\n", "found undefined alias at line 1, column 12"},
      {"a: [1\n", "did not find expected ',' or ']' at line 2, column 1"},
      {"a: 1\n\x01\n", "control characters are not allowed at line 2, column 1"},
      // Refused at the first collection too deep, before the parser goes on.
      {"a: " + std::string(100000, '['),
       "Collections nested deeper than 256 levels at line 1, column 259"},
      {"a:\n" +
           [] {
             // The root mapping is level 1, so the first dash opens level 2 at column 1 and each
             // further dash stands two columns on. Level 257 is the 256th dash, at 255 * 2 + 1 =
             // 511. The brackets of the case before start at column 4 and advance by one, which
             // puts level 257 at 4 + 255 = 259.
             std::string dashes;
             for (int i = 0; i < 300; ++i) dashes += "- ";
             return dashes;
           }(),
       "Collections nested deeper than 256 levels at line 2, column 511"},
  };
  for (const auto& [text, message] : cases) {
    // The label is cut to 40 characters, since one text is over 100000 long.
    EXPECT_EQ(error_of(text), message) << text.substr(0, 40);
  }
  // 256 levels with the root mapping are read.
  EXPECT_EQ(parse_constants(kBase + "a: " + std::string(255, '[') + std::string(255, ']') + "\n"),
            base_values());
}

TEST(Constants, AliasesYieldTheValueOfTheirAnchor) {
  // The list anchored as row sits under an unknown key: its value is not stored, yet the anchor
  // must be known when pop_matrix names it. kBase is cut at pop_borntrouble, which drops its first
  // two lines, so the base values do not replace pop_matrix and start_pop again. The last line
  // does the same with a scalar: max_carry takes the 33 of free_food.
  const GameConstants c = parse_constants(
      "rows:\n"
      "  - &row [1, 2, 3, 4]\n"
      "pop_matrix: [*row, *row, [5, 6, 7, 8]]\n"
      "start_pop: &pop [7, 8, 9]\n" +
      kBase.substr(kBase.find("pop_borntrouble")) + "free_food: &ff 33\nmax_carry: *ff\n");
  EXPECT_EQ(c.pop_matrix,
            (std::vector<std::vector<int32_t>>{{1, 2, 3, 4}, {1, 2, 3, 4}, {5, 6, 7, 8}}));
  EXPECT_EQ(c.start_pop, (std::vector<int32_t>{7, 8, 9}));
  EXPECT_EQ(c.max_carry, 33);
}

TEST(Constants, MergeKeysReadTheEntriesOfTheNamedMappings) {
  // Goes before kBase in the text, because an alias can only name an anchor that stands earlier.
  // The mappings lie under an unknown key, so they change nothing until a merge reads them.
  // Mapping b has a merge of its own, which is how it brings max_carry 2.
  const std::string defs =
      "defs:\n"
      "  a: &a {free_food: 1, patience: 1}\n"
      "  b: &b {free_food: 2, <<: {max_carry: 2}}\n";
  // The numbers are free_food, patience and max_carry, which are 500, 20 and 5 in kBase. For [*a,
  // *b], a sets the first two to 1, then b sets free_food to 2 and max_carry to 2, giving 2, 1, 2.
  // The usual YAML merge convention is different: there a mapping's own keys win wherever they
  // stand, and earlier mappings of a list win over later ones.
  const std::vector<std::pair<std::string, std::vector<int32_t>>> cases = {
      // Merged entries are read where the merge key stands: what comes later wins.
      {"<<: *a\n", {1, 1, 5}},
      {"<<: *a\nfree_food: 9\n", {9, 1, 5}},
      {"<<: {free_food: 3}\n", {3, 20, 5}},
      {"<<: [*a, *b]\n", {2, 1, 2}},
      {"<<: [*b, *a]\n", {1, 1, 2}},
      // A mapping merged again after another one wins again.
      {"<<: [*a, *b, *a]\n", {1, 1, 2}},
      // Only the plain scalar merges: a quoted "<<" is an unknown key.
      {"'<<': *a\n", {500, 20, 5}},
      {"\"<<\": {free_food: 3}\n", {500, 20, 5}},
  };
  for (const auto& [tail, expected] : cases) {
    const GameConstants c = parse_constants(defs + kBase + tail);
    EXPECT_EQ((std::vector<int32_t>{c.free_food, c.patience, c.max_carry}), expected) << tail;
  }
}

TEST(Constants, MergeErrors) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"<<: 5\n", "Expected mapping, not scalar at line 15, column 5"},
      {"<<: [{}, [1]]\n", "Expected mapping, not sequence at line 15, column 10"},
      {"<<: {free_food: x}\n", "Expected Int64, not \"x\" at line 15, column 17"},
      {"loop: &l {<<: *l}\n<<: *l\n",
       "Merge key names a mapping that contains it at line 15, column 15"},
      {"x: &x {a: &y {<<: *x}, <<: *y}\n<<: *x\n",
       "Merge key names a mapping that contains it at line 15, column 19"},
      {"s: &s {<<: [{}, *s]}\n<<: *s\n",
       "Merge key names a mapping that contains it at line 15, column 17"},
  };
  for (const auto& [tail, message] : cases) {
    EXPECT_EQ(error_of(kBase + tail), message) << tail;
  }
  EXPECT_EQ(error_of("--- &root\n" + kBase + "<<: *root\n"),
            "Merge key names a mapping that contains it at line 16, column 5");
}

// The shapes the game relies on are checked when the value is read, with the key, the place
// in the list and the position of the offending node.
TEST(Constants, ShapesTheGameNeedsAreCheckedWithKeyAndPosition) {
  // A wrong count is reported at the list that has it, a number out of range at the number itself:
  // the matrix opens at column 13, its second row at 28, and the last entry of the third row
  // stands at 52. Indices in the messages start at 0. In the patience case 4294967296 is 2^32,
  // whose low 32 bits are 0.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"pop_matrix: [[0, 0, 0, 0], [0, 0, 0, 0]]",
       "pop_matrix needs exactly 3 rows, not 2 at line 15, column 13"},
      {"pop_matrix: [[0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0]]",
       "pop_matrix needs exactly 3 rows, not 4 at line 15, column 13"},
      {"pop_matrix: [[0, 0, 0, 0], [0, 0, 0], [0, 0, 0, 0]]",
       "pop_matrix[1] needs at least 4 entries, not 3 at line 15, column 28"},
      {"pop_matrix: [[0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 1001]]",
       "pop_matrix[2][3] must be within 0..1000, not 1001 at line 15, column 52"},
      {"pop_matrix: [[-1, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0]]",
       "pop_matrix[0][0] must be within 0..1000, not -1 at line 15, column 15"},
      {"start_pop: [10]", "start_pop needs exactly 3 entries, not 1 at line 15, column 12"},
      {"start_pop: []", "start_pop needs exactly 3 entries, not 0 at line 15, column 12"},
      {"start_pop: [1, 2, 3, 4]", "start_pop needs exactly 3 entries, not 4 at line 15, column 12"},
      {"start_pop: [1, -2, 3]", "start_pop[1] must be at least 0, not -2 at line 15, column 16"},
      {"pop_borntrouble: 1001",
       "pop_borntrouble must be within 0..1000, not 1001 at line 15, column 18"},
      {"seek_chance: -1", "seek_chance must be within 0..1000, not -1 at line 15, column 14"},
      {"explode_chance: 2000",
       "explode_chance must be within 0..1000, not 2000 at line 15, column 17"},
      {"backround_radiate_chance: 1001",
       "backround_radiate_chance must be within 0..1000, not 1001 at line 15, column 27"},
      {"work_radiate_chance: -5",
       "work_radiate_chance must be within 0..1000, not -5 at line 15, column 22"},
      {"equip_size: 0", "equip_size must be at least 1, not 0 at line 15, column 13"},
      {"max_carry: -3", "max_carry must be at least 1, not -3 at line 15, column 12"},
      // The check applies to the number the game gets, its low 32 bits.
      {"patience: 4294967296", "patience must be at least 1, not 0 at line 15, column 11"},
      // Like a type error, a bad shape fails when it is read, also when replaced later on,
      // and inside a merged mapping; a type error comes before a shape error.
      {"start_pop: [1]\nstart_pop: [1, 2, 3]",
       "start_pop needs exactly 3 entries, not 1 at line 15, column 12"},
      {"<<: {patience: 0}", "patience must be at least 1, not 0 at line 15, column 16"},
      {"start_pop: [-1, x]", "Expected Int64, not \"x\" at line 15, column 17"},
      // An alias is named where its anchor stands.
      {"row: &r [1, 2]\npop_matrix: [*r, *r, *r]",
       "pop_matrix[0] needs at least 4 entries, not 2 at line 15, column 6"},
  };
  for (const auto& [line, message] : cases) {
    EXPECT_EQ(error_of(kBase + line + "\n"), message) << line;
  }

  // The edges themselves are allowed, and the keys without a shape take any number.
  const GameConstants c = parse_constants(
      kBase +
      "pop_matrix: [[1000, 0, 0, 0, 7], [0, 0, 0, 1000], [0, 0, 0, 0]]\n"
      "start_pop: [0, 0, 0]\nseek_chance: 0\nexplode_chance: 1000\nequip_size: 1\n"
      "max_carry: 1\npatience: 1\nfree_food: -5\nfree_food_limit: 0\nanimal_size: -1\n");
  // The fifth entry is kept, not cut off.
  EXPECT_EQ(c.pop_matrix[0], (std::vector<int32_t>{1000, 0, 0, 0, 7}));
  // The negative free_food and animal_size come through unchanged, while the other five sit on a
  // limit of their range.
  EXPECT_EQ((std::vector<int32_t>{c.seek_chance, c.explode_chance, c.equip_size, c.max_carry,
                                  c.patience, c.free_food, c.animal_size}),
            (std::vector<int32_t>{0, 1000, 1, 1, 1, -5, -1}));
}

// An alias names its anchor's node again: a list of 100000 aliases to a list of 100000
// entries is refused by its shape without being copied out ten billion times.
TEST(Constants, AliasesToABigListAreNotCopiedOut) {
  // The loops write 100000 items each and the line after each loop adds one more, hence the 100001
  // rows in the message.
  std::string doc = "big: &big [";
  for (int i = 0; i < 100000; ++i) doc += "0, ";
  doc += "0]\npop_matrix: [";
  for (int i = 0; i < 100000; ++i) doc += "*big, ";
  doc += "*big]\n";
  EXPECT_EQ(error_of(doc), "pop_matrix needs exactly 3 rows, not 100001 at line 2, column 13");
}

TEST(Constants, LoadTakesTheBytesOfTheResource) {
  const std::string text = kBase;
  EXPECT_EQ(load_constants(reinterpret_cast<const uint8_t*>(text.data()),
                           static_cast<int32_t>(text.size())),
            base_values());
  // The counterpart of error_of() for the pointer and size form, whose arguments can be refused
  // before any parsing.
  const auto message = [](const uint8_t* bytes, int32_t size) -> std::string {
    try {
      load_constants(bytes, size);
    } catch (const ConstantsError& e) {
      return e.what();
    }
    return "no error";
  };
  // A null pointer with size 0 counts as an empty text and fails like one; it is refused as a
  // pointer only with a non-zero size.
  EXPECT_EQ(message(nullptr, 0), "Missing YAML attribute: pop_matrix at line 1, column 1");
  EXPECT_EQ(message(nullptr, 3),
            "Cannot create a string with a null pointer and a non-zero (3) bytesize");
  // The pointer is valid here, so the size alone causes the refusal.
  EXPECT_EQ(message(reinterpret_cast<const uint8_t*>(text.data()), -1),
            "Cannot create a string with a negative (-1) bytesize");
}

TEST(Constants, ProgramWideRecord) {
  // The record is shared by the whole process and the former one is not put back here, so a test
  // that depends on constants() should set its own first.
  GameConstants c = base_values();
  c.patience = 77;
  set_constants(c);
  EXPECT_EQ(constants().patience, 77);
}

}  // namespace
