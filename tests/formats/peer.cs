// The peer program of the format tests: the same records declared in C#, written and read
// by Mono's BinaryFormatter. Modes:
//   write DIR            writes the samples as DIR/NAME.bin with their printed values DIR/NAME.txt
//   read FILE KIND...    reads each FILE as KIND and prints its values, one line per file
//   bench FILE ITER      times decoding and encoding of a level file
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public enum CardColor { COLORFUL, GREEN, PURPLE, BLUE, ORANGE, YELLOW, RED, PINK, NULL }
public enum Type { SIMPLE, BOT, TOP, RIGHT, LEFT }
public enum PictureCategory { CLASSIC, LANDSCAPES, ANIMALS, INTERIORS, STILLLIFE, CITIES, SPACE, DEFAULT }

[Serializable] public struct MapInfo { public int maxRow, height, width; }
[Serializable] public struct CardAmount {
  public CardColor card { get; set; }
  public int amount { get; set; }
}
[Serializable] public struct CardInfo {
  public int index, parentIndex;
  public Type type;
  public int layer, count, Xpos, Ypos;
  public CardColor[] cardColor;
  public int[] colorNum;
}
[Serializable] public struct FullInfo {
  public int cardsType;
  public CardInfo[] cards;
  public MapInfo map;
  public int uniqCount;
  public CardAmount[] cardColors;
  public int shuffleProbability, lowerProbability, step;
}
[Serializable] public struct FinalInfo { public FullInfo[] finalInfo; public int attempts; }
[Serializable] public struct ExportInfo { public FinalInfo[] FinalInfos; public string[] names; }
[Serializable] public struct PaintingInfo { public int[] data; }
[Serializable] public struct TextureData { public byte[] data; public int[] indexes; }
[Serializable] public struct CustomInfo {
  public PictureCategory SavedCategory;
  public int ClassicAmount, LandscapesAmount, AnimalsAmount, InteriorsAmount;
  public bool CheckedClassic, CheckedLandscapes, CheckedAnimals, CheckedInteriors;
}
[Serializable] public class PremiumInfo {
  public bool active;
  public int[] boughtIndexes, openedSlots, claimedRoulettes;
  public DateTime nextPremiumGoldTime;
}

// Our files name their own library; map every type by its name alone.
class AnyLibrary : SerializationBinder {
  public override System.Type BindToType(string assemblyName, string typeName) {
    System.Type t = typeof(Peer).Assembly.GetType(typeName);
    if (t != null) return t;
    return System.Type.GetType(typeName + ", " + assemblyName) ?? System.Type.GetType(typeName);
  }
}

// Writes FinalInfo and FullInfo with their members in another order, with extra members
// and under another library name.
class Reordering : ISerializationSurrogate {
  public void GetObjectData(object obj, SerializationInfo info, StreamingContext context) {
    info.AssemblyName = "Some.Other.Library, Version=2.0.0.0";
    if (obj is FinalInfo) {
      var f = (FinalInfo)obj;
      info.AddValue("attempts", (object)f.attempts, typeof(object));  // a typed primitive record
      info.AddValue("comment", "not ours");
      info.AddValue("extraList", new List<int> { 4, 5 });  // a system class
      info.AddValue("finalInfo", f.finalInfo, typeof(FullInfo[]));
    } else {
      var s = (FullInfo)obj;
      info.AddValue("step", s.step);
      info.AddValue("lowerProbability", s.lowerProbability);
      info.AddValue("shuffleProbability", s.shuffleProbability);
      info.AddValue("cardColors", s.cardColors, typeof(CardAmount[]));
      info.AddValue("uniqCount", s.uniqCount);
      info.AddValue("map", s.map);
      info.AddValue("cards", s.cards, typeof(CardInfo[]));
      info.AddValue("cardsType", s.cardsType);
    }
  }
  public object SetObjectData(object obj, SerializationInfo info, StreamingContext c, ISurrogateSelector s) {
    throw new NotSupportedException();
  }
}

public static class Peer {
  static string Ints<T>(T[] a, Func<T, string> f) {
    if (a == null) return "[]";  // a missing array reads as empty
    var parts = new List<string>();
    foreach (var x in a) parts.Add(f(x));
    return "[" + string.Join(",", parts) + "]";
  }
  static string B(bool b) { return b ? "1" : "0"; }

