// Maps the generic object model onto the game's records: classes and members by name in
// any order, a missing array read as empty, unknown members ignored. Anything that does
// not fit (another class, a wrong member kind, a cycle) is a FormatError at its offset.

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "formats/record_codec.h"

namespace triptych::records {
namespace {

// Copies a parsed object graph into the game's plain structs and refuses what does not match. A
// Read overload picks the schema for the root, ReadRoot builds a one-use Reader, and Root passes
// the root object to the ReadRecord overload for the struct. There Class finds the member
// positions through Map, marks the object as being read and returns pointers to its values, which
// typed getters check and convert by field number, recursing into nested records. The marks and
// the running total of bytes are shared by the whole read, so a cycle or an oversized result ends
// it with a FormatError.
static_assert(std::endian::native == std::endian::little, "raw arrays are copied as they are");

using nrbf::Document;
using nrbf::Object;
using nrbf::ObjectKind;
using nrbf::PrimitiveType;
using nrbf::Value;
using nrbf::ValueKind;

// Members::at and the cached maps have this fixed size, so a schema that grows past 12 fields
// needs it raised first. The widest ones now, CardInfo and CustomInfo, have 9.
constexpr int kMaxFields = 12;

// The position of a Field in its array is the number the ReadRecord methods pass to Int, Enum and
// the other getters, so reordering an array means renumbering its reader.
struct Field {
  std::string_view name;
  std::string_view alias;  // another accepted name ("" for none)
  // Map refuses a layout that lacks a required field, which lets Int, Bool, Enum and Date
  // dereference the member pointer without a null test. A field read through one of them must
  // therefore be true here.
  bool required;           // scalars and in-place records; arrays may be missing
};

struct ClassSpec {
  // Map stores this in layoutSpec_ to remember which schema a layout was matched to. It must
  // differ between schemas and must not be -1, the mark of an unmatched layout.
  int id;
  std::string_view name;
  std::span<const Field> fields;
};

constexpr Field kMapInfoFields[] = {
    {"maxRow", "", true}, {"height", "", true}, {"width", "", true}};
// The bracketed names are those C# gives the hidden fields behind auto-properties; the alias
// admits the plain field name as well.
constexpr Field kCardAmountFields[] = {{"<card>k__BackingField", "card", true},
                                       {"<amount>k__BackingField", "amount", true}};
constexpr Field kCardInfoFields[] = {
    {"index", "", true}, {"parentIndex", "", true}, {"type", "", true},
    {"layer", "", true}, {"count", "", true},       {"Xpos", "", true},
    {"Ypos", "", true},  {"cardColor", "", false},  {"colorNum", "", false}};
constexpr Field kFullInfoFields[] = {
    {"cardsType", "", true},        {"cards", "", false},      {"map", "", true},
    {"uniqCount", "", true},        {"cardColors", "", false}, {"shuffleProbability", "", true},
    {"lowerProbability", "", true}, {"step", "", true}};
constexpr Field kFinalInfoFields[] = {{"finalInfo", "", false}, {"attempts", "", true}};
constexpr Field kExportInfoFields[] = {{"FinalInfos", "", false}, {"names", "", false}};
// Shared by the three enumeration schemas, because .NET stores an enumeration as a record with
// this one field.
constexpr Field kEnumFields[] = {{"value__", "", true}};
constexpr Field kPaintingInfoFields[] = {{"data", "", false}};
constexpr Field kTextureDataFields[] = {{"data", "", false}, {"indexes", "", false}};
constexpr Field kCustomInfoFields[] = {
    {"SavedCategory", "", true},     {"ClassicAmount", "", true},   {"LandscapesAmount", "", true},
    {"AnimalsAmount", "", true},     {"InteriorsAmount", "", true}, {"CheckedClassic", "", true},
    {"CheckedLandscapes", "", true}, {"CheckedAnimals", "", true},  {"CheckedInteriors", "", true}};
constexpr Field kPremiumInfoFields[] = {{"active", "", true},
                                        {"boughtIndexes", "", false},
                                        {"openedSlots", "", false},
                                        {"claimedRoulettes", "", false},
                                        {"nextPremiumGoldTime", "", true}};
constexpr Field kDateTimeFields[] = {{"dateData", "ticks", true}};

constexpr ClassSpec kMapInfo{0, "MapInfo", kMapInfoFields};
constexpr ClassSpec kCardAmount{1, "CardAmount", kCardAmountFields};
constexpr ClassSpec kCardInfo{2, "CardInfo", kCardInfoFields};
constexpr ClassSpec kFullInfo{3, "FullInfo", kFullInfoFields};
constexpr ClassSpec kFinalInfo{4, "FinalInfo", kFinalInfoFields};
constexpr ClassSpec kExport{5, "ExportInfo", kExportInfoFields};
constexpr ClassSpec kCardColor{6, "CardColor", kEnumFields};
constexpr ClassSpec kType{7, "Type", kEnumFields};
constexpr ClassSpec kPainting{8, "PaintingInfo", kPaintingInfoFields};
constexpr ClassSpec kTexture{9, "TextureData", kTextureDataFields};
constexpr ClassSpec kCustom{10, "CustomInfo", kCustomInfoFields};
constexpr ClassSpec kPictureCategory{11, "PictureCategory", kEnumFields};
constexpr ClassSpec kPremium{12, "PremiumInfo", kPremiumInfoFields};
constexpr ClassSpec kDateTime{13, "DateTime", kDateTimeFields};

// Where a value sits, for messages; turned into text only when something is wrong.
struct Where {
  const ClassSpec* parent = nullptr;  // nullptr: the root
  int field = 0;
  bool element = false;

