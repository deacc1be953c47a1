// JSON form of the binary records: names of enumerations, every member by its stored name
// (plain names for the two properties of CardAmount), unknown keys refused on the way back
// so a typo in a hand-edited level is not silently dropped.

#include "formats/record_json.h"

#include <array>
#include <cstdio>
#include <set>

#include "formats/record_codec.h"

namespace triptych::records {
namespace {

using json = nlohmann::ordered_json;

// The position of a name in these tables is its numeric value, in both directions: EnumOut indexes
// by the value and In::Enum returns the index found. "BLUE" is 3 on the way out and on the way
// back, so a reordered table would change what existing JSON means. "NULL" here is an ordinary
// name with value 8, not a JSON null.
constexpr std::array<const char*, 9> kCardColorNames = {
    "COLORFUL", "GREEN", "PURPLE", "BLUE", "ORANGE", "YELLOW", "RED", "PINK", "NULL"};
constexpr std::array<const char*, 5> kTypeNames = {"SIMPLE", "BOT", "TOP", "RIGHT", "LEFT"};
constexpr std::array<const char*, 8> kCategoryNames = {
    "CLASSIC", "LANDSCAPES", "ANIMALS", "INTERIORS", "STILLLIFE", "CITIES", "SPACE", "DEFAULT"};
constexpr std::array<const char*, 3> kKindNames = {"Unspecified", "Utc", "Local"};

template <std::size_t N>
json EnumOut(std::int32_t v, const std::array<const char*, N>& names) {
  // The sign is tested before the cast, since a negative value would turn into a huge index. With
  // kCategoryNames, 7 gives "DEFAULT" while 8 and -1 fall through and stay numbers.
  if (v >= 0 && static_cast<std::size_t>(v) < N) return names[v];
  return v;  // a value the game does not name stays a number
}

// --- out -----------------------------------------------------------------------------------

json Out(const DateTime& d) {
  json j = {{"ticks", d.ticks}, {"kind", kKindNames[static_cast<int>(d.kind)]}};
  // A readable copy of the ticks; only "ticks" and "kind" are read back.
  const std::int64_t seconds = d.ticks / 10000000;
  // Whole days since 0001-01-01; what is left over becomes the time of day.
  std::int64_t days = seconds / 86400;
  const std::int64_t rest = seconds % 86400;
  // Civil date from days since 0001-01-01 (proleptic Gregorian).
  days += 719468 - 719162;  // shift to days since 0000-03-01
  // The Gregorian calendar repeats every 400 years, which is 146097 days. Truncating division
  // picks the right cycle only because days is not negative.
  const std::int64_t era = days / 146097;
  const std::int64_t doe = days - era * 146097;
  // Takes the leap days out of the day count, so that dividing by 365 gives a year from 0 to 399
  // within the cycle. Years start on 1 March here, which puts the leap day at the very end of a
  // year.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Month counted from March, 0 to 11; (153 * mp + 2) / 5 is the number of days before it, such as
  // 31 for April and 61 for May. Ticks of 0 give 306 days after the shift, so doy is 306, mp is 10
  // and day is 306 - 306 + 1 = 1: the first of January.
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t day = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  // January and February still belong to the March-based year before, hence the extra one. For
  // ticks of 0 this turns year 0 into 0001.
  const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  char text[64];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%07lld",
                static_cast<long long>(year), static_cast<long long>(month),
                static_cast<long long>(day), static_cast<long long>(rest / 3600),
                static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60),
                static_cast<long long>(d.ticks % 10000000));
  j["text"] = text;
  return j;
}

// The keys written here must match the list CardIn accepts, because In refuses any other key and a
// dump could then not be packed again. The same holds for the other Out functions and their
// readers.
json Out(const CardInfo& c) {
  json colors = json::array();
  for (CardColor k : c.cardColor)
    colors.push_back(EnumOut(static_cast<std::int32_t>(k), kCardColorNames));
  return {{"index", c.index},
          {"parentIndex", c.parentIndex},
          {"type", EnumOut(static_cast<std::int32_t>(c.type), kTypeNames)},
          {"layer", c.layer},
          {"count", c.count},
          {"Xpos", c.Xpos},
          {"Ypos", c.Ypos},
          {"cardColor", colors},
          {"colorNum", c.colorNum}};
}

