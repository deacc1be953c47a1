#pragma once
// Readable JSON for the binary record files, for the people who make levels: a file
// becomes {"class": "<root class>", "record": {...}} and such a JSON becomes a file again.
// Members keep their stored order; enumerations are written by name; dates as
// {"ticks", "kind", "text"}.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <stdexcept>
#include <vector>

namespace triptych::records {

// A JSON that does not describe a record; the message names the place ("record.cards[2]").
class JsonRecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The record in a stream, kind taken from its root class. Throws FormatError.
nlohmann::ordered_json DumpToJson(std::span<const std::uint8_t> stream);

// The stream for a JSON made by DumpToJson (or edited by hand). Throws JsonRecordError.
std::vector<std::uint8_t> PackFromJson(const nlohmann::ordered_json& json);

}  // namespace triptych::records
