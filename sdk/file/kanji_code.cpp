/*
 * Converts Japanese text among ISO-2022-JP, Shift_JIS and EUC-JP by decoding each character to a
 * JIS X 0208 row and cell and encoding that pair again. KanjiConverter reads the input once,
 * driven by a state number: state 0 classifies single bytes through kByteClasses, and the other
 * states hold a pending escape, lead byte or shift mode. Two-byte characters leave through
 * PutKanjiPair and single bytes through PutKanjiByte. Both keep the ISO-2022-JP escape mode and
 * the katakana voicing state that WidenKatakana reads. For input code 0, or for ISO-2022-JP once a
 * high byte needs it, the detectors scan the whole input, and their answer holds for the rest of
 * it.
 */
#include "sdk/file/kanji_code.h"

#include <array>
#include <cstdint>

namespace tamskGameSDK3rd {
namespace {

// Byte classes that drive the converter's single-byte state.
enum ByteClass : uint8_t {
  kEucKatakanaPrefix = 0,  // 0x8E
  kShiftOut = 1,           // SO
  kEscape = 2,             // ESC
  kShiftJISLead = 3,       // 0x81-0x8D, 0x8F-0x9F
  kHalfWidthKatakana = 4,  // 0xA1-0xDF
  kAmbiguousLead = 5,      // 0xE0-0xEF: Shift_JIS or EUC-JP
  kEucLead = 6,            // 0xF0-0xFF
  kCopied = 7,
  kSpace = 8,  // 0x80, 0xA0
  kDropped = 9,
};

// Built at compile time. Each byte takes the first test it passes, so 0x80 and 0xA0 become spaces
// and 0x8E becomes the EUC prefix before the wider lead ranges can claim them.
constexpr std::array<ByteClass, 256> MakeByteClasses() {
  std::array<ByteClass, 256> classes{};
  for (int b = 0; b < 256; ++b) {
    ByteClass c = kDropped;
    if (b == 0x01 || b == '\t' || b == '\n' || b == '\r' || (b >= 0x20 && b <= 0x7F)) c = kCopied;
    else if (b == 0x0E) c = kShiftOut;
    else if (b == 0x1B) c = kEscape;
    else if (b == 0x80 || b == 0xA0) c = kSpace;
    else if (b == 0x8E) c = kEucKatakanaPrefix;
    else if (b >= 0x81 && b <= 0x9F) c = kShiftJISLead;
    else if (b >= 0xA1 && b <= 0xDF) c = kHalfWidthKatakana;
    else if (b >= 0xE0 && b <= 0xEF) c = kAmbiguousLead;
    else if (b >= 0xF0) c = kEucLead;
    classes[b] = c;
  }
  return classes;
}
constexpr std::array<ByteClass, 256> kByteClasses = MakeByteClasses();

// JIS X 0208 codes of the half-width katakana 0xA0-0xDF (0xA0 is the space).
constexpr uint16_t kWideKatakana[64] = {
    0x2121, 0x2123, 0x2156, 0x2157, 0x2122, 0x2126, 0x2572, 0x2521,  // A0-A7
    0x2523, 0x2525, 0x2527, 0x2529, 0x2563, 0x2565, 0x2567, 0x2543,  // A8-AF
    0x213C, 0x2522, 0x2524, 0x2526, 0x2528, 0x252A, 0x252B, 0x252D,  // B0-B7
    0x252F, 0x2531, 0x2533, 0x2535, 0x2537, 0x2539, 0x253B, 0x253D,  // B8-BF
    0x253F, 0x2541, 0x2544, 0x2546, 0x2548, 0x254A, 0x254B, 0x254C,  // C0-C7
    0x254D, 0x254E, 0x254F, 0x2552, 0x2555, 0x2558, 0x255B, 0x255E,  // C8-CF
    0x255F, 0x2560, 0x2561, 0x2562, 0x2564, 0x2566, 0x2568, 0x2569,  // D0-D7
    0x256A, 0x256B, 0x256C, 0x256D, 0x256F, 0x2573, 0x212B, 0x212C,  // D8-DF
};

// Bit flags, so VoicingOf can give a cell both marks at once.
constexpr uint8_t kVoiced = 1;
constexpr uint8_t kSemiVoiced = 2;
constexpr uint8_t kKatakanaRow = 0x25;
constexpr uint8_t kKatakanaU = 0x26;
// The cell put in place of U when a voiced mark follows it, instead of U's cell plus one.
constexpr uint8_t kKatakanaVu = 0x74;

// The marks that a katakana of row 0x25 takes, by its cell.
constexpr uint8_t VoicingOf(uint8_t cell) {
  switch (cell) {
    case 0x26:                                                                  // U
    case 0x2B: case 0x2D: case 0x2F: case 0x31: case 0x33:                      // K row
    case 0x35: case 0x37: case 0x39: case 0x3B: case 0x3D:                      // S row
    case 0x3F: case 0x41: case 0x44: case 0x46: case 0x48:                      // T row
      return kVoiced;
    case 0x4F: case 0x52: case 0x55: case 0x58: case 0x5B:                      // H row
      return kVoiced | kSemiVoiced;
    default:
      return 0;
  }
}

// Single use: it reads the caller's text through a view, and Finish moves the output out, so Run
// is called once while the text is unchanged.
class KanjiConverter {
 public:
  KanjiConverter(std::string_view input, int output_code, int input_code)
      : input_(input), output_code_(output_code), code_(input_code) {}