json Out(const FullInfo& s) {
  json cards = json::array();
  for (const CardInfo& c : s.cards) cards.push_back(Out(c));
  json amounts = json::array();
  for (const CardAmount& a : s.cardColors) {
    // A braced list whose items are all pairs starting with a string becomes a JSON object, so
    // each amount is an object with two members, not an array.
    amounts.push_back({{"card", EnumOut(static_cast<std::int32_t>(a.card), kCardColorNames)},
                       {"amount", a.amount}});
  }
  return {{"cardsType", s.cardsType},
          {"cards", cards},
          {"map", {{"maxRow", s.map.maxRow}, {"height", s.map.height}, {"width", s.map.width}}},
          {"uniqCount", s.uniqCount},
          {"cardColors", amounts},
          {"shuffleProbability", s.shuffleProbability},
          {"lowerProbability", s.lowerProbability},
          {"step", s.step}};
}

json Out(const ExportInfo& e) {
  json variants = json::array();
  for (const FinalInfo& f : e.FinalInfos) {
    json stages = json::array();
    for (const FullInfo& s : f.finalInfo) stages.push_back(Out(s));
    variants.push_back({{"finalInfo", stages}, {"attempts", f.attempts}});
  }
  // Absent names are written as null and an empty list as [], two states that LevelIn tells apart
  // when it reads them back.
  return {{"FinalInfos", variants}, {"names", e.names ? json(*e.names) : json(nullptr)}};
}

json Out(const PaintingInfo& p) { return {{"data", p.data}}; }
json Out(const TextureData& t) { return {{"data", t.data}, {"indexes", t.indexes}}; }

json Out(const CustomInfo& c) {
  return {{"SavedCategory", EnumOut(static_cast<std::int32_t>(c.SavedCategory), kCategoryNames)},
          {"ClassicAmount", c.ClassicAmount},
          {"LandscapesAmount", c.LandscapesAmount},
          {"AnimalsAmount", c.AnimalsAmount},
          {"InteriorsAmount", c.InteriorsAmount},
          {"CheckedClassic", c.CheckedClassic},
          {"CheckedLandscapes", c.CheckedLandscapes},
          {"CheckedAnimals", c.CheckedAnimals},
          {"CheckedInteriors", c.CheckedInteriors}};
}

json Out(const PremiumInfo& p) {
  return {{"active", p.active},
          {"boughtIndexes", p.boughtIndexes},
          {"openedSlots", p.openedSlots},
          {"claimedRoulettes", p.claimedRoulettes},
          {"nextPremiumGoldTime", Out(p.nextPremiumGoldTime)}};
}

// The JSON of a record takes far more memory than the record (a tile of some 150 bytes
// becomes a tree and an indented text of 2 KB), so it has a budget of its own: 16 MiB plus
// twice the stream.
constexpr std::size_t kJsonBytesPerRecordByte = 16;

// A stream of 1 MiB gets 16 + 2 = 18 MiB. At 16 JSON bytes per record byte, Wrap then accepts up
// to 1.125 MiB of records from it.
std::size_t JsonBudget(std::size_t streamBytes) { return (16u << 20) + 2 * streamBytes; }

// Reads the root as a T and puts it in the class and record envelope that PackRecord expects. The
// size is judged from what Read reports as spent, before Out builds the much larger tree.
template <class T>
json Wrap(const nrbf::Document& doc, std::string_view name) {
  T value{};
  std::size_t spent = 0;
  Read(doc, value, &spent);
  const std::size_t budget = JsonBudget(doc.data.size());
  // Dividing the budget, not multiplying spent, keeps the comparison free of overflow.
  if (spent > budget / kJsonBytesPerRecordByte) {
    throw FormatError("as JSON the records would take more than " + std::to_string(budget >> 20) +
                          " MiB, too much for a stream of " + std::to_string(doc.data.size()) +
                          " bytes (an object shared too often?)",
                      doc.RootObject().offset);
  }
  return {{"class", std::string(name)}, {"record", Out(value)}};
}

// --- in ------------------------------------------------------------------------------------

// A JSON object being read, with its place for messages and the keys it may hold.
class In {
 public:
  // Checks the shape and the keys at once, before any member is read. A missing key passes here;
  // the getters decide what its absence means.
  In(const json& j, std::string path, std::initializer_list<const char*> keys)
      : j_(j), path_(std::move(path)) {
    if (!j.is_object()) Fail(path_, "expected an object");
    const std::set<std::string_view> allowed(keys.begin(), keys.end());
    for (const auto& [key, unused] : j.items()) {
      (void)unused;
      if (!allowed.contains(key)) Fail(path_, "unknown member '" + key + "'");
    }
  }