  // Field 1 of FullInfo with element set gives "member 'cards' of FullInfo, element". The
  // element's index is not in the text; the offset of the error tells elements apart.
  std::string Text() const {
    if (parent == nullptr) return "the root";
    return "member '" + std::string(parent->fields[field].name) + "' of " +
           std::string(parent->name) + (element ? ", element" : "");
  }
};

// The members of one class record, in the order of its schema's fields (null when missing).
struct Members {
  // Pointers into the document's value table, not copies. A slot is null only for an optional
  // field the layout lacks; slots from fields.size() upward are uninitialized.
  std::array<const Value*, kMaxFields> at;  // only the schema's fields are set
  const ClassSpec* schema = nullptr;
  std::uint32_t offset = 0;
  std::uint32_t index = 0;  // object index of the record
};

class Reader {
 public:
  // The tables get their full size here and are not resized later, so the reference Map returns
  // into layoutMap_ stays valid while nested records fill other entries.
  explicit Reader(const Document& doc)
      : doc_(doc),
        budget_(RecordBudget(doc.data.size())),
        visiting_(doc.objects.size(), 0),
        layoutSpec_(doc.layouts.size(), -1),
        layoutMap_(doc.layouts.size()) {}

  template <class T>
  void Root(const ClassSpec& schema, T& out) {
    const Object& root = doc_.RootObject();
    // The kind is settled first, since the name compared below comes from a class layout.
    if (root.kind != ObjectKind::Class) {
      Fail("the root object is " +
               std::string(root.kind == ObjectKind::String ? "a string" : "an array") +
               ", expected " + std::string(schema.name),
           root.offset);
    }
    const std::string_view name = nrbf::SimpleName(doc_.LayoutOf(root).name);
    if (name != schema.name) {
      Fail("the root record is " + std::string(name) + ", expected " + std::string(schema.name),
           root.offset);
    }
    // No member refers to the root, so a reference to it is made up by hand. The root then goes
    // through the same marking and charging as a nested record, and a later reference back to it
    // is caught as a cycle.
    Value v;
    v.kind = ValueKind::Object;
    v.bits = doc_.root;
    v.offset = root.offset;
    ReadRecord(v, out, Where{});
  }

  // --- records ---------------------------------------------------------------------------

