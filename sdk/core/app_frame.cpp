/*
 * Ties a frame to its thread's application: construction registers it, destruction unregisters it,
 * Start finds the application and runs Main, and the other calls forward to it, answering false or
 * doing nothing without one.
 */
#include "sdk/core/app_frame.h"

#include "sdk/core/app_base.h"
#include "sdk/core/app_manager.h"
#include "sdk/core/thread.h"
#include "sdk/core/timer.h"

namespace tamskGameSDK3rd {

CAppFrame::CAppFrame() { CAppManager::GetInstance()->AddFrame(this); }

CAppFrame::~CAppFrame() { CAppManager::GetInstance()->RemoveFrame(this); }

void CAppFrame::Start() {
  app_ = CAppManager::GetInstance()->FindCurrentApp();
  // Every other operation goes through the application: without one there
  // is nothing to run.
  if (!app_) return;
  Main();
}

void CAppFrame::WaitFor(std::uint32_t milliseconds) {
  // Validity is checked before each 10 ms sleep, so a stop request ends the wait within one step.
  CTimer timer;
  while (IsThreadValid() && timer.Get() < milliseconds) app_->GetThread()->Sleep(10);
}

void CAppFrame::CloseApp() {
  if (app_) app_->Close();
}

bool CAppFrame::IsThreadValid() { return app_ && app_->IsThreadValid(); }

bool CAppFrame::IsMainApp() { return app_ && app_->IsMainApp(); }

void CAppFrame::SetMainApp(bool main_app) {
  if (app_) app_->SetMainApp(main_app);
}

}  // namespace tamskGameSDK3rd
