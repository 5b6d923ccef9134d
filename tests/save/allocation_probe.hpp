#pragma once
// The largest single allocation made while a probe is alive (the test program's global
// operator new reports to it).

#include <cstddef>

namespace test {

class AllocationProbe {
 public:
  AllocationProbe();
  ~AllocationProbe();
  AllocationProbe(const AllocationProbe&) = delete;
  AllocationProbe& operator=(const AllocationProbe&) = delete;

  std::size_t largest() const;
};

}  // namespace test