  public static string Print(MapInfo m) {
    return "MapInfo{maxRow=" + m.maxRow + ",height=" + m.height + ",width=" + m.width + "}";
  }
  public static string Print(CardInfo c) {
    return "CardInfo{index=" + c.index + ",parentIndex=" + c.parentIndex + ",type=" + (int)c.type +
      ",layer=" + c.layer + ",count=" + c.count + ",Xpos=" + c.Xpos + ",Ypos=" + c.Ypos +
      ",cardColor=" + Ints(c.cardColor, x => ((int)x).ToString()) + ",colorNum=" + Ints(c.colorNum, x => x.ToString()) + "}";
  }
  public static string Print(FullInfo s) {
    return "FullInfo{cardsType=" + s.cardsType + ",cards=" + Ints(s.cards, Print) + ",map=" + Print(s.map) +
      ",uniqCount=" + s.uniqCount + ",cardColors=" + Ints(s.cardColors, a => "CardAmount{card=" + (int)a.card + ",amount=" + a.amount + "}") +
      ",shuffleProbability=" + s.shuffleProbability + ",lowerProbability=" + s.lowerProbability + ",step=" + s.step + "}";
  }
  public static string Print(ExportInfo e) {
    string names = e.names == null ? "null" : Ints(e.names, x => "\"" + (x ?? "") + "\"");
    return "ExportInfo{FinalInfos=" + Ints(e.FinalInfos, f => "FinalInfo{finalInfo=" + Ints(f.finalInfo, Print) + ",attempts=" + f.attempts + "}") +
      ",names=" + names + "}";
  }
  public static string Print(object o) {
    if (o is ExportInfo) return Print((ExportInfo)o);
    if (o is PaintingInfo) return "PaintingInfo{data=" + Ints(((PaintingInfo)o).data, x => x.ToString()) + "}";
    if (o is TextureData) {
      var t = (TextureData)o;
      return "TextureData{data=" + Ints(t.data, x => x.ToString()) + ",indexes=" + Ints(t.indexes, x => x.ToString()) + "}";
    }
    if (o is CustomInfo) {
      var c = (CustomInfo)o;
      return "CustomInfo{SavedCategory=" + (int)c.SavedCategory + ",ClassicAmount=" + c.ClassicAmount +
        ",LandscapesAmount=" + c.LandscapesAmount + ",AnimalsAmount=" + c.AnimalsAmount + ",InteriorsAmount=" + c.InteriorsAmount +
        ",CheckedClassic=" + B(c.CheckedClassic) + ",CheckedLandscapes=" + B(c.CheckedLandscapes) +
        ",CheckedAnimals=" + B(c.CheckedAnimals) + ",CheckedInteriors=" + B(c.CheckedInteriors) + "}";
    }
    if (o is PremiumInfo) {
      var p = (PremiumInfo)o;
      return "PremiumInfo{active=" + B(p.active) + ",boughtIndexes=" + Ints(p.boughtIndexes, x => x.ToString()) +
        ",openedSlots=" + Ints(p.openedSlots, x => x.ToString()) + ",claimedRoulettes=" + Ints(p.claimedRoulettes, x => x.ToString()) +
        ",nextPremiumGoldTime=" + p.nextPremiumGoldTime.Ticks + ":" + (int)p.nextPremiumGoldTime.Kind + "}";
    }
    return "unknown " + (o == null ? "null" : o.GetType().FullName);
  }

  static CardInfo Tile(int i, Type type, int layer, int count, int x, int y, CardColor[] colors, int[] nums) {
    return new CardInfo { index = i, parentIndex = i - 1, type = type, layer = layer, count = count, Xpos = x, Ypos = y,
      cardColor = colors, colorNum = nums };
  }

