#include "data/tool/sound_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <stdexcept>

#include "data/tool/joined.h"

namespace data {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

// What a synthesized sound is made of.
enum class Kind { kClick, kSlide, kChime, kWood, kThrow, kBlip, kPress, kPage, kJingle, kFanfare, kWarning, kLoop };

struct Recipe {
  int first, last;
  Kind kind;
};

// Sound numbers by what they accompany; numbers in none of these ranges
// are the voices.
constexpr Recipe kRecipes[] = {
    {100, 103, Kind::kChime},   {104, 105, Kind::kClick},   {106, 107, Kind::kSlide},  {108, 115, Kind::kClick},
    {116, 119, Kind::kSlide},   {120, 134, Kind::kClick},   {200, 211, Kind::kWood},   {212, 215, Kind::kThrow},
    {302, 311, Kind::kChime},   {600, 608, Kind::kJingle},  {701, 701, Kind::kBlip},   {703, 703, Kind::kPress},
    {705, 706, Kind::kPage},    {708, 708, Kind::kLoop},    {712, 712, Kind::kWarning}, {715, 718, Kind::kJingle},
    {720, 720, Kind::kBlip},    {721, 723, Kind::kPress},   {724, 724, Kind::kBlip},   {729, 730, Kind::kPage},
    {731, 732, Kind::kJingle},  {800, 807, Kind::kChime},   {808, 814, Kind::kFanfare},
};

// A fixed pseudo-random noise source, so every build makes the same waves.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_ >> 8) / (1u << 23) - 1.0;
  }

 private:
  std::uint32_t state_;
};

std::vector<double> Silence(double seconds) {
  return std::vector<double>(static_cast<std::size_t>(seconds * kSampleRate), 0.0);
}

// A sine of `hz` starting at `start` seconds, decaying with time constant
// `decay`, added to the samples.
void AddTone(std::vector<double>& s, double start, double hz, double decay, double level) {
  for (std::size_t i = static_cast<std::size_t>(start * kSampleRate); i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate - start;
    const double attack = std::min(1.0, t * 400);
    s[i] += level * attack * std::exp(-t / decay) * std::sin(kTau * hz * t);
  }
}

// Noise through a one-pole low pass (`smooth` near 1 is darker) under an
// exponential decay.
void AddNoise(std::vector<double>& s, double start, double decay, double smooth, double level, Noise& noise) {
  double lp = 0;
  for (std::size_t i = static_cast<std::size_t>(start * kSampleRate); i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate - start;
    lp = lp * smooth + noise.Next() * (1 - smooth);
    s[i] += level * std::exp(-t / decay) * lp;
  }
}

// Notes one after another: semitones above `base`, each `step` seconds.
void AddNotes(std::vector<double>& s, double base, std::initializer_list<int> semitones, double step, double decay) {
  double start = 0;
  for (const int n : semitones) {
    const double hz = base * std::pow(2.0, n / 12.0);
    AddTone(s, start, hz, decay, 1.0);
    AddTone(s, start, hz * 2, decay / 2, 0.3);
    start += step;
  }
}