  // Throws on every call, which lets callers go on without a return after it. Messages start with
  // the place, as in "record.FinalInfos[0].attempts: expected an integer".
  [[noreturn]] static void Fail(const std::string& path, const std::string& what) {
    throw JsonRecordError(path + ": " + what);
  }

  std::string At(const char* key) const { return path_ + "." + key; }
  // An explicit null counts as missing, so both take the same default in the getters. The pointer
  // refers into the JSON being read and is valid only as long as that is.
  const json* Find(const char* key) const {
    const auto it = j_.find(key);
    return it == j_.end() || it->is_null() ? nullptr : &*it;
  }

  static std::int32_t Int(const json& v, const std::string& path) {
    // A number written with a fraction, even 1.0, is refused and not rounded.
    if (!v.is_number_integer()) Fail(path, "expected an integer");
    const auto n = v.get<std::int64_t>();
    // The value is taken as 64 bits first so that 2147483648 is reported here, where a direct
    // narrowing would wrap it to a negative number.
    if (n < INT32_MIN || n > INT32_MAX) Fail(path, "out of the 32-bit range");
    return static_cast<std::int32_t>(n);
  }
  std::int32_t Int(const char* key) const {
    const json* v = Find(key);
    return v == nullptr ? 0 : Int(*v, At(key));
  }
  bool Bool(const char* key) const {
    const json* v = Find(key);
    if (v == nullptr) return false;
    // Only JSON booleans count; 0 and 1 are refused.
    if (!v->is_boolean()) Fail(At(key), "expected true or false");
    return v->get<bool>();
  }

  template <std::size_t N>
  static std::int32_t Enum(const json& v, const std::string& path,
                           const std::array<const char*, N>& names) {
    // Numbers are accepted without a look at the names, which is how a value EnumOut left as a
    // number gets back unchanged. Names must match exactly, including case.
    if (v.is_number_integer()) return Int(v, path);
    if (v.is_string()) {
      for (std::size_t i = 0; i < N; ++i) {
        if (v.get<std::string>() == names[i]) return static_cast<std::int32_t>(i);
      }
      Fail(path, "unknown name '" + v.get<std::string>() + "'");
    }
    Fail(path, "expected a name or a number");
  }
  template <std::size_t N>
  std::int32_t Enum(const char* key, const std::array<const char*, N>& names) const {
    // A missing member becomes 0, the first name of the table. Where another default is needed,
    // the caller has to test with Find first, as PackRecord does for SavedCategory.
    const json* v = Find(key);
    return v == nullptr ? 0 : Enum(*v, At(key), names);
  }

  // Calls f(element, path) for each element of the array under key (none when missing).
  template <class F>
  void Each(const char* key, F f) const {
    const json* v = Find(key);
    if (v == nullptr) return;
    if (!v->is_array()) Fail(At(key), "expected an array");
    // Elements come in file order, with paths such as "record.names[2]". A null element is not
    // skipped as a null member is: it reaches f, and the readers used here refuse it.
    for (std::size_t i = 0; i < v->size(); ++i) f((*v)[i], At(key) + "[" + std::to_string(i) + "]");
  }

  // A missing or null array gives an empty vector, while one bad element fails the whole record.
  std::vector<std::int32_t> Ints(const char* key) const {
    std::vector<std::int32_t> out;
    Each(key, [&](const json& e, const std::string& p) { out.push_back(Int(e, p)); });
    return out;
  }

  // Held by reference, so an In must not outlive the JSON it was made from; here each one is a
  // local of the function or lambda that reads the object.
  const json& j_;
  std::string path_;
};

CardInfo CardIn(const json& j, const std::string& path) {
  const In in(
      j, path,
      {"index", "parentIndex", "type", "layer", "count", "Xpos", "Ypos", "cardColor", "colorNum"});
  CardInfo c;
  c.index = in.Int("index");
  c.parentIndex = in.Int("parentIndex");
  c.type = static_cast<Type>(in.Enum("type", kTypeNames));
  c.layer = in.Int("layer");
  c.count = in.Int("count");
  c.Xpos = in.Int("Xpos");
  c.Ypos = in.Int("Ypos");
  in.Each("cardColor", [&](const json& e, const std::string& p) {
    // The static form of Enum is used because an array element has no key, only the path Each
    // hands over.
    c.cardColor.push_back(static_cast<CardColor>(In::Enum(e, p, kCardColorNames)));
  });
  c.colorNum = in.Ints("colorNum");
  return c;
}

