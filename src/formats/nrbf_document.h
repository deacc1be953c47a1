#pragma once
// The generic object model of one binary record stream: every object (class record, array,
// string) by index, its members or elements as values, references resolved. Built by
// nrbf::Parse from untrusted bytes; strings and names point into those bytes, which must
// outlive the document.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/nrbf_types.h"

namespace triptych::nrbf {

// Bounds that keep a hostile stream from costing more than a small, fixed amount.
struct Limits {
  std::size_t maxBytes = 64u << 20;
  std::size_t maxObjects = 1u << 20;
  std::size_t maxValues = 1u << 20;  // members and record-array elements, all objects together
  int maxDepth = 64;                 // records written in place inside other records
  // Values also grow with the stream: at most valuesBase plus one per two bytes. Every
  // value but a null of a run takes a byte or more, and real streams hold about one per
  // eight bytes; a run of nulls could otherwise claim a million values in five bytes.
  std::size_t valuesBase = 1u << 16;
};

enum class ValueKind : std::uint8_t {
  Null,       // ObjectNull, or one element of a null run
  Primitive,  // `bits` holds the value (see Value)
  Object,     // `bits` holds the object index
  Reference,  // only while parsing: `bits` holds the object id, resolved to Object at the end
  // An enumeration record written in place that repeats an earlier one's layout: kept as its
  // value without an object. `bits` holds the layout index (high word) and the Int32 value.
  Enum,
};

// One member or array element. Primitives: Boolean 0/1, integers sign- or zero-extended,
// Single/Double as their IEEE bits, DateTime and TimeSpan as the stored word, Char as the
// code point; Decimal values are not kept (bits 0).
struct Value {
  std::uint64_t bits = 0;
  std::uint32_t offset = 0;  // byte position of the value in the stream
  ValueKind kind = ValueKind::Null;
  PrimitiveType primitive = PrimitiveType::None;
  // Fills the record to 16 bytes: without it, copies move 14 bytes as two overlapping 8-byte
  // words, which stalls on every value the parser stores.
  std::uint16_t unused = 0;

  std::int32_t AsInt32() const { return static_cast<std::int32_t>(bits); }
  std::uint32_t EnumLayout() const { return static_cast<std::uint32_t>(bits >> 32); }
  std::uint32_t ObjectIndex() const { return static_cast<std::uint32_t>(bits); }
};

struct MemberInfo {
  std::string_view name;
  BinaryType type = BinaryType::Object;  // Object for records without member types
  PrimitiveType primitive = PrimitiveType::None;
  std::string_view className;  // Class and SystemClass members
};

struct Layout {
  std::string_view name;
  std::int32_t libraryId = 0;  // 0 for system classes
  bool system = false;
  bool hasTypes = false;
  bool enumLike = false;          // one Int32 member named value__
  std::uint32_t firstMember = 0;  // into Document::members
  std::uint32_t memberCount = 0;
};

enum class ObjectKind : std::uint8_t { Class, Array, String };

struct Object {
  std::int32_t id = 0;
  std::uint32_t offset = 0;  // start of the record
  std::uint32_t layout = 0;  // Class: index into Document::layouts
  // Class members / record-array elements: range in Document::values. Raw arrays: byte offset
  // and element count. Strings: byte offset and length of the UTF-8 text.
  std::uint32_t first = 0;
  std::uint32_t count = 0;
  ObjectKind kind = ObjectKind::Class;
  // Arrays: the element kind (the class name of class elements is not kept).
  BinaryType elementType = BinaryType::Object;
  PrimitiveType elementPrimitive = PrimitiveType::None;
  std::uint8_t rank = 1;
  bool rawPrimitives = false;  // array elements are raw bytes at `first`, `count` of them
};

struct Document {
  std::span<const std::uint8_t> data;
  std::vector<Object> objects;
  std::vector<Value> values;
  std::vector<Layout> layouts;
  std::vector<MemberInfo> members;
  std::uint32_t root = 0;                  // object index of the root
  std::vector<std::uint32_t> idTables[2];  // the parser's id index, kept for the next stream

  const Object& RootObject() const { return objects[root]; }
  const Layout& LayoutOf(const Object& o) const { return layouts[o.layout]; }
  std::span<const MemberInfo> MembersOf(const Layout& l) const {
    return {members.data() + l.firstMember, l.memberCount};
  }
  std::span<const Value> ValuesOf(const Object& o) const {
    return {values.data() + o.first, o.count};
  }
  std::string_view Text(const Object& s) const {
    return {reinterpret_cast<const char*>(data.data()) + s.first, s.count};
  }
  const std::uint8_t* RawElements(const Object& a) const { return data.data() + a.first; }
};

struct ParseError {
  std::string message;
  std::size_t offset = 0;
};

// Reads a whole stream (header to end record; bytes after the end record are ignored).
// False and *error on any fault; `doc` is then unspecified. A document used before keeps
// its storage, so parsing many streams into one document allocates little.
bool Parse(std::span<const std::uint8_t> data, Document& doc, ParseError& error,
           const Limits& limits = {});

// The class name without namespace or enclosing class ("A.B+C" -> "C").
std::string_view SimpleName(std::string_view name);

}  // namespace triptych::nrbf