  void ReadRecord(const Value& v, MapInfo& out, Where where) {
    // Class checks and marks the record, and s clears the mark when the method returns, so s has
    // to live until the last nested read. The numbers are positions in the schema's array: 0 is
    // maxRow in kMapInfoFields.
    Scope s(*this, Class(v, kMapInfo, where));
    out.maxRow = Int(s.m, 0);
    out.height = Int(s.m, 1);
    out.width = Int(s.m, 2);
  }

  void ReadRecord(const Value& v, CardAmount& out, Where where) {
    Scope s(*this, Class(v, kCardAmount, where));
    out.card = Enum<CardColor>(s.m, 0, kCardColor);
    out.amount = Int(s.m, 1);
  }

  void ReadRecord(const Value& v, CardInfo& out, Where where) {
    Scope s(*this, Class(v, kCardInfo, where));
    out.index = Int(s.m, 0);
    out.parentIndex = Int(s.m, 1);
    out.type = Enum<Type>(s.m, 2, kType);
    out.layer = Int(s.m, 3);
    out.count = Int(s.m, 4);
    out.Xpos = Int(s.m, 5);
    out.Ypos = Int(s.m, 6);
    EnumArray(s.m, 7, kCardColor, out.cardColor);
    IntArray(s.m, 8, out.colorNum);
  }

  void ReadRecord(const Value& v, FullInfo& out, Where where) {
    Scope s(*this, Class(v, kFullInfo, where));
    out.cardsType = Int(s.m, 0);
    RecordArray(s.m, 1, out.cards);
    // A map that is present but null gets past the layout check, which looks at names only, and is
    // then refused by Class, which accepts nothing but a class object.
    ReadRecord(Required(s.m, 2), out.map, Where{&kFullInfo, 2});
    out.uniqCount = Int(s.m, 3);
    RecordArray(s.m, 4, out.cardColors);
    out.shuffleProbability = Int(s.m, 5);
    out.lowerProbability = Int(s.m, 6);
    out.step = Int(s.m, 7);
  }

  void ReadRecord(const Value& v, FinalInfo& out, Where where) {
    Scope s(*this, Class(v, kFinalInfo, where));
    RecordArray(s.m, 0, out.finalInfo);
    out.attempts = Int(s.m, 1);
  }

  void ReadRecord(const Value& v, ExportInfo& out, Where where) {
    Scope s(*this, Class(v, kExport, where));
    RecordArray(s.m, 0, out.FinalInfos);
    // names keeps the difference between no array and an empty one: missing or null leaves it
    // without a value, an array of length 0 gives an empty vector. The test is made here because
    // StringArray yields an empty vector in both cases.
    out.names.reset();
    if (const Value* names = s.m.at[1]; names != nullptr && names->kind != ValueKind::Null) {
      out.names.emplace();
      StringArray(s.m, 1, *out.names);
    }
  }

  void ReadRecord(const Value& v, PaintingInfo& out, Where where) {
    Scope s(*this, Class(v, kPainting, where));
    IntArray(s.m, 0, out.data);
  }

  void ReadRecord(const Value& v, TextureData& out, Where where) {
    Scope s(*this, Class(v, kTexture, where));
    ByteArray(s.m, 0, out.data);
    IntArray(s.m, 1, out.indexes);
  }

  void ReadRecord(const Value& v, CustomInfo& out, Where where) {
    Scope s(*this, Class(v, kCustom, where));
    out.SavedCategory = Enum<PictureCategory>(s.m, 0, kPictureCategory);
    out.ClassicAmount = Int(s.m, 1);
    out.LandscapesAmount = Int(s.m, 2);
    out.AnimalsAmount = Int(s.m, 3);
    out.InteriorsAmount = Int(s.m, 4);
    out.CheckedClassic = Bool(s.m, 5);
    out.CheckedLandscapes = Bool(s.m, 6);
    out.CheckedAnimals = Bool(s.m, 7);
    out.CheckedInteriors = Bool(s.m, 8);
  }