FullInfo StageIn(const json& j, const std::string& path) {
  const In in(j, path,
              {"cardsType", "cards", "map", "uniqCount", "cardColors", "shuffleProbability",
               "lowerProbability", "step"});
  FullInfo s;
  s.cardsType = in.Int("cardsType");
  in.Each("cards", [&](const json& e, const std::string& p) { s.cards.push_back(CardIn(e, p)); });
  // Without a map, s.map keeps its default value; with one, missing sizes inside it become 0.
  if (const json* map = in.Find("map")) {
    const In m(*map, in.At("map"), {"maxRow", "height", "width"});
    // Filled by position, so the order here must follow the declaration order of the map's
    // members. The card and amount pair below depends on order in the same way.
    s.map = {m.Int("maxRow"), m.Int("height"), m.Int("width")};
  }
  s.uniqCount = in.Int("uniqCount");
  in.Each("cardColors", [&](const json& e, const std::string& p) {
    const In a(e, p, {"card", "amount"});
    s.cardColors.push_back(
        {static_cast<CardColor>(a.Enum("card", kCardColorNames)), a.Int("amount")});
  });
  s.shuffleProbability = in.Int("shuffleProbability");
  s.lowerProbability = in.Int("lowerProbability");
  s.step = in.Int("step");
  return s;
}

ExportInfo LevelIn(const json& j) {
  const In in(j, "record", {"FinalInfos", "names"});
  ExportInfo e;
  in.Each("FinalInfos", [&](const json& v, const std::string& p) {
    const In f(v, p, {"finalInfo", "attempts"});
    FinalInfo variant;
    f.Each("finalInfo", [&](const json& s, const std::string& sp) {
      variant.finalInfo.push_back(StageIn(s, sp));
    });
    variant.attempts = f.Int("attempts");
    e.FinalInfos.push_back(std::move(variant));
  });
  // Each alone would treat null and [] alike. Testing with Find first leaves names unset for null
  // or a missing key, and makes it a present but empty list for [].
  if (in.Find("names") != nullptr) {
    e.names.emplace();
    in.Each("names", [&](const json& s, const std::string& p) {
      if (!s.is_string()) In::Fail(p, "expected a string");
      e.names->push_back(s.get<std::string>());
    });
  }
  return e;
}

DateTime DateIn(const json& j, const std::string& path) {
  // "text" is allowed so that a dump packs again, but it is never read: changing the date there
  // has no effect, only "ticks" counts.
  const In in(j, path, {"ticks", "kind", "text"});
  const json* ticks = in.Find("ticks");
  // Unlike other integers, ticks has no default: once the date object is there, leaving it out is
  // an error.
  if (ticks == nullptr || !ticks->is_number_integer())
    In::Fail(in.At("ticks"), "expected an integer");
  const auto t = ticks->get<std::int64_t>();
  // The negative case is ruled out first, which makes the unsigned comparison with the mask
  // meaningful. A missing kind then reads as 0, "Unspecified".
  if (t < 0 || static_cast<std::uint64_t>(t) > DateTime::kTicksMask)
    In::Fail(in.At("ticks"), "out of range");
  return {t, static_cast<DateTimeKind>(in.Enum("kind", kKindNames))};
}

}  // namespace

// The stored root class name alone picks the record type. Anything that is not one of the five
// names ends in a FormatError carrying the offset of the root object.
json DumpToJson(std::span<const std::uint8_t> stream) {
  const nrbf::Document doc = ParseOrThrow(stream);
  const std::string_view root = RootClassName(doc);
  if (root == kExportInfo) return Wrap<ExportInfo>(doc, root);
  if (root == kPaintingInfo) return Wrap<PaintingInfo>(doc, root);
  if (root == kTextureData) return Wrap<TextureData>(doc, root);
  if (root == kCustomInfo) return Wrap<CustomInfo>(doc, root);
  if (root == kPremiumInfo) return Wrap<PremiumInfo>(doc, root);
  throw FormatError("the root record is " +
                        (root.empty() ? std::string("not a class record") : std::string(root)) +
                        ", which is none of the game's record files",
                    doc.RootObject().offset);
}

