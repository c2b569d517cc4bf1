// CSoundStreamConfig: the settings shared by the wave sounds: flags for new
// sound buffers and the stream factory that opens their files.
#pragma once

#include "sdk/core/counted_ptr.h"
#include "sdk/sound/sound_stream_factory.h"

namespace tamskGameSDK3rd {

class CSoundStreamConfig {
 public:
  CSoundStreamConfig() : stream_factory_(new CSoundStreamFactory, true) {}
  virtual ~CSoundStreamConfig() = default;

  virtual void SetGlobalFocus(bool on) { global_focus_ = on; }
  virtual bool IsGlobalFocus() { return global_focus_; }
  virtual void SetCtrlPan(bool on) { ctrl_pan_ = on; }
  virtual bool IsCtrlPan() { return ctrl_pan_; }
  virtual void SetCtrlFrequency(bool on) { ctrl_frequency_ = on; }
  virtual bool IsCtrlFrequency() { return ctrl_frequency_; }
  virtual void SetStreamFactory(const counted_ptr<CSoundStreamFactory>& factory) { stream_factory_ = factory; }
  virtual counted_ptr<CSoundStreamFactory> GetStreamFactory() { return stream_factory_; }

 private:
  bool global_focus_ = false;
  bool ctrl_pan_ = true;
  bool ctrl_frequency_ = false;
  counted_ptr<CSoundStreamFactory> stream_factory_;
};

}  // namespace tamskGameSDK3rd