  void ReadRecord(const Value& v, PremiumInfo& out, Where where) {
    Scope s(*this, Class(v, kPremium, where));
    out.active = Bool(s.m, 0);
    IntArray(s.m, 1, out.boughtIndexes);
    IntArray(s.m, 2, out.openedSlots);
    IntArray(s.m, 3, out.claimedRoulettes);
    out.nextPremiumGoldTime = Date(s.m, 4);
  }

 private:
  [[noreturn]] static void Fail(const std::string& message, std::size_t offset) {
    throw FormatError(message, offset);
  }

  // Marks an object as being read, so a reference back into it is a cycle.
  struct Scope {
    Scope(Reader& r, Members members) : reader(r), m(members) {}
    // Clearing the mark on the way out lets two members share one object: the second read finds it
    // unmarked and reads it again. What is refused is a reference to an object still being read,
    // that is, to an enclosing one.
    ~Scope() { reader.visiting_[m.index] = 0; }
    Reader& reader;
    Members m;
  };

  std::string Describe(const Value& v) const {
    switch (v.kind) {
      case ValueKind::Null:
        return "null";
      case ValueKind::Primitive:
        return "a " + std::string(nrbf::PrimitiveTypeName(v.primitive)) + " value";
      case ValueKind::Enum:
        return "a " + std::string(nrbf::SimpleName(doc_.layouts[v.EnumLayout()].name)) + " record";
      // ObjectIndex is asked for only after null, primitive and enumeration values are dealt with;
      // an enumeration value names a layout instead of an object.
      default: {
        const Object& o = doc_.objects[v.ObjectIndex()];
        if (o.kind == ObjectKind::String) return "a string";
        if (o.kind == ObjectKind::Array) return "an array";
        return "a " + std::string(nrbf::SimpleName(doc_.LayoutOf(o).name)) + " record";
      }
    }
  }

  static std::string MemberName(const Members& m, int field) {
    return "member '" + std::string(m.schema->fields[field].name) + "' of " +
           std::string(m.schema->name);
  }

  // Charges a flat 64 bytes per class record, on top of what an array has charged for its
  // elements. This bounds the number of records read even when many references lead to one small
  // object: a budget of 8 MiB allows at most 131072 of them.
  void Enter(std::uint32_t index, std::uint32_t offset) {
    if (visiting_[index] != 0) Fail("the records refer to each other in a cycle", offset);
    visiting_[index] = 1;
    Spend(64, offset);
  }

  void Spend(std::size_t bytes, std::uint32_t offset) {
    // Written as a subtraction so that a huge request cannot wrap a sum around. spent_ does not
    // exceed budget_, so the difference cannot wrap either. Nothing is given back during a read.
    if (bytes > budget_ - spent_) {
      Fail("the records take more than " + std::to_string(budget_ >> 20) + " MiB once read, " +
               "too much for a stream of " + std::to_string(doc_.data.size()) +
               " bytes (an object shared too often?)",
           offset);
    }
    spent_ += bytes;
  }

 public:
  // An estimate made of element sizes, text lengths and the flat charge per record, not memory
  // measured from the allocator.
  std::size_t Spent() const { return spent_; }

 private:
  // The class record `v` must be, with its members looked up by name.
  Members Class(const Value& v, const ClassSpec& schema, const Where& where) {
    // Tested before the kind, so a reference to an array still being read is reported as a cycle
    // and not as a wrong kind.
    if (v.kind == ValueKind::Object && visiting_[v.ObjectIndex()] != 0) {
      Fail("the records refer to each other in a cycle", v.offset);
    }
    if (v.kind != ValueKind::Object || doc_.objects[v.ObjectIndex()].kind != ObjectKind::Class) {
      Fail(where.Text() + ": expected a " + std::string(schema.name) + " record, found " +
               Describe(v),
           v.offset);
    }
    const std::uint32_t index = v.ObjectIndex();
    const Object& o = doc_.objects[index];
    // Done before Enter, so a record of the wrong class is refused before it is marked or charged.
    const auto& map = Map(o.layout, schema, where, v.offset);
    Enter(index, v.offset);
    Members m;
    m.schema = &schema;
    m.offset = v.offset;
    m.index = index;
    // o.first is where the record's members start in the shared value table, and map holds
    // positions relative to it. With first = 40 and map[2] = 5, field 2 is value 45; a position of
    // -1 becomes a null pointer.
    const Value* values = doc_.values.data() + o.first;
    for (std::size_t i = 0; i < schema.fields.size(); ++i) {
      m.at[i] = map[i] < 0 ? nullptr : values + map[i];
    }
    return m;
  }