  std::string Run() {
    for (size_t i = 0; i < input_.size(); ++i) {
      const uint8_t byte = static_cast<uint8_t>(input_[i]);
      // States: 0 single bytes, 1 after ESC, 2 shifted half-width katakana, 3 the same shift
      // entered from two-byte mode, 4 and 5 the first and second byte of an ISO-2022-JP pair, 6 a
      // Shift_JIS trail, 7 an EUC trail, 8 the katakana after EUC 0x8E.
      switch (state_) {
        case 0: SingleByte(byte, i); break;
        case 1: {
          // The escape sequence's two bytes are taken together.
          if (i + 1 >= input_.size()) return Finish();
          const uint8_t second = static_cast<uint8_t>(input_[++i]);
          // ESC $ B enters two-byte mode, any pair ending in I (such as ESC ( I) enters katakana,
          // and any other pair returns to single bytes. Both bytes are consumed.
          state_ = (byte == '$' && second == 'B') ? 4 : (second == 'I' ? 2 : 0);
          break;
        }
        case 2:
        case 3:
          // Shifted katakana come as 0x20-0x5F; setting the high bit gives the half-width byte, so
          // 0x31 becomes 0xB1. A byte of any other kind ends the shift and is dropped.
          if (byte >= 0x20 && byte <= 0x5F) {
            WidenKatakana(byte | 0x80);
          } else if (byte == 0x0F) {
            // SI returns to the mode the shift started from.
            state_ = state_ == 3 ? 4 : 0;
          } else if (byte == 0x1B) {
            state_ = 1;
          } else {
            state_ = 0;
          }
          break;
        case 4:
          // Any other byte is the pair's first; the loop's end keeps it in previous_ for state 5.
          state_ = byte == 0x0E ? 3 : byte == 0x1B ? 1 : 5;
          break;
        case 5:
          if (byte == 0x0E) {
            state_ = 3;
          } else if (byte == 0x1B) {
            state_ = 1;
          } else {
            PutKanjiPair(previous_, byte);
            state_ = 4;
          }
          break;
        case 6:
          PutShiftJIS(previous_, byte);
          state_ = 0;
          break;
        case 7:
          // EUC bytes carry the high bit, so 0xB0 0xA1 becomes row 0x30, cell 0x21.
          PutKanjiPair(previous_ & 0x7F, byte & 0x7F);
          state_ = 0;
          break;
        case 8:
          WidenKatakana(byte);
          state_ = 0;
          break;
      }
      previous_ = byte;
    }
    return Finish();
  }

 private:
  void SingleByte(uint8_t byte, size_t index) {
    switch (kByteClasses[byte]) {
      case kCopied: PutKanjiByte(byte); break;
      case kSpace: PutKanjiByte(' '); break;
      case kDropped: break;
      case kShiftOut: state_ = 2; break;
      case kEscape: state_ = 1; break;
      case kShiftJISLead: state_ = 6; break;
      case kEucKatakanaPrefix: {
        // The choice is made over the whole input when 0x8E is first met. EUC-JP with a katakana
        // byte next makes a two-byte katakana; any other case treats 0x8E as a Shift_JIS lead.
        if (code_ == KANJI_CODE_DETECT || code_ == KANJI_CODE_ISO2022JP) code_ = DetectShiftJISOrEUC(input_);
        const bool katakana_follows = index + 1 < input_.size() && static_cast<uint8_t>(input_[index + 1]) >= 0xA1 &&
                                      static_cast<uint8_t>(input_[index + 1]) <= 0xDF;
        state_ = (code_ == KANJI_CODE_EUC_JP && katakana_follows) ? 8 : 6;
        break;
      }
      case kHalfWidthKatakana:
        if (code_ == KANJI_CODE_DETECT) code_ = DetectKanjiCode(input_);
        // In EUC-JP, 0xA1-0xDF are lead bytes of two-byte characters. Otherwise they are single
        // half-width katakana.
        if (code_ == KANJI_CODE_EUC_JP) state_ = 7;
        else WidenKatakana(byte);
        break;
      case kAmbiguousLead:
        if (code_ == KANJI_CODE_DETECT || code_ == KANJI_CODE_ISO2022JP) code_ = DetectShiftJISOrEUC(input_);
        state_ = code_ == KANJI_CODE_SHIFT_JIS ? 6 : 7;
        break;
      case kEucLead: state_ = 7; break;
    }
  }

