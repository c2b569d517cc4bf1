// The game's sound effects: every sound number of the sound-effect list,
// synthesized here as short 16-bit PCM waves, and the call voices read
// from speech rendered at build time, all normalised to one peak level.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/tool/data_folder.h"

namespace data {

inline constexpr int kSampleRate = 22050;
// Every sound peaks at this fraction of full scale.
inline constexpr double kPeakLevel = 0.8;

// The sound numbers the game's slot table plays, ascending.
const std::vector<int>& SoundIds();

// The call voices' sound numbers and what they say: per speech line 0..5
// (チー, ポン, カン, ロン, ツモ, リーチ), the male and female voice.
struct VoiceLine {
  int male;
  int female;
};
const std::vector<VoiceLine>& VoiceLines();

// Writes "audio\se\sNNN.wav" for every sound number and "param\selist.txt"
// naming them. The voices are read from "<number>.wav" in `voices`.
void WriteSounds(const DataFolder& out, const std::filesystem::path& voices);

// A mono 16-bit PCM wave file of the samples (-1..1) at kSampleRate.
std::string EncodeWave(const std::vector<double>& samples);

}  // namespace data