  // Field -> member position for one layout, worked out once per layout.
  const std::array<std::int16_t, kMaxFields>& Map(std::uint32_t layout, const ClassSpec& schema,
                                                  const Where& where, std::uint32_t offset) {
    // Later records of the same layout return here, so names are compared once per layout and not
    // once per record. A layout already matched to another schema goes on to the name test below
    // and fails there, as the schemas have different names.
    if (layoutSpec_[layout] == schema.id) return layoutMap_[layout];
    const nrbf::Layout& l = doc_.layouts[layout];
    if (nrbf::SimpleName(l.name) != schema.name) {
      Fail(where.Text() + ": expected a " + std::string(schema.name) + " record, found a " +
               std::string(nrbf::SimpleName(l.name)) + " record",
           offset);
    }
    auto members = doc_.MembersOf(l);
    auto& map = layoutMap_[layout];
    for (std::size_t f = 0; f < schema.fields.size(); ++f) {
      const Field& field = schema.fields[f];
      map[f] = -1;
      // Members are tried in the stream's order and the first with either name is taken. If a
      // layout lists amount before card, fields 0 and 1 of CardAmount map to positions 1 and 0.
      for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == field.name ||
            (!field.alias.empty() && members[i].name == field.alias)) {
          map[f] = static_cast<std::int16_t>(i);
          break;
        }
      }
      if (map[f] < 0 && field.required) {
        Fail("a " + std::string(schema.name) + " record without its member '" +
                 std::string(field.name) + "'",
             offset);
      }
    }
    // Set last, so that a map left half filled by a failure does not count as finished.
    layoutSpec_[layout] = schema.id;
    return map;
  }

  const Value& Required(const Members& m, int field) { return *m.at[field]; }

  // The kind must match exactly, with no widening: an Int16 where an Int32 is expected is an
  // error.
  [[gnu::always_inline]] const Value& Primitive(const Members& m, int field, PrimitiveType t) {
    const Value& v = *m.at[field];
    if (v.kind != ValueKind::Primitive || v.primitive != t) [[unlikely]] {
      WrongKind(m, field, t, v);
    }
    return v;
  }

  // Kept out of line and marked cold so that building the message adds no code to Primitive, which
  // is inlined into Int and Bool.
  [[noreturn, gnu::noinline, gnu::cold]] void WrongKind(const Members& m, int field,
                                                        PrimitiveType t, const Value& v) {
    Fail(MemberName(m, field) + ": expected " + std::string(nrbf::PrimitiveTypeName(t)) +
             ", found " + Describe(v),
         v.offset);
  }

  std::int32_t Int(const Members& m, int field) {
    return Primitive(m, field, PrimitiveType::Int32).AsInt32();
  }
  bool Bool(const Members& m, int field) {
    return Primitive(m, field, PrimitiveType::Boolean).bits != 0;
  }

  DateTime Date(const Members& m, int field) {
    const Value& v = *m.at[field];
    // The 64-bit word carries the kind as well as the ticks, so it goes to FromBinary whole
    // instead of being taken for a tick count.
    if (v.kind == ValueKind::Primitive && v.primitive == PrimitiveType::DateTime) {
      return DateTime::FromBinary(v.bits);
    }
    if (v.kind == ValueKind::Object && doc_.objects[v.ObjectIndex()].kind == ObjectKind::Class) {
      // A boxed date written as a system class record.
      Scope s(*this, Class(v, kDateTime, Where{m.schema, field}));
      const Value& word = *s.m.at[0];
      if (word.kind == ValueKind::Primitive &&
          (word.primitive == PrimitiveType::UInt64 || word.primitive == PrimitiveType::Int64)) {
        return DateTime::FromBinary(word.bits);
      }
      Fail(MemberName(m, field) + ": a DateTime record without its 64-bit value", word.offset);
    }
    Fail(MemberName(m, field) + ": expected a DateTime value, found " + Describe(v), v.offset);
  }