  void PutShiftJIS(uint8_t lead, uint8_t trail) {
    // Each lead byte covers two rows. For example, 0x88 0x9F gives row 2*(0x88-0x71)+1 = 0x2F. The
    // trail 0x9F, less one, is 0x9E, which moves to row 0x30 and cell 0x21.
    int row = lead <= 0x9F ? 2 * (lead - 0x71) + 1 : 2 * (lead - 0xB1) + 1;
    int t = trail;
    if (t > 0x7F) --t;
    int cell;
    if (t >= 0x9E) {
      ++row;
      cell = t - 0x7D;
    } else {
      cell = t - 0x1F;
    }
    PutKanjiPair(static_cast<uint8_t>(row), static_cast<uint8_t>(cell));
  }

  // Remembers which marks a following half-width voicing mark may merge into; any other character
  // clears this.
  void PutKanjiPair(uint8_t row, uint8_t cell) {
    if (row == kKatakanaRow) {
      voicing_ = VoicingOf(cell);
      voicing_cell_ = cell;
    } else {
      voicing_ = 0;
    }
    switch (output_code_) {
      case KANJI_CODE_ISO2022JP:
        // The escape is written only on the switch into two-byte mode, not before each pair.
        if (!two_byte_mode_) {
          output_ += "\x1B$B";
          two_byte_mode_ = true;
        }
        output_ += static_cast<char>(row);
        output_ += static_cast<char>(cell);
        break;
      case KANJI_CODE_SHIFT_JIS: {
        // The inverse of PutShiftJIS: row 0x30, cell 0x21 gives lead 0x81 + 15/2 = 0x88, and the
        // even row gives trail 0x21 + 0x7E = 0x9F.
        const int lead = (row - 0x21) / 2 + (row < 0x5F ? 0x81 : 0xC1);
        int trail;
        if (row & 1) {
          trail = cell + 0x1F;
          // On odd rows, cell 0x60 would give 0x7F, so it goes to 0x80.
          if (trail >= 0x7F) ++trail;  // 0x7F is never a trail byte
        } else {
          trail = cell + 0x7E;
        }
        output_ += static_cast<char>(lead);
        output_ += static_cast<char>(trail);
        break;
      }
      case KANJI_CODE_EUC_JP:
        output_ += static_cast<char>(row | 0x80);
        output_ += static_cast<char>(cell | 0x80);
        break;
      default:
        break;
    }
  }

  void PutKanjiByte(uint8_t byte) {
    if (output_code_ == KANJI_CODE_ISO2022JP && two_byte_mode_) {
      output_ += "\x1B(B";
      two_byte_mode_ = false;
    }
    // Output codes outside 1-3 write nothing.
    if (output_code_ >= KANJI_CODE_ISO2022JP && output_code_ <= KANJI_CODE_EUC_JP) output_ += static_cast<char>(byte);
    voicing_ = 0;
  }

  void WidenKatakana(uint8_t byte) {
    if (byte < 0xA0 || byte > 0xDF) return;
    const uint8_t mark = byte == 0xDE ? kVoiced : byte == 0xDF ? kSemiVoiced : 0;
    // The last two output bytes are the katakana just put, because every other output clears
    // voicing_. They are replaced by the marked form.
    if (mark != 0 && (voicing_ & mark) && output_.size() >= 2) {
      output_.resize(output_.size() - 2);
      // For example, 0xB6 widens to row 0x25, cell 0x2B, and a following 0xDE turns it into cell
      // 0x2C. The merged cell has no voicing of its own, so a second mark stays separate.
      const uint8_t cell = voicing_cell_ == kKatakanaU ? kKatakanaVu : voicing_cell_ + (mark == kVoiced ? 1 : 2);
      PutKanjiPair(kKatakanaRow, cell);
      return;
    }
    const uint16_t wide = kWideKatakana[byte - 0xA0];
    PutKanjiPair(static_cast<uint8_t>(wide >> 8), static_cast<uint8_t>(wide & 0xFF));
  }

  std::string Finish() {
    // Returns to single-byte mode so that the ISO-2022-JP output ends in ASCII.
    if (two_byte_mode_) output_ += "\x1B(B";
    return std::move(output_);
  }

  std::string_view input_;
  int output_code_;
  int code_;
  int state_ = 0;
  uint8_t previous_ = 0;
  bool two_byte_mode_ = false;
  uint8_t voicing_ = 0;
  uint8_t voicing_cell_ = 0;
  std::string output_;
};

}  // namespace

int DetectKanjiCode(std::string_view text) {
  for (const char ch : text) {
    const uint8_t c = static_cast<uint8_t>(ch);
    if (c == 0x1B) return KANJI_CODE_ISO2022JP;
    if (c >= 0x81 && c <= 0x9F) return KANJI_CODE_SHIFT_JIS;
  }
  return KANJI_CODE_EUC_JP;
}

int DetectShiftJISOrEUC(std::string_view text) {
  for (const char ch : text) {
    const uint8_t c = static_cast<uint8_t>(ch);
    if (c >= 0x81 && c <= 0x9F) return KANJI_CODE_SHIFT_JIS;
  }
  return KANJI_CODE_EUC_JP;
}

void ConvertKanjiCode(std::string& text, int output_code, int input_code) {
  // The swap waits until Run returns because the converter reads text through a view.
  std::string converted = KanjiConverter(text, output_code, input_code).Run();
  text.swap(converted);
}

}  // namespace tamskGameSDK3rd