  static ExportInfo Small() {
    var stage = new FullInfo { cardsType = 0, map = new MapInfo { maxRow = 7, height = 10, width = 8 }, uniqCount = 1,
      shuffleProbability = 0, lowerProbability = 5, step = 1,
      cards = new[] {
        Tile(0, Type.SIMPLE, 0, 1, 0, 0, new CardColor[0], new int[0]),
        Tile(1, Type.SIMPLE, 1, 0, 2, 0, new CardColor[0], new int[0]),
        Tile(2, Type.BOT, 0, 1, 4, 2, new[] { CardColor.RED }, new[] { 3 }) },
      cardColors = new[] { new CardAmount { card = CardColor.GREEN, amount = 1 } } };
    return new ExportInfo { FinalInfos = new[] { new FinalInfo { finalInfo = new[] { stage }, attempts = 2 } }, names = new[] { "small" } };
  }

  // Three variants of two stages, about 150 tiles, many of them stacks.
  public static ExportInfo Large() {
    var rnd = new Random(7);
    var variants = new List<FinalInfo>();
    int n = 0;
    for (int v = 0; v < 3; v++) {
      var stages = new List<FullInfo>();
      for (int s = 0; s < 2; s++) {
        var cards = new List<CardInfo>();
        for (int t = 0; t < 25; t++, n++) {
          bool stack = t % 3 == 0;
          int count = stack ? 2 + rnd.Next(3) : 1;
          var colors = new CardColor[stack ? count : 1];
          var nums = new int[colors.Length];
          for (int k = 0; k < colors.Length; k++) { colors[k] = (CardColor)rnd.Next(9); nums[k] = rnd.Next(12); }
          cards.Add(Tile(n, stack ? (Type)(1 + rnd.Next(4)) : Type.SIMPLE, rnd.Next(5), count, rnd.Next(12), rnd.Next(14), colors, nums));
        }
        stages.Add(new FullInfo { cardsType = s == 0 ? 0 : 2, cards = cards.ToArray(),
          map = new MapInfo { maxRow = 7, height = 14, width = 12 }, uniqCount = 9,
          cardColors = new[] { new CardAmount { card = CardColor.BLUE, amount = 4 }, new CardAmount { card = CardColor.PINK, amount = 3 },
                               new CardAmount { card = CardColor.YELLOW, amount = 2 } },
          shuffleProbability = 50, lowerProbability = 10 * v, step = s });
      }
      variants.Add(new FinalInfo { finalInfo = stages.ToArray(), attempts = v + 1 });
    }
    return new ExportInfo { FinalInfos = variants.ToArray(), names = new[] { "large", "level" } };
  }

  static ExportInfo Nulls() {
    var empty = new FullInfo { cardsType = 2, map = new MapInfo { maxRow = 5, height = 4, width = 4 },
      cards = new[] { Tile(0, Type.TOP, 0, 2, 1, 1, null, new int[0]), Tile(1, Type.SIMPLE, 0, 1, 1, 1, new CardColor[0], null) },
      cardColors = null };
    var none = new FullInfo { cards = new CardInfo[0], cardColors = new CardAmount[0] };
    var names = new string[300];
    names[0] = "first"; names[4] = "fifth"; names[299] = "last";
    return new ExportInfo { FinalInfos = new[] { new FinalInfo { finalInfo = new[] { empty, none } }, new FinalInfo { finalInfo = null, attempts = -1 } },
      names = names };
  }

  static ExportInfo NoNames() {
    var e = Small();
    e.names = null;
    e.FinalInfos = new FinalInfo[0];
    return e;
  }

  static ExportInfo Strings() {
    var e = Small();
    string s = "shared";
    string copy = new string("shared".ToCharArray());
    e.names = new[] { s, s, "Привет, мир", copy, "", s, null, "ü€😀" };
    return e;
  }

  static void Save(string dir, string name, object value, IFormatter f) {
    using (var st = File.Create(Path.Combine(dir, name + ".bin"))) f.Serialize(st, value);
    File.WriteAllText(Path.Combine(dir, name + ".txt"), Print(value) + "\n", new UTF8Encoding(false));
  }