  // An enumeration: a record of its class with the one member value__, or a plain Int32.
  template <class E>
  E EnumValue(const Value& v, const ClassSpec& schema, const Where& where) {
    if (v.kind == ValueKind::Primitive && v.primitive == PrimitiveType::Int32) {
      return static_cast<E>(v.AsInt32());
    }
    if (v.kind == ValueKind::Enum) {
      // Repeats the first test of Map to spare a call per value, since cards hold many
      // enumerations. The returned map is not needed, because the number lies in the value itself.
      if (layoutSpec_[v.EnumLayout()] != schema.id)
        Map(v.EnumLayout(), schema, where, v.offset);  // checks the name
      return static_cast<E>(v.AsInt32());
    }
    // This form is a full object, so it is marked and costs the flat record charge; the two forms
    // above add nothing to the total.
    Scope s(*this, Class(v, schema, where));
    const Value& inner = *s.m.at[0];
    if (inner.kind != ValueKind::Primitive || inner.primitive != PrimitiveType::Int32) {
      Fail(where.Text() + ": the value of a " + std::string(schema.name) +
               " must be an Int32, found " + Describe(inner),
           inner.offset);
    }
    return static_cast<E>(inner.AsInt32());
  }

  template <class E>
  E Enum(const Members& m, int field, const ClassSpec& schema) {
    return EnumValue<E>(*m.at[field], schema, Where{m.schema, field});
  }

  // The array a member refers to; nullptr for a missing or null array.
  const Object* Array(const Members& m, int field, std::uint32_t* index, std::size_t elementSize) {
    const Value* v = m.at[field];
    // Callers clear their vector before asking, so a null result leaves them with an empty one.
    if (v == nullptr || v->kind == ValueKind::Null) return nullptr;
    if (v->kind == ValueKind::Object && visiting_[v->ObjectIndex()] != 0) {
      Fail("the records refer to each other in a cycle", v->offset);
    }
    if (v->kind != ValueKind::Object || doc_.objects[v->ObjectIndex()].kind != ObjectKind::Array) {
      Fail(MemberName(m, field) + ": expected an array, found " + Describe(*v), v->offset);
    }
    const Object& a = doc_.objects[v->ObjectIndex()];
    // The elements are walked as one run of count items, which stands for a plain list only when
    // there is one dimension.
    if (a.rank != 1) Fail(MemberName(m, field) + ": a multi-dimensional array", a.offset);
    *index = v->ObjectIndex();
    // Charged before the caller resizes its vector, so a small stream that declares a huge array
    // is refused before the memory is taken. For 1000 cards this is 1000 * sizeof(CardInfo), and
    // entering the records adds 64 for each.
    Spend(static_cast<std::size_t>(a.count) * elementSize, a.offset);
    return &a;
  }

  template <class T>
  void RecordArray(const Members& m, int field, std::vector<T>& out) {
    out.clear();
    std::uint32_t index = 0;
    const Object* a = Array(m, field, &index, sizeof(T));
    if (a == nullptr) return;
    // Packed primitives are fetched through RawElements, not through the value table that the loop
    // below walks.
    if (a->rawPrimitives) {
      Fail(MemberName(m, field) + ": expected an array of records, found an array of " +
               std::string(nrbf::PrimitiveTypeName(a->elementPrimitive)),
           a->offset);
    }
    const Where where{m.schema, field, true};
    // Marked by hand, as an array has no Members for a Scope to hold. An exception skips the
    // clearing below, but then the whole Reader is discarded by ReadRoot.
    visiting_[index] = 1;
    out.resize(a->count);
    const Value* values = doc_.values.data() + a->first;
    // T selects the ReadRecord overload and with it the class an element must have. A null element
    // fails there, so an array of records cannot have gaps.
    for (std::uint32_t i = 0; i < a->count; ++i) ReadRecord(values[i], out[i], where);
    visiting_[index] = 0;
  }