std::vector<double> Synthesize(Kind kind, int id) {
  Noise noise(static_cast<std::uint32_t>(id));
  // Neighbouring numbers differ a little in pitch.
  const double vary = 1.0 + (id % 5) * 0.05;
  std::vector<double> s;
  switch (kind) {
    case Kind::kClick:  // a tile set down: a hard tick and the tile's ring
      s = Silence(0.12);
      AddNoise(s, 0, 0.004, 0.2, 1.0, noise);
      AddTone(s, 0, 1800 * vary, 0.02, 0.6);
      AddTone(s, 0, 3100 * vary, 0.01, 0.3);
      break;
    case Kind::kSlide:  // a tile pushed over the cloth
      s = Silence(id >= 116 ? 0.32 : 0.18);
      for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / s.size();
        s[i] = noise.Next() * std::sin(std::numbers::pi * t) * 0.5;
      }
      for (std::size_t i = 1; i < s.size(); ++i) s[i] = s[i - 1] * 0.7 + s[i] * 0.3;
      AddNoise(s, s.size() / static_cast<double>(kSampleRate) - 0.03, 0.004, 0.2, 0.4, noise);
      break;
    case Kind::kChime:  // a bright bell
      s = Silence(0.6);
      AddTone(s, 0, 880 * vary, 0.25, 1.0);
      AddTone(s, 0, 880 * vary * 2.76, 0.1, 0.4);
      AddTone(s, 0.08, 1320 * vary, 0.2, 0.6);
      break;
    case Kind::kWood:  // a stick laid on wood
      s = Silence(0.12);
      AddNoise(s, 0, 0.006, 0.5, 0.8, noise);
      AddTone(s, 0, 620 * vary, 0.03, 0.8);
      break;
    case Kind::kThrow:  // a stick thrown: bounces, each softer and quicker
      s = Silence(0.35);
      for (int bounce = 0; bounce < 4; ++bounce) {
        const double at = 0.1 * (1 - std::pow(0.6, bounce)) / 0.4;
        AddNoise(s, at, 0.005, 0.5, 0.8 * std::pow(0.55, bounce), noise);
        AddTone(s, at, 640 * vary, 0.025, 0.7 * std::pow(0.55, bounce));
      }
      break;
    case Kind::kBlip:  // the cursor passing over something
      s = Silence(0.05);
      AddTone(s, 0, 1400 * vary, 0.015, 1.0);
      break;
    case Kind::kPress:  // a button pressed
      s = Silence(0.12);
      AddTone(s, 0, 990 * vary, 0.03, 1.0);
      AddTone(s, 0.04, 1480 * vary, 0.03, 0.8);
      break;
    case Kind::kPage:  // a page turned or a switch flipped
      s = Silence(0.16);
      for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / s.size();
        s[i] = noise.Next() * t * (1 - t) * 2;
      }
      AddTone(s, 0.1, 700 * vary, 0.02, 0.3);
      break;
    case Kind::kJingle:  // a short tune: title, result, menu
      s = Silence(1.1);
      if (id == 718) {
        AddNotes(s, 392, {7, 4, 0, -5}, 0.16, 0.2);
      } else {
        AddNotes(s, 440 * vary, {0, 4, 7, 12, 7, 12}, 0.12, 0.25);
      }
      break;
    case Kind::kFanfare: {  // higher and longer the higher the score
      const int level = id - 808;
      s = Silence(0.6 + level * 0.15);
      const double base = 330 * std::pow(2.0, level / 12.0 * 2);
      AddNotes(s, base, {0, 4, 7, 12}, 0.1, 0.15);
      AddTone(s, 0.4, base * 2, 0.3 + level * 0.08, 1.0);
      AddTone(s, 0.4, base * 3, 0.2 + level * 0.06, 0.5);
      AddTone(s, 0.4, base * 2.5, 0.25 + level * 0.07, 0.6);
      break;
    }
    case Kind::kWarning:  // the countdown's last seconds
      s = Silence(0.3);
      AddTone(s, 0, 1760, 0.05, 1.0);
      AddTone(s, 0.15, 1760, 0.05, 1.0);
      break;
    case Kind::kLoop: {  // a steady hum that loops without a seam
      // Two seconds hold whole periods of each frequency (multiples of 0.5 Hz).
      s = Silence(2.0);
      for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        s[i] = std::sin(kTau * 220 * t) * 0.5 + std::sin(kTau * 330 * t) * 0.3 +
               std::sin(kTau * 0.5 * t) * std::sin(kTau * 440 * t) * 0.2;
      }
      break;
    }
  }
  return s;
}

// Scales the samples to the common peak; a silent wave stays silent.
void Normalise(std::vector<double>& s) {
  double peak = 0;
  for (const double v : s) peak = std::max(peak, std::abs(v));
  if (peak <= 0) return;
  for (double& v : s) v *= kPeakLevel / peak;
}

std::uint32_t Read32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return v;
}