  static void Write(string dir) {
    Directory.CreateDirectory(dir);
    var plain = new BinaryFormatter();
    Save(dir, "small", Small(), plain);
    Save(dir, "large", Large(), plain);
    Save(dir, "nulls", Nulls(), plain);
    Save(dir, "no_names", NoNames(), plain);
    Save(dir, "strings", Strings(), plain);
    var sel = new SurrogateSelector();
    var ctx = new StreamingContext(StreamingContextStates.All);
    sel.AddSurrogate(typeof(FinalInfo), ctx, new Reordering());
    sel.AddSurrogate(typeof(FullInfo), ctx, new Reordering());
    var reordering = new BinaryFormatter { SurrogateSelector = sel };
    Save(dir, "reordered", Small(), reordering);
    Save(dir, "painting", new PaintingInfo { data = new[] { 0, 3, 7, 12 } }, plain);
    Save(dir, "painting_empty", new PaintingInfo { data = new int[0] }, plain);
    Save(dir, "texture", new TextureData { data = new byte[] { 1, 2, 3, 250 }, indexes = new[] { 1, 4 } }, plain);
    Save(dir, "custom", new CustomInfo { SavedCategory = PictureCategory.ANIMALS, ClassicAmount = 24, LandscapesAmount = 3,
      AnimalsAmount = 30, InteriorsAmount = 0, CheckedClassic = true, CheckedAnimals = true }, plain);
    Save(dir, "custom_default", new CustomInfo { SavedCategory = PictureCategory.DEFAULT }, plain);
    Save(dir, "premium_utc", new PremiumInfo { active = true, boughtIndexes = new[] { 2 }, openedSlots = new[] { 1, 0, 3, 0, 0 },
      claimedRoulettes = new[] { 2, 0 }, nextPremiumGoldTime = new DateTime(2026, 12, 24, 6, 0, 0, 123, DateTimeKind.Utc).AddTicks(4567) }, plain);
    Save(dir, "premium_local", new PremiumInfo { boughtIndexes = new int[0], openedSlots = null, claimedRoulettes = new int[0],
      nextPremiumGoldTime = new DateTime(2025, 1, 31, 23, 59, 59, DateTimeKind.Local) }, plain);
    Save(dir, "premium_kind_unset", new PremiumInfo { openedSlots = new int[5],
      nextPremiumGoldTime = new DateTime(1, 1, 1).AddTicks(1) }, plain);
  }

  static void Read(string[] args) {
    var f = new BinaryFormatter { Binder = new AnyLibrary() };
    var sb = new StringBuilder();
    for (int i = 1; i < args.Length; i++) {
      try {
        using (var st = File.OpenRead(args[i])) sb.Append(Print(f.Deserialize(st)));
      } catch (Exception e) {
        sb.Append("error " + e.GetType().Name + ": " + e.Message.Replace("\n", " "));
      }
      sb.Append("\n");
    }
    var stdout = Console.OpenStandardOutput();
    var bytes = new UTF8Encoding(false).GetBytes(sb.ToString());
    stdout.Write(bytes, 0, bytes.Length);
  }

  static void Bench(string file, int iterations) {
    var f = new BinaryFormatter { Binder = new AnyLibrary() };
    byte[] bytes = File.ReadAllBytes(file);
    object value = null;
    for (int i = 0; i < 50; i++) value = f.Deserialize(new MemoryStream(bytes));  // warm up
    var sw = Stopwatch.StartNew();
    for (int i = 0; i < iterations; i++) value = f.Deserialize(new MemoryStream(bytes));
    double decode = sw.Elapsed.TotalMilliseconds * 1000.0 / iterations;
    for (int i = 0; i < 50; i++) f.Serialize(new MemoryStream(), value);
    sw.Restart();
    for (int i = 0; i < iterations; i++) f.Serialize(new MemoryStream(), value);
    double encode = sw.Elapsed.TotalMilliseconds * 1000.0 / iterations;
    Console.WriteLine("bytes {0} decode_us {1:F1} encode_us {2:F1}", bytes.Length, decode, encode);
  }

  public static int Main(string[] args) {
    if (args.Length >= 2 && args[0] == "write") { Write(args[1]); return 0; }
    if (args.Length >= 2 && args[0] == "read") { Read(args); return 0; }
    if (args.Length >= 3 && args[0] == "bench") { Bench(args[1], int.Parse(args[2])); return 0; }
    Console.Error.WriteLine("usage: peer.exe write DIR | read FILE... | bench FILE ITER");
    return 2;
  }
}
