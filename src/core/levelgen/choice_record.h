#pragma once
// The calibration record: the choices the generator made for every level, kept next to the
// plan so that the build rebuilds the calibrated boards without measuring them again.

#include <string>
#include <vector>

#include "core/levelgen/level_generator.h"

namespace triptych::levelgen {

// JSON text of the choices of `levels` (in level order).
std::string ChoiceRecordText(const std::vector<GeneratedLevel>& levels);

// Reads a record; entry i is level i + 1 (an empty choice where a level is missing). False
// (and a message) when the text is no record.
bool ParseChoiceRecord(const std::string& text, std::vector<LevelChoice>& out, std::string* error);

}  // namespace triptych::levelgen
