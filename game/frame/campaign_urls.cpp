/*
 * Keeps the two campaign addresses in fixed buffers, filled from the INI file, and opens the
 * campaign page from the frame loop.
 */
#include "game/frame/campaign_urls.h"

#include <cstring>

#include "game/frame/game_frame.h"
#include "game/frame/task.h"
#include "platform/user32.h"
#include "sdk/file/ini_file.h"

namespace app {

void SetUrl(char (&buffer)[kUrlCapacity], const std::string& text) {
  // The size must stay below 256, so that 255 characters and the terminating zero fit. A 256-byte
  // text leaves the buffer empty.
  if (text.size() >= kUrlCapacity) {
    buffer[0] = '\0';
    return;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

void ReadCampaignUrls(const std::string& ini_path) {
  std::string campaign, thanks;
  // When Open answers null, both values stay empty, so each address becomes the bare home page.
  if (const tamskGameSDK3rd::CIniFile* ini = tamskGameSDK3rd::CIniFile::Open(ini_path)) {
    campaign = ini->GetString("CAMPAIGN", "CP_URL");
    thanks = ini->GetString("CAMPAIGN", "THANKS_URL");
  }
  SetUrl(CampaignUrl, kServiceHomeUrl + campaign);
  SetUrl(ThanksUrl, kServiceHomeUrl + thanks);
}

void OpenCampaignPage() {
  // The address is copied out of the global buffer, so the failure callback keeps the address that
  // was asked for even if the buffer changes later.
  const std::string address = CampaignUrl;
  GetCurrentFrame()->GetPageOpener().Open(address, [address] {
    const std::string text = "ブラウザでページを開けませんでした。\n" + address;
    MessageBoxA(nullptr, text.c_str(), "キャンペーン", MB_OK | MB_ICONWARNING);
  });
}

}  // namespace app
