// The MCI sequencer as the MIDI sound drives it: open a Standard MIDI file
// by path, set the time format to milliseconds, play from a position with a
// notification, read the position and length, seek, stop and close. When a
// play with MCI_NOTIFY reaches the end of the piece, MM_MCINOTIFY is posted
// to the window given as the callback, with MCI_NOTIFY_SUCCESSFUL and the
// device id; a stop, seek or close before that posts MCI_NOTIFY_ABORTED, a
// new notifying play MCI_NOTIFY_SUPERSEDED.
#pragma once

#include "platform/windef.h"

using MCIDEVICEID = UINT;
using MCIERROR = DWORD;

inline constexpr UINT MM_MCINOTIFY = 0x3B9;
inline constexpr WPARAM MCI_NOTIFY_SUCCESSFUL = 0x1;
inline constexpr WPARAM MCI_NOTIFY_SUPERSEDED = 0x2;
inline constexpr WPARAM MCI_NOTIFY_ABORTED = 0x4;

inline constexpr UINT MCI_OPEN = 0x0803;
inline constexpr UINT MCI_CLOSE = 0x0804;
inline constexpr UINT MCI_PLAY = 0x0806;
inline constexpr UINT MCI_SEEK = 0x0807;
inline constexpr UINT MCI_STOP = 0x0808;
inline constexpr UINT MCI_SET = 0x080D;
inline constexpr UINT MCI_STATUS = 0x0814;

inline constexpr DWORD MCI_NOTIFY = 0x1;
inline constexpr DWORD MCI_WAIT = 0x2;
inline constexpr DWORD MCI_FROM = 0x4;
inline constexpr DWORD MCI_TO = 0x8;
inline constexpr DWORD MCI_OPEN_ELEMENT = 0x200;
inline constexpr DWORD MCI_OPEN_TYPE_ID = 0x1000;
inline constexpr DWORD MCI_OPEN_TYPE = 0x2000;
inline constexpr DWORD MCI_SEEK_TO_START = 0x100;
inline constexpr DWORD MCI_STATUS_ITEM = 0x100;
inline constexpr DWORD MCI_SET_TIME_FORMAT = 0x400;

inline constexpr DWORD MCI_STATUS_LENGTH = 0x1;
inline constexpr DWORD MCI_STATUS_POSITION = 0x2;
inline constexpr DWORD MCI_FORMAT_MILLISECONDS = 0;
inline constexpr UINT MCI_DEVTYPE_SEQUENCER = 0x20B;

inline constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = 257;
inline constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = 261;
inline constexpr MCIERROR MCIERR_HARDWARE = 262;
inline constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = 263;
inline constexpr MCIERROR MCIERR_MISSING_PARAMETER = 273;
inline constexpr MCIERROR MCIERR_UNSUPPORTED_FUNCTION = 274;
inline constexpr MCIERROR MCIERR_FILE_NOT_FOUND = 275;
inline constexpr MCIERROR MCIERR_OUTOFRANGE = 282;
inline constexpr MCIERROR MCIERR_BAD_TIME_FORMAT = 293;
inline constexpr MCIERROR MCIERR_INVALID_FILE = 296;
inline constexpr MCIERROR MCIERR_NULL_PARAMETER_BLOCK = 297;

struct MCI_GENERIC_PARMS {
  DWORD_PTR dwCallback;  // the window to notify
};

struct MCI_OPEN_PARMSA {
  DWORD_PTR dwCallback;
  MCIDEVICEID wDeviceID;     // out
  LPCSTR lpstrDeviceType;    // with MCI_OPEN_TYPE_ID: the type id in the pointer
  LPCSTR lpstrElementName;   // a Windows path
  LPCSTR lpstrAlias;
};
using MCI_OPEN_PARMS = MCI_OPEN_PARMSA;

struct MCI_PLAY_PARMS {
  DWORD_PTR dwCallback;
  DWORD dwFrom;
  DWORD dwTo;
};

struct MCI_SEEK_PARMS {
  DWORD_PTR dwCallback;
  DWORD dwTo;
};

struct MCI_STATUS_PARMS {
  DWORD_PTR dwCallback;
  DWORD_PTR dwReturn;
  DWORD dwItem;
  DWORD dwTrack;
};

struct MCI_SET_PARMS {
  DWORD_PTR dwCallback;
  DWORD dwTimeFormat;
  DWORD dwAudio;
};

// 0 on success, else an MCIERR_ code. MCI_OPEN takes MCI_OPEN_PARMS (the
// device id argument is unused), MCI_PLAY MCI_PLAY_PARMS (MCI_TO is not
// supported), MCI_SEEK MCI_SEEK_PARMS, MCI_STATUS MCI_STATUS_PARMS,
// MCI_SET MCI_SET_PARMS, the others MCI_GENERIC_PARMS or nothing.
MCIERROR mciSendCommandA(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR param);
inline constexpr auto& mciSendCommand = mciSendCommandA;