  template <class E>
  void EnumArray(const Members& m, int field, const ClassSpec& schema, std::vector<E>& out) {
    out.clear();
    std::uint32_t index = 0;
    const Object* a = Array(m, field, &index, sizeof(E));
    if (a == nullptr) return;
    out.resize(a->count);
    if (a->rawPrimitives) {
      if (a->elementPrimitive != PrimitiveType::Int32) {
        Fail(MemberName(m, field) + ": expected " + std::string(schema.name) + " values, found " +
                 std::string(nrbf::PrimitiveTypeName(a->elementPrimitive)) + " values",
             a->offset);
      }
      // A block copy needs E to be four bytes wide like the Int32 in the stream; an enumeration
      // with another underlying type would need a cast per element. The count test keeps memcpy
      // from getting the null pointer an empty vector may return.
      if (a->count > 0)
        std::memcpy(out.data(), doc_.RawElements(*a), a->count * sizeof(std::int32_t));
      return;
    }
    const Where where{m.schema, field, true};
    visiting_[index] = 1;
    const Value* values = doc_.values.data() + a->first;
    for (std::uint32_t i = 0; i < a->count; ++i) out[i] = EnumValue<E>(values[i], schema, where);
    visiting_[index] = 0;
  }

  void IntArray(const Members& m, int field, std::vector<std::int32_t>& out) {
    out.clear();
    std::uint32_t index = 0;
    const Object* a = Array(m, field, &index, sizeof(std::int32_t));
    if (a == nullptr) return;
    // Two encodings are accepted: packed Int32 numbers, copied in one block, and an array of
    // separate values, which are checked one by one because their kinds may differ.
    if (a->rawPrimitives && a->elementPrimitive == PrimitiveType::Int32) {
      out.resize(a->count);
      if (a->count > 0)
        std::memcpy(out.data(), doc_.RawElements(*a), a->count * sizeof(std::int32_t));
      return;
    }
    if (a->rawPrimitives) {
      Fail(MemberName(m, field) + ": expected Int32 values, found " +
               std::string(nrbf::PrimitiveTypeName(a->elementPrimitive)) + " values",
           a->offset);
    }
    out.resize(a->count);
    const Value* values = doc_.values.data() + a->first;
    for (std::uint32_t i = 0; i < a->count; ++i) {
      if (values[i].kind != ValueKind::Primitive || values[i].primitive != PrimitiveType::Int32) {
        Fail(MemberName(m, field) + ": expected Int32 elements, found " + Describe(values[i]),
             values[i].offset);
      }
      out[i] = values[i].AsInt32();
    }
  }

  void ByteArray(const Members& m, int field, std::vector<std::uint8_t>& out) {
    out.clear();
    std::uint32_t index = 0;
    const Object* a = Array(m, field, &index, 1);
    if (a == nullptr) return;
    // Unlike IntArray, this takes the packed form only; an array of separate Byte values is
    // refused.
    if (!a->rawPrimitives || a->elementPrimitive != PrimitiveType::Byte) {
      Fail(MemberName(m, field) + ": expected an array of Byte", a->offset);
    }
    out.assign(doc_.RawElements(*a), doc_.RawElements(*a) + a->count);
  }