// The samples of a 16-bit mono PCM wave at kSampleRate, silence trimmed
// from both ends; throws std::runtime_error for any other wave.
std::vector<double> ReadVoice(const std::filesystem::path& path) {
  const std::string bytes = ReadFileBytes(path);
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    throw std::runtime_error(Joined({"not a wave file: ", path.string()}));
  }
  bool format_ok = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = Read32(bytes, at + 4);
    const std::string id = bytes.substr(at, 4);
    at += 8;
    // A streamed wave may claim a longer data chunk than the file holds.
    const std::size_t length = std::min<std::size_t>(size, bytes.size() - at);
    if (id == "fmt " && length >= 16) {
      const auto u16 = [&](std::size_t o) { return static_cast<std::uint8_t>(bytes[at + o]) | static_cast<std::uint8_t>(bytes[at + o + 1]) << 8; };
      format_ok = u16(0) == 1 && u16(2) == 1 && Read32(bytes, at + 4) == kSampleRate && u16(14) == 16;
    } else if (id == "data" && format_ok) {
      std::vector<double> s(length / 2);
      for (std::size_t i = 0; i < s.size(); ++i) {
        std::int16_t v;
        std::memcpy(&v, bytes.data() + at + 2 * i, 2);
        s[i] = v / 32768.0;
      }
      const auto loud = [](double v) { return std::abs(v) > 0.01; };
      const auto first = std::find_if(s.begin(), s.end(), loud);
      const auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
      if (first >= last) throw std::runtime_error(Joined({"silent voice: ", path.string()}));
      return std::vector<double>(first, last);
    }
    at += length + (length & 1);
  }
  throw std::runtime_error(Joined({"not a 16-bit mono PCM wave at 22050 Hz: ", path.string()}));
}

}  // namespace

const std::vector<int>& SoundIds() {
  static const std::vector<int> ids = [] {
    std::vector<int> out;
    const auto range = [&](int first, int last, int step = 1) {
      for (int id = first; id <= last; id += step) out.push_back(id);
    };
    range(100, 134);
    for (const int id : {200, 201}) out.push_back(id);
    range(203, 206);
    range(208, 215);
    for (const int id : {302, 308, 309, 310, 311}) out.push_back(id);
    range(500, 522, 2);
    for (const int id : {600, 601, 603, 605, 607, 608}) out.push_back(id);
    for (const int id : {701, 703, 705, 706, 708, 712, 715, 716, 718, 720, 721, 723, 724}) out.push_back(id);
    range(729, 732);
    range(800, 814);
    return out;
  }();
  return ids;
}

const std::vector<VoiceLine>& VoiceLines() {
  static const std::vector<VoiceLine> lines = {{510, 508}, {502, 500}, {506, 504}, {518, 516}, {522, 520}, {514, 512}};
  return lines;
}

std::string EncodeWave(const std::vector<double>& samples) {
  std::string out;
  const auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
  };
  const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
  out += "RIFF";
  put(36 + data_size, 4);
  out += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(kSampleRate, 4);
  put(kSampleRate * 2, 4);
  put(2, 2);
  put(16, 2);
  out += "data";
  put(data_size, 4);
  for (const double v : samples) {
    put(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767))), 2);
  }
  return out;
}

void WriteSounds(const DataFolder& out, const std::filesystem::path& voices) {
  std::string list;
  for (const int id : SoundIds()) {
    std::vector<double> samples;
    const auto recipe = std::find_if(std::begin(kRecipes), std::end(kRecipes),
                                     [id](const Recipe& r) { return id >= r.first && id <= r.last; });
    if (recipe != std::end(kRecipes)) {
      samples = Synthesize(recipe->kind, id);
    } else {
      samples = ReadVoice(voices / Joined({std::to_string(id), ".wav"}));
    }
    Normalise(samples);
    const std::string name = Joined({"audio\\se\\s", std::to_string(id), ".wav"});
    out.Write(name, EncodeWave(samples));
    list += Joined({name, ",", std::to_string(id), "\r\n"});
  }
  out.Write("param\\selist.txt", list);
}

}  // namespace data
