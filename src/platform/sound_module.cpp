// The sound output that loads the back ends' module on first need, and where it finds the module.
#include "platform/sound_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "res/app_names.h"

namespace platform {

std::string SoundModulePath() {
  std::error_code error;
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path folder = binary.parent_path();
  for (const std::filesystem::path& candidate :
       {folder / kSoundModuleFile, folder / kSoundModuleFolderFromBinary / kSoundModuleFile}) {
    if (access(candidate.c_str(), R_OK) == 0) return candidate.lexically_normal().string();
  }
  return {};
}

std::unique_ptr<SoundOutput> LoadSoundModule(const std::string& path) {
  if (path.empty()) return nullptr;
  // Local, so that the back ends' copies of what the program also holds stay the module's own.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    dlerror();
    return nullptr;
  }
  using Make = SoundOutput* (*)();
  const auto make = reinterpret_cast<Make>(dlsym(module, kSoundModuleEntry));
  if (!make) {
    dlerror();
    dlclose(module);
    return nullptr;
  }
  // Never closed: the back ends' libraries keep threads and thread-local storage to the end.
  return std::unique_ptr<SoundOutput>(make());
}

OnDemandSoundOutput::OnDemandSoundOutput(Loader load) : load_(std::move(load)) {}

OnDemandSoundOutput::~OnDemandSoundOutput() {
  std::thread loading;
  {
    std::lock_guard lock(mutex_);
    loading = std::move(loading_);
  }
  if (loading.joinable()) loading.join();
  real_.reset();
}

void OnDemandSoundOutput::StartLoadLocked() {
  if (load_started_) return;
  load_started_ = true;
  // Never on the caller's thread, which may be the UI's: opening a device can take a tenth of a
  // second, and a server that does not answer, far longer.
  loading_ = std::thread([this] {
    std::unique_ptr<SoundOutput> real = load_();
    // The output is handed the newest wish before anyone else may reach it.
    std::lock_guard keep_lock(keep_mutex_);
    if (real && keep_ready_) real->KeepReady(true);
    std::lock_guard lock(mutex_);
    real_ = std::move(real);
    loaded_ = true;
    loaded_changed_.notify_all();
  });
}

void OnDemandSoundOutput::KeepReady(bool keep) {
  std::lock_guard keep_lock(keep_mutex_);
  keep_ready_ = keep;
  SoundOutput* real = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (keep) StartLoadLocked();
    real = real_.get();
  }
  if (real) real->KeepReady(keep);
}

void OnDemandSoundOutput::Prepare() {
  {
    std::lock_guard lock(mutex_);
    StartLoadLocked();
  }
  PrepareCheaply();
}

void OnDemandSoundOutput::PrepareCheaply() {
  SoundOutput* real = nullptr;
  {
    std::lock_guard lock(mutex_);
    real = real_.get();
  }
  if (real) real->Prepare();
}

void OnDemandSoundOutput::Stop() {
  SoundOutput* real = nullptr;
  {
    std::lock_guard lock(mutex_);
    ++calls_;
    real = real_.get();
    loaded_changed_.notify_all();
  }
  if (real) real->Stop();
}

void OnDemandSoundOutput::PlayResource(int id) {
  SoundOutput* real = nullptr;
  {
    std::unique_lock lock(mutex_);
    const std::uint64_t mine = ++calls_;
    if (!loaded_) {
      StartLoadLocked();
      ++waiting_;
      loaded_changed_.notify_all();  // an older play still waiting is cut off by this one
      loaded_changed_.wait(lock, [&] { return loaded_ || calls_ != mine; });
      --waiting_;
      if (calls_ != mine) return;
    }
    real = real_.get();
  }
  if (real) real->PlayResource(id);
}

int OnDemandSoundOutput::PlaysWaiting() const {
  std::lock_guard lock(mutex_);
  return waiting_;
}

bool OnDemandSoundOutput::LoadStarted() const {
  std::lock_guard lock(mutex_);
  return load_started_;
}

bool OnDemandSoundOutput::Loaded() const {
  std::lock_guard lock(mutex_);
  return loaded_;
}

std::unique_ptr<SoundOutput> MakeOnDemandSoundOutput() {
  return std::make_unique<OnDemandSoundOutput>([] { return LoadSoundModule(SoundModulePath()); });
}

}  // namespace platform
