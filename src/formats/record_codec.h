#pragma once
// Typed mapping between the generic object model and the game's records, and the typed
// writer. Used by Format and by the dump/pack tools; errors are thrown as FormatError.

#include <cstdint>
#include <string_view>
#include <vector>

#include "formats/custom_info.h"
#include "formats/format.h"
#include "formats/level_records.h"
#include "formats/nrbf_document.h"
#include "formats/picture_records.h"
#include "formats/premium_info.h"

namespace triptych::records {

// Root class names as they are stored.
inline constexpr std::string_view kExportInfo = "ExportInfo";
inline constexpr std::string_view kPaintingInfo = "PaintingInfo";
inline constexpr std::string_view kTextureData = "TextureData";
inline constexpr std::string_view kCustomInfo = "CustomInfo";
inline constexpr std::string_view kPremiumInfo = "PremiumInfo";

// Parses the stream into doc, throwing FormatError on a broken one.
void ParseOrThrow(std::span<const std::uint8_t> data, nrbf::Document& doc);
nrbf::Document ParseOrThrow(std::span<const std::uint8_t> data);

// The simple class name of the root object ("" when the root is not a class record).
std::string_view RootClassName(const nrbf::Document& doc);

// How many bytes of records a stream of this size may become once read: 8 MiB plus four
// times the stream, at most 64 MiB. Records shared by reference count every time they are
// used, so a small file cannot multiply into a huge one.
std::size_t RecordBudget(std::size_t streamBytes);

// Reads the root object as a record; throws FormatError when it is another class, does not
// fit the record, or takes more than RecordBudget. *spent (if given) is what it took.
void Read(const nrbf::Document& doc, ExportInfo& out, std::size_t* spent = nullptr);
void Read(const nrbf::Document& doc, PaintingInfo& out, std::size_t* spent = nullptr);
void Read(const nrbf::Document& doc, TextureData& out, std::size_t* spent = nullptr);
void Read(const nrbf::Document& doc, CustomInfo& out, std::size_t* spent = nullptr);
void Read(const nrbf::Document& doc, PremiumInfo& out, std::size_t* spent = nullptr);

// A whole stream holding the record as its root.
std::vector<std::uint8_t> Write(const ExportInfo& value);
std::vector<std::uint8_t> Write(const PaintingInfo& value);
std::vector<std::uint8_t> Write(const CustomInfo& value);
std::vector<std::uint8_t> Write(const PremiumInfo& value);

// Library name our writer puts into new files.
inline constexpr std::string_view kLibraryName =
    "Triptych.Records, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

}  // namespace triptych::records
