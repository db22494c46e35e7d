// Which window driver a program runs with, and loading the Qt one.
#include <dlfcn.h>

#include <string>

#include "platform/ui/driver.h"

namespace plat::ui {

namespace {
bool Set(const char* v) { return v && *v; }
}  // namespace

DriverChoice ChooseDriver(const char* driver, const char* script, const char* display, const char* waylandDisplay) {
  DriverChoice c;
  if (Set(driver)) {
    std::string d = driver;
    c.asked = true;
    if (d == "qt") {
      c.kind = DriverKind::Qt;
    } else if (d == "headless") {
      c.kind = DriverKind::Headless;
    } else if (d == "script") {
      c.kind = DriverKind::Script;
      if (!Set(script)) c.error = "QZ_DRIVER=script needs QZ_UI_SCRIPT to name a script";
    } else {
      c.error = "QZ_DRIVER=" + d + " is none of qt, headless, script";
    }
    return c;
  }
  if (Set(script)) c.kind = DriverKind::Script;
  else if (Set(display) || Set(waylandDisplay)) c.kind = DriverKind::Qt;
  return c;
}

std::unique_ptr<Driver> LoadQtDriver(std::string& error) {
#ifdef QZ_QT_DRIVER_FILE
  // the Qt library lies beside this one; loaded only when chosen, so programs
  // and tests without a display never load Qt at all
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&LoadQtDriver), &info) || !info.dli_fname) {
    error = "cannot tell where the platform library lies";
    return nullptr;
  }
  std::string path = info.dli_fname;
  auto slash = path.rfind('/');
  path = (slash == std::string::npos ? std::string(".") : path.substr(0, slash)) + "/" + QZ_QT_DRIVER_FILE;
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* e = dlerror();
    error = "cannot load the Qt window driver " + path + ": " + (e ? e : "unknown error");
    return nullptr;
  }
  using Create = Driver* (*)(std::string*);
  auto create = reinterpret_cast<Create>(dlsym(lib, "QzCreateQtDriver"));
  if (!create) {
    error = path + " has no QzCreateQtDriver";
    return nullptr;
  }
  Driver* d = create(&error);
  return std::unique_ptr<Driver>(d);
#else
  error = "this build has no Qt window driver (QZ_WITH_QT=OFF)";
  return nullptr;
#endif
}

}  // namespace plat::ui
