// Sound design of the game: soft marimba taps, bright chimes for good news, a low bonk for
// a refusal, whooshes for things that fly, pops for windows, and three gentle music loops.

#include "clips.h"

#include <initializer_list>

namespace triptych::synth {
namespace {

// Effects share one loudness; music sits well below them.
constexpr double kEffectLoudnessDb = -15.0;
// The peak limit wins over the loudness target: a tap whose peak stands more than 11.5 dB above
// its loudest 50 ms ends up quieter than -15 dBFS.
constexpr double kEffectPeakDb = -3.5;
constexpr double kMusicLoudnessDb = -24.0;
// This leaves music 16 dB between loudness and peak, against 11.5 dB for effects.
constexpr double kMusicPeakDb = -8.0;

// The fade comes before the normalising, so loudness is measured on what will be heard. Because
// the whole clip is rescaled here, the gains in a recipe set only the balance between its voices,
// not how loud the clip is.
Track Finish(Track t, double fade = 0.03) {
  t.FadeOut(fade);
  t.Normalise(kEffectLoudnessDb, kEffectPeakDb);
  return t;
}

// A run of notes, one every `step` seconds from `at`: marimba plucks or chimes.
void Plucks(Track& t, double at, double step, std::initializer_list<double> notes, double length,
            double gain, double brightness) {
  // Counts the notes, as the list is walked without an index; the first one falls exactly on `at`.
  int i = 0;
  for (double note : notes) t.Pluck(at + step * i++, Hz(note), length, gain, brightness);
}

// Timed like Plucks, but a chime takes no brightness. Each note has the full `length`, so with
// short steps the notes overlap into a chord.
void Bells(Track& t, double at, double step, std::initializer_list<double> notes, double length,
           double gain) {
  int i = 0;
  for (double note : notes) t.Bell(at + step * i++, Hz(note), length, gain);
}

Track MainTap() {
  Track t(0.22);
  t.Pluck(0, Hz(79), 0.2, 1.0, 0.4);
  return Finish(t);
}

Track PlainTap() {  // the softer tap of the level-end and reward buttons
  Track t(0.22);
  t.Pluck(0, Hz(76), 0.2, 1.0, 0.3);
  return Finish(t);
}

// The bell enters at 0.3 s while the whoosh is already sinking, and would ring until 0.6 s, so the
// 0.08 s fade softens its end.
Track PaintFly() {  // a paint flies to its counter
  Track t(0.6);
  t.Whoosh(0, 0.45, 700, 3000, 0.9);
  t.Bell(0.3, Hz(91), 0.3, 0.3);
  return Finish(t, 0.08);
}

Track CoreTap() {
  Track t(0.25);
  t.Pluck(0, Hz(72), 0.24, 1.0, 0.55);
  return Finish(t);
}

// The pop's glide takes the first 35% of its 0.16 s, about 0.056 s, so the pluck at 0.05 s lands
// as the pitch arrives at 900 Hz.
Track PopUpOpen() {
  Track t(0.25);
  t.Pop(0, 420, 900, 0.16, 1.0);
  t.Pluck(0.05, Hz(84), 0.18, 0.35, 0.2);
  return Finish(t);
}

// The pitch falls here, where PopUpOpen rises, which tells the two apart by ear.
Track PopUpClose() {
  Track t(0.22);
  t.Pop(0, 850, 380, 0.15, 1.0);
  return Finish(t);
}

Track PopUp() {
  Track t(0.2);
  t.Pop(0, 600, 1100, 0.12, 1.0);
  return Finish(t);
}

// Later bells are shorter, so the three notes end nearly together, at 0.80, 0.81 and 0.82 s.
Track CoreGet3() {
  Track t(0.9);
  t.Bell(0, Hz(84), 0.8, 0.8);
  t.Bell(0.06, Hz(88), 0.75, 0.6);
  t.Bell(0.12, Hz(91), 0.7, 0.5);
  return Finish(t, 0.1);
}

Track CoreBoost1() {  // tiles leave the tray for the side area
  Track t(0.6);
  t.Whoosh(0, 0.45, 500, 3500, 1.0);
  t.Pluck(0.25, Hz(79), 0.3, 0.5, 0.3);
  return Finish(t, 0.08);
}

// The sweep falls from 3000 to 600 Hz, the reverse direction of CoreBoost1.
Track CoreBoost2() {  // one tile goes back to the board
  Track t(0.55);
  t.Whoosh(0, 0.4, 3000, 600, 1.0);
  t.Pluck(0.3, Hz(74), 0.25, 0.5, 0.3);
  return Finish(t, 0.08);
}

Track CoreBoost3() {  // the board is reshuffled
  Track t(0.8);
  // Even steps climb and odd steps drop, so the notes spread out from the middle: 72, 71, 74, 69,
  // 76, 67.
  for (int i = 0; i < 6; ++i) t.Pluck(0.07 * i, Hz(72 + (i % 2 == 0 ? i : -i)), 0.2, 0.5, 0.6);
  t.Whoosh(0.1, 0.6, 800, 2500, 0.7);
  return Finish(t, 0.1);
}

Track CoreBoosterr() {
  Track t(0.3);
  t.Bonk(0, Hz(43), 0.28, 1.0);
  return Finish(t, 0.05);
}

// The fourth note starts at 3 * 0.22 = 0.66 s, the same moment as the low pad, so a change of step
// needs a change there too.
Track CoreLoose() {
  Track t(1.3);
  Plucks(t, 0, 0.22, {67, 63, 60, 55}, 0.6, 0.8, 0.25);
  t.Pad(0.66, Hz(48), 0.6, 0.4);
  return Finish(t, 0.2);
}

Track CoreCont() {
  Track t(0.6);
  t.Pluck(0, Hz(72), 0.3, 0.8, 0.35);
  t.Pluck(0.12, Hz(79), 0.4, 0.8, 0.35);
  t.Bell(0.2, Hz(84), 0.35, 0.4);
  return Finish(t, 0.08);
}

// Two falling notes, 65 then 60, where CoreCont rises from 72 to 79.
Track CoreSurrender() {
  Track t(0.9);
  t.Pluck(0, Hz(65), 0.45, 0.8, 0.2);
  t.Pluck(0.25, Hz(60), 0.6, 0.8, 0.2);
  return Finish(t, 0.15);
}

Track CoreWin() {  // the warm rising arpeggio
  Track t(1.6);
  Plucks(t, 0, 0.1, {60, 64, 67, 72, 76}, 0.7, 0.8, 0.3);
  t.Bell(0.5, Hz(84), 1.0, 0.45);
  t.Pad(0.5, Hz(48), 1.0, 0.3);
  t.Pad(0.5, Hz(55), 1.0, 0.2);
  return Finish(t, 0.25);
}

Track CoreMoney() {
  Track t(0.45);
  t.Bell(0, Hz(95), 0.2, 0.7);
  t.Bell(0.07, Hz(100), 0.35, 0.8);
  return Finish(t, 0.06);
}

Track HeartPurchase() {
  Track t(0.8);
  t.Pluck(0, Hz(69), 0.4, 0.8, 0.3);
  t.Pluck(0.1, Hz(76), 0.5, 0.8, 0.3);
  t.Bell(0.2, Hz(88), 0.5, 0.35);
  t.Bell(0.3, Hz(93), 0.45, 0.25);
  return Finish(t, 0.1);
}

// The plucks step down three semitones at a time while the whoosh sinks from 2500 to 500 Hz, so
// both move the same way.
Track TileAppear() {
  Track t(0.8);
  t.Whoosh(0, 0.5, 2500, 500, 0.8);
  Plucks(t, 0.25, 0.09, {84, 81, 78, 75}, 0.2, 0.35, 0.5);
  return Finish(t, 0.1);
}

// The whoosh swells down to nothing by 0.45 s, just where the fade begins, so the fade cuts no
// sound.
Track TileCollect() {
  Track t(0.5);
  t.Whoosh(0, 0.45, 400, 4000, 1.0);
  return Finish(t, 0.05);
}

Track TileWin() {
  Track t(1.0);
  Bells(t, 0, 0.06, {84, 88, 91, 96}, 0.6, 0.45);
  t.Whoosh(0, 0.5, 1500, 6000, 0.4);
  return Finish(t, 0.15);
}

// The knock and click come first and are nearly over when the bells start at 0.2 s. The last bell
// starts at 0.48 s and ends at 1.28 s, inside the 1.3 s track; a longer run would be cut off.
Track OpenChest() {
  Track t(1.3);
  t.Bonk(0, Hz(50), 0.25, 0.7);
  t.Click(0.02, 0.3, 1200);
  Bells(t, 0.2, 0.07, {79, 84, 88, 91, 96}, 0.8, 0.35);
  return Finish(t, 0.2);
}

Track MetaPaint() {
  Track t(0.5);
  t.Brush(0, 0.35, 1.0);
  t.Pluck(0.12, Hz(76), 0.3, 0.35, 0.2);
  return Finish(t, 0.06);
}

// Each later bell is shorter, so all four and the pad end between 1.3 and 1.4 s as one chord.
Track PaintComplete() {
  Track t(1.5);
  t.Bell(0, Hz(72), 1.3, 0.5);
  t.Bell(0.08, Hz(76), 1.25, 0.45);
  t.Bell(0.16, Hz(79), 1.2, 0.45);
  t.Bell(0.3, Hz(84), 1.1, 0.5);
  t.Pad(0, Hz(60), 1.4, 0.25);
  return Finish(t, 0.25);
}

// Each click lasts 25 ms, so at 60 ms apart they stay two separate clicks, the second one lower
// and quieter.
Track LockOpen() {
  Track t(0.7);
  t.Click(0, 0.7, 2500);
  t.Click(0.06, 0.5, 1800);
  t.Bell(0.12, Hz(86), 0.5, 0.6);
  t.Bell(0.2, Hz(91), 0.45, 0.5);
  return Finish(t, 0.1);
}

Track Roulette() {
  Track t(1.6);
  // Ticks slow down like a wheel running out.
  double at = 0;
  double gap = 0.045;
  // The time limit is what ends the loop: tick i falls at 0.5 * (1.09^i - 1) s, so 17 ticks fit,
  // the last at about 1.485 s. It is over by 1.545 s, just before the fade starts at 1.55 s.
  for (int i = 0; i < 22 && at < 1.5; ++i) {
    t.Pluck(at, Hz(i % 2 == 0 ? 93 : 91), 0.06, 0.8, 0.6);  // woody ticks
    at += gap;
    gap *= 1.09;
  }
  return Finish(t, 0.05);
}

// The bells carry on the climb of the run, whose last note starts at 0.24 s: 91 at 0.32 s, then 96
// at 0.4 s.
Track SlotWin() {
  Track t(1.2);
  Plucks(t, 0, 0.06, {72, 76, 79, 84, 88}, 0.4, 0.7, 0.4);
  t.Bell(0.32, Hz(91), 0.8, 0.5);
  t.Bell(0.4, Hz(96), 0.7, 0.35);
  return Finish(t, 0.2);
}

// A music loop: chords as soft pads, a quiet marimba melody, an exact number of bars so the
// loop seam falls on a downbeat; note tails wrap round to the start.
struct Song {
  // Quarter notes per minute; a bar is four of them.
  double bpm;
  std::vector<std::vector<double>> chords;  // one chord per bar (MIDI notes)
  std::vector<double> melody;               // one entry per eighth note; 0 = rest
  std::uint32_t seed;
};

// Chords set the length and the melody is laid over them, so a song needs eight melody entries per
// bar, rests included. Every chord needs at least one note, and its first one is taken as the
// bass. No fade is applied, as it would leave a dip at each repeat.
Track MakeSong(const Song& song) {
  const double beat = 60.0 / song.bpm;
  const double bar = 4 * beat;
  // At 84 beats per minute a bar is 2.857 s, so eight chords give a loop of about 22.86 s.
  const double length = bar * static_cast<double>(song.chords.size());
  Track t(length, true, song.seed);
  for (std::size_t b = 0; b < song.chords.size(); ++b) {
    const double at = static_cast<double>(b) * bar;
    // Each pad runs a tenth of a bar into the next so that the chords blend; the last one wraps
    // into the first bar.
    for (double note : song.chords[b]) t.Pad(at, Hz(note), bar * 1.1, 0.18);
    // Two bass notes per bar: the first chord note an octave down, then on the third beat the
    // fifth above that. A first note of 60 gives 48 and 55.
    t.Pluck(at, Hz(song.chords[b][0] - 12), beat * 2.5, 0.35, 0.1);
    t.Pluck(at + 2 * beat, Hz(song.chords[b][0] - 5), beat * 2.0, 0.25, 0.1);
  }
  for (std::size_t i = 0; i < song.melody.size(); ++i) {
    // A rest still takes up its eighth, because the time comes from the index i.
    if (song.melody[i] > 0)
      t.Pluck(static_cast<double>(i) * beat / 2, Hz(song.melody[i]), beat * 1.6, 0.3, 0.3);
  }
  t.Normalise(kMusicLoudnessDb, kMusicPeakDb);
  return t;
}

// Eight chords and 64 melody entries, about 22.86 s; adding a bar means one chord and eight
// entries.
Track MusicMeadow() {
  return MakeSong(
      {84,
       {{60, 64, 67},
        {57, 60, 64},
        {53, 57, 60},
        {55, 59, 62},
        {60, 64, 67},
        {57, 60, 64},
        {53, 57, 60},
        {55, 59, 62}},
       {76, 0,  79, 0, 76, 74, 72, 0, 72, 0,  76, 0,  74, 72, 69, 0,  69, 0, 72, 0, 74, 0,
        72, 69, 67, 0, 71, 0,  74, 0, 0,  0,  76, 0,  79, 0,  81, 79, 76, 0, 72, 0, 76, 0,
        74, 72, 69, 0, 69, 0,  72, 0, 77, 76, 74, 72, 71, 0,  67, 0,  72, 0, 0,  0},
       11});
}

// The slowest of the loops: eight bars at 72 beats per minute last about 26.67 s. Most chords have
// four notes, and the melody leaves long rests.
Track MusicEasel() {
  return MakeSong({72,
                   {{53, 57, 60, 64},
                    {55, 59, 62, 65},
                    {52, 55, 59, 64},
                    {57, 60, 64, 67},
                    {50, 53, 57, 60},
                    {55, 59, 62, 65},
                    {60, 64, 67, 71},
                    {60, 64, 67}},
                   {0,  0, 72, 0, 76, 0, 0,  0, 0,  0, 74, 0, 71, 0, 0,  0, 0, 0, 71, 0, 74, 0,
                    79, 0, 76, 0, 0,  0, 72, 0, 0,  0, 0,  0, 69, 0, 72, 0, 0, 0, 0,  0, 74, 0,
                    77, 0, 76, 0, 74, 0, 0,  0, 71, 0, 0,  0, 72, 0, 0,  0, 0, 0, 0,  0},
                   23});
}

// Eight bars at 96 beats per minute last exactly 20 s.
Track MusicRiver() {
  return MakeSong(
      {96,
       {{57, 60, 64},
        {53, 57, 60},
        {60, 64, 67},
        {55, 59, 62},
        {57, 60, 64},
        {53, 57, 60},
        {55, 59, 62},
        {55, 59, 62}},
       {69, 72, 76, 0,  74, 72, 0,  0, 69, 72, 77, 0,  76, 74, 0,  0,  72, 76, 79, 0,  76, 74,
        72, 0,  71, 74, 79, 0,  74, 0, 0,  0,  69, 72, 76, 0,  74, 72, 0,  0,  69, 72, 77, 0,
        76, 74, 72, 0,  71, 74, 76, 0, 74, 71, 0,  0,  67, 71, 74, 0,  0,  0,  0,  0},
       37});
}

}  // namespace

// The names are lookup keys and differ in case and spelling, so they must stay exactly as they
// are. Note that "main_tap (2)" is made by MainTap and "main_tap" by PlainTap. Nothing is rendered
// until a recipe's make() is called, and each call renders the clip afresh.
const std::vector<ClipRecipe>& AllClips() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<ClipRecipe> clips = {
      {"main_tap (2)", false, MainTap},
      {"main_tap", false, PlainTap},
      {"Paint_fly", false, PaintFly},
      {"pop_up_open", false, PopUpOpen},
      {"pop_up_close", false, PopUpClose},
      {"pop_up", false, PopUp},
      {"core_tap", false, CoreTap},
      {"core_get3", false, CoreGet3},
      {"core_boost1", false, CoreBoost1},
      {"core_boost2", false, CoreBoost2},
      {"core_boost3", false, CoreBoost3},
      {"core_boosterr", false, CoreBoosterr},
      {"core_loose", false, CoreLoose},
      {"core_cont", false, CoreCont},
      {"core_surrender", false, CoreSurrender},
      {"core_win", false, CoreWin},
      {"core_money", false, CoreMoney},
      {"heart_purchase", false, HeartPurchase},
      {"tile_appear", false, TileAppear},
      {"tile_collect", false, TileCollect},
      {"tile_win", false, TileWin},
      {"Open_Chest", false, OpenChest},
      {"meta_paint", false, MetaPaint},
      {"paint_complete", false, PaintComplete},
      {"lock_open", false, LockOpen},
      {"Roulette", false, Roulette},
      {"Slot_Win", false, SlotWin},
      {"music_meadow", true, MusicMeadow},
      {"music_easel", true, MusicEasel},
      {"music_river", true, MusicRiver},
  };
  return clips;
}

}  // namespace triptych::synth
