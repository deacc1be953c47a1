#pragma once
// A headless engine with a fresh player folder and a small picture catalogue: ANIMALS has
// two pictures (10 and 4 parts), LANDSCAPES one, STILLLIFE three.

#include <filesystem>
#include <string>

#include "services/service_fixture.h"

namespace triptych::testing {

class PaintingFixture : public ServiceFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::filesystem::path File(const std::string& name) const { return folder / name; }
  void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

  std::filesystem::path folder;
};

}  // namespace triptych::testing
