// Decode and encode of a large level file (3 variants x 2 stages, 150 tiles with stacks,
// about 20 KB, written by the reference serializer), ours next to the reference's own
// figures: the C# peer is compiled with mcs and times itself under mono in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "formats/format.h"

namespace {

const std::string kSource = TRIPTYCH_SOURCE_DIR;

const std::vector<std::uint8_t>& LargeLevelBytes() {
  static const std::vector<std::uint8_t> bytes = [] {
    std::ifstream in(kSource + "/tests/fixtures/formats/seeds/large.bin", std::ios::binary);
    return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), {}};
  }();
  return bytes;
}

void BM_DecodeLargeLevel(benchmark::State& state) {
  const auto& bytes = LargeLevelBytes();
  for (auto _ : state) {
    auto level = triptych::Format::FromByteArray<triptych::ExportInfo>(bytes);
    benchmark::DoNotOptimize(level);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeLargeLevel)->Unit(benchmark::kMicrosecond);

void BM_EncodeLargeLevel(benchmark::State& state) {
  const auto level = triptych::Format::FromByteArray<triptych::ExportInfo>(LargeLevelBytes());
  for (auto _ : state) {
    auto bytes = triptych::Format::ToByteArray(level);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * LargeLevelBytes().size()));
}
BENCHMARK(BM_EncodeLargeLevel)->Unit(benchmark::kMicrosecond);

std::string Run(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    if (pclose(pipe) != 0) out.clear();
  }
  return out;
}

// The reference serializer on the same file: compiles the peer, lets it time 2000 decodes
// and 2000 encodes, and reports its figures as counters (microseconds per operation).
void BM_ReferenceMono(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "triptych_formats_bench";
  std::filesystem::create_directories(dir);
  const std::string exe = (dir / "peer.exe").string();
  const std::string file = kSource + "/tests/fixtures/formats/seeds/large.bin";
  std::string result;
  for (auto _ : state) {
    if (Run("mcs -nologo -out:'" + exe + "' '" + kSource +
            "/tests/formats/peer.cs' >/dev/null 2>&1 && echo ok")
            .empty()) {
      state.SkipWithError("mcs (Debian mono-mcs) is needed for the reference figures");
      return;
    }
    result = Run("mono '" + exe + "' bench '" + file + "' 2000");
  }
  double decode = 0, encode = 0;
  if (std::sscanf(result.c_str(), "bytes %*d decode_us %lf encode_us %lf", &decode, &encode) != 2) {
    state.SkipWithError("the peer printed no figures");
    return;
  }
  state.counters["ref_decode_us"] = decode;
  state.counters["ref_encode_us"] = encode;
  std::printf("reference (mono BinaryFormatter) on %zu bytes: decode %.1f us, encode %.1f us\n",
              LargeLevelBytes().size(), decode, encode);
}
BENCHMARK(BM_ReferenceMono)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