// Reverses Wrap: the class name chooses which keys the record may hold and which Write builds the
// stream. Bad input is reported with its JSON path, through In::Fail.
static std::vector<std::uint8_t> PackRecord(const json& j) {
  const In top(j, "(top)", {"class", "record"});
  const json* cls = top.Find("class");
  const json* record = top.Find("record");
  if (cls == nullptr || !cls->is_string()) In::Fail("class", "expected the record's class name");
  // Find also returns nothing for "record": null, so that counts as missing too, while an empty
  // object {} goes on and takes the defaults.
  if (record == nullptr) In::Fail("record", "missing");
  const std::string name = cls->get<std::string>();
  if (name == kExportInfo) return Write(LevelIn(*record));
  if (name == kPaintingInfo) {
    const In in(*record, "record", {"data"});
    return Write(PaintingInfo{in.Ints("data")});
  }
  if (name == kCustomInfo) {
    const In in(
        *record, "record",
        {"SavedCategory", "ClassicAmount", "LandscapesAmount", "AnimalsAmount", "InteriorsAmount",
         "CheckedClassic", "CheckedLandscapes", "CheckedAnimals", "CheckedInteriors"});
    CustomInfo c;
    // The plain getter would turn a missing category into 0, which is CLASSIC, so absence is
    // tested first and gives DEFAULT, value 7.
    c.SavedCategory = in.Find("SavedCategory")
                          ? static_cast<PictureCategory>(in.Enum("SavedCategory", kCategoryNames))
                          : PictureCategory::DEFAULT;
    c.ClassicAmount = in.Int("ClassicAmount");
    c.LandscapesAmount = in.Int("LandscapesAmount");
    c.AnimalsAmount = in.Int("AnimalsAmount");
    c.InteriorsAmount = in.Int("InteriorsAmount");
    c.CheckedClassic = in.Bool("CheckedClassic");
    c.CheckedLandscapes = in.Bool("CheckedLandscapes");
    c.CheckedAnimals = in.Bool("CheckedAnimals");
    c.CheckedInteriors = in.Bool("CheckedInteriors");
    return Write(c);
  }
  if (name == kPremiumInfo) {
    const In in(
        *record, "record",
        {"active", "boughtIndexes", "openedSlots", "claimedRoulettes", "nextPremiumGoldTime"});
    PremiumInfo p;
    p.active = in.Bool("active");
    p.boughtIndexes = in.Ints("boughtIndexes");
    p.openedSlots = in.Ints("openedSlots");
    p.claimedRoulettes = in.Ints("claimedRoulettes");
    // Without a date the member keeps the value PremiumInfo starts with, and DateIn's demand for
    // ticks does not apply.
    if (const json* d = in.Find("nextPremiumGoldTime"))
      p.nextPremiumGoldTime = DateIn(*d, in.At("nextPremiumGoldTime"));
    return Write(p);
  }
  // DumpToJson can show this class, but there is no Write for it, so its dump cannot be packed as
  // it stands. It gets its own message to keep it apart from a misspelt class name.
  if (name == kTextureData)
    In::Fail("class", "TextureData files are only read; write the progress as PaintingInfo");
  In::Fail("class", "unknown record class '" + name + "'");
}

// The record read is thrown away; the call matters only for the FormatError that Read raises when
// the record does not fit or takes more than its budget.
template <class T>
static void ReadBack(const nrbf::Document& doc) {
  T value{};
  Read(doc, value);
}

// What pack writes must read back: a file over the reader's size limit or its record
// budget would be refused by the game, so it is refused here.
std::vector<std::uint8_t> PackFromJson(const json& j) {
  std::vector<std::uint8_t> bytes = PackRecord(j);
  constexpr std::size_t kMostBytes = nrbf::Limits{}.maxBytes;
  // Tested before parsing so that the message can name both sizes. They are shown in whole MiB,
  // rounded down.
  if (bytes.size() > kMostBytes) {
    throw JsonRecordError("record: the file would take " + std::to_string(bytes.size() >> 20) +
                          " MiB, more than the " + std::to_string(kMostBytes >> 20) +
                          " MiB the game reads");
  }
  try {
    const nrbf::Document doc = ParseOrThrow(bytes);
    const std::string_view root = RootClassName(doc);
    // At most one of these matches, as the root has a single name. TextureData is not listed
    // because PackRecord never produces it.
    if (root == kExportInfo) ReadBack<ExportInfo>(doc);
    if (root == kPaintingInfo) ReadBack<PaintingInfo>(doc);
    if (root == kCustomInfo) ReadBack<CustomInfo>(doc);
    if (root == kPremiumInfo) ReadBack<PremiumInfo>(doc);
  } catch (const FormatError& e) {
    // Turned into a JsonRecordError because the cause lies in the JSON handed in, so a caller
    // meets the same error type as for a bad member.
    throw JsonRecordError(std::string("record: the game would not read the file: ") + e.what());
  }
  return bytes;
}

}  // namespace triptych::records
