// A plug-in for the object creator tests: registers "TestWidget", whose
// instances are ints holding 42.
#include "sdk/input/object_creater.h"

namespace {

class WidgetCreater : public tamskGameSDK3rd::ICreater {
 public:
  void* Create() override { return new int(42); }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) void TamskDllInitializer(
    tamskGameSDK3rd::IObjectCreater* creater) {
  creater->Register("TestWidget", new WidgetCreater);
}
