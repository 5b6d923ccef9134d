/*
 * Checks the text a failure is reported with, from its first line down to the calls and causes
 * beneath it. Failures are thrown and caught on the spot, turned into text from the held
 * exception, and split into lines for comparison. Call lines are checked by prefix and number
 * only, while message and cause lines are compared whole.
 */
#include "app/failure_text.hpp"

#include <gtest/gtest.h>

#include <exception>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "app/throw_trace.hpp"
#include "ecs/errors.hpp"
#include "shell/constants.hpp"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Hands back what `f` throws, still alive after the handler has ended because the pointer shares
// ownership; null if `f` returns normally.
template <class F>
std::exception_ptr raised(F&& f) {
  try {
    f();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

// Volatile, so the write after the recursive call must really happen and the call cannot become a
// tail call that reuses its frame.
volatile int depth_sink = 0;

// Throws from `n` calls deeper than its caller; the work after the call keeps every frame.
[[gnu::noinline]] void throw_from_depth(int n) {
  if (n == 0) throw ECS::Error("deep");
  throw_from_depth(n - 1);
  depth_sink = depth_sink + 1;
}

TEST(FailureTextTest, KindNamesAreTheClassesOfTheFailures) {
  EXPECT_EQ(kind_name(typeid(ECS::Error)), "ECS::Error");
  EXPECT_EQ(kind_name(typeid(ConstantsError)), "ConstantsError");
  EXPECT_EQ(kind_name(typeid(std::bad_alloc)), "std::bad_alloc");
  EXPECT_EQ(kind_name(typeid(int)), "int");
}

// The message, a blank, the kind in parentheses; then one "  from " line per call.
TEST(FailureTextTest, FailureReadsMessageKindAndTheCallsWhereItWasRaised) {
  const struct {
    std::exception_ptr error;
    std::string head;
  } cases[] = {
      {raised([] { throw ECS::Error("Arithmetic overflow"); }), "Arithmetic overflow (ECS::Error)"},
      {raised([] { throw ConstantsError("Missing YAML attribute: patience at line 1, column 1"); }),
       "Missing YAML attribute: patience at line 1, column 1 (ConstantsError)"},
      {raised([] { throw 7; }), "a failure without a message (int)"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> lines = lines_of(failure_text(c.error));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], c.head);
    for (std::size_t i = 1; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].substr(0, 7), "  from ") << lines[i];
    }
  }
}

TEST(FailureTextTest, CauseFollowsInTheSameForm) {
  const auto error = raised([] {
    try {
      throw ConstantsError("inner");
    } catch (...) {
      std::throw_with_nested(ECS::Error("outer"));
    }
  });
  const std::vector<std::string> lines = lines_of(failure_text(error));
  // Two message lines and at least one call under each.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "outer (ECS::Error)");
  std::vector<std::string> causes;
  for (const auto& line : lines) {
    if (line.substr(0, 7) != "  from ") causes.push_back(line);
  }
  EXPECT_EQ(causes,
            (std::vector<std::string>{"outer (ECS::Error)", "Caused by: inner (ConstantsError)"}));
}

// The calls are those of the throw, not of the handler: ten calls deeper.
TEST(FailureTextTest, CallsAreTakenWhereTheFailureIsRaised) {
  // The baseline depth of this test body. throw_from_depth(10) enters eleven nested calls, n from
  // 10 to 0, so a trace taken in the handler would miss the bound of ten more.
  const std::vector<std::string> here = current_trace();
  try {
    throw_from_depth(10);
  } catch (const std::exception& e) {
    const std::vector<std::string> at_throw = throw_trace(&e, typeid(e));
    EXPECT_GE(at_throw.size(), here.size() + 10);
    // One line per call plus the message line, as this error has no cause.
    EXPECT_EQ(lines_of(failure_text(std::current_exception())).size(), at_throw.size() + 1);
  }
  // Constructing an error records no calls; only throwing does.
  const ECS::Error never_thrown("never thrown");
  EXPECT_TRUE(throw_trace(&never_thrown, typeid(never_thrown)).empty());
}

}  // namespace