  void StringArray(const Members& m, int field, std::vector<std::string>& out) {
    out.clear();
    std::uint32_t index = 0;
    const Object* a = Array(m, field, &index, sizeof(std::string));
    if (a == nullptr) return;
    if (a->rawPrimitives) Fail(MemberName(m, field) + ": expected an array of strings", a->offset);
    out.resize(a->count);
    const Value* values = doc_.values.data() + a->first;
    for (std::uint32_t i = 0; i < a->count; ++i) {
      const Value& v = values[i];
      if (v.kind == ValueKind::Null) continue;  // a null string reads as ""
      if (v.kind != ValueKind::Object || doc_.objects[v.ObjectIndex()].kind != ObjectKind::String) {
        Fail(MemberName(m, field) + ": expected string elements, found " + Describe(v), v.offset);
      }
      const std::string_view text = doc_.Text(doc_.objects[v.ObjectIndex()]);
      // Array has charged sizeof(std::string) per slot; the text comes on top and is charged
      // before it is copied. A string that ten elements refer to is copied ten times and so
      // charged ten times.
      Spend(text.size(), v.offset);
      out[i] = std::string(text);
    }
  }

  const Document& doc_;
  const std::size_t budget_;
  // By object index: 1 while the object is being read, otherwise 0.
  std::vector<std::uint8_t> visiting_;
  // By layout index: the id of the schema whose map stands in layoutMap_, or -1 until Map has
  // succeeded.
  std::vector<int> layoutSpec_;
  std::vector<std::array<std::int16_t, kMaxFields>> layoutMap_;
  std::size_t spent_ = 0;
};

template <class T>
void ReadRoot(const Document& doc, const ClassSpec& schema, T& out, std::size_t* spent) {
  // Marks, matched layouts and the spent total belong to one document, so a Reader is not kept for
  // the next.
  Reader reader(doc);
  reader.Root(schema, out);
  // Reached only when the read succeeds. After a FormatError *spent keeps its old value, and out
  // may be partly filled.
  if (spent != nullptr) *spent = reader.Spent();
}

}  // namespace

// Turns the parser's error result into the exception the readers throw, so a caller handles one
// kind of failure for both stages, with the offset kept.
void ParseOrThrow(std::span<const std::uint8_t> data, nrbf::Document& doc) {
  nrbf::ParseError error;
  if (!nrbf::Parse(data, doc, error)) throw FormatError(error.message, error.offset);
}

nrbf::Document ParseOrThrow(std::span<const std::uint8_t> data) {
  nrbf::Document doc;
  ParseOrThrow(data, doc);
  return doc;
}

std::string_view RootClassName(const nrbf::Document& doc) {
  // Lets a caller find out which Read overload fits before reading. A root that is not a class
  // gives an empty name instead of an exception.
  const nrbf::Object& root = doc.RootObject();
  if (root.kind != nrbf::ObjectKind::Class) return {};
  return nrbf::SimpleName(doc.LayoutOf(root).name);
}

// Starts at 8 MiB and grows by four bytes per stream byte up to 64 MiB: a 1 MiB stream gets 12
// MiB, and from 14 MiB on the cap holds. The inner min keeps the multiplication from overflowing
// for very large sizes.
std::size_t RecordBudget(std::size_t streamBytes) {
  constexpr std::size_t kBase = 8u << 20;
  constexpr std::size_t kMost = 64u << 20;
  return std::min(kMost, kBase + 4 * std::min(streamBytes, kMost));
}

// The overload fixes the class the root must have, and Root refuses a stream of another class.
// Nested records such as FullInfo have no overload, as they are read here as parts of a root.
void Read(const nrbf::Document& doc, ExportInfo& out, std::size_t* spent) {
  ReadRoot(doc, kExport, out, spent);
}
void Read(const nrbf::Document& doc, PaintingInfo& out, std::size_t* spent) {
  ReadRoot(doc, kPainting, out, spent);
}
void Read(const nrbf::Document& doc, TextureData& out, std::size_t* spent) {
  ReadRoot(doc, kTexture, out, spent);
}
void Read(const nrbf::Document& doc, CustomInfo& out, std::size_t* spent) {
  ReadRoot(doc, kCustom, out, spent);
}
void Read(const nrbf::Document& doc, PremiumInfo& out, std::size_t* spent) {
  ReadRoot(doc, kPremium, out, spent);
}

}  // namespace triptych::records
