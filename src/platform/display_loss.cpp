// The keepers of what a broken display connection must not lose, newest first.
#include "platform/display_loss.h"

#include <utility>

namespace platform {
namespace {

DisplayLossKeeper* g_newest = nullptr;

}  // namespace

DisplayLossKeeper::DisplayLossKeeper(std::function<void()> keep) : keep_(std::move(keep)), outer_(g_newest) {
  g_newest = this;
}

DisplayLossKeeper::~DisplayLossKeeper() {
  if (g_newest == this) g_newest = outer_;
}

void KeepWhatDisplayLossWouldLose() {
  DisplayLossKeeper* newest = g_newest;
  // Once only: what the keeper does must not bring it round again.
  g_newest = nullptr;
  if (newest && newest->keep_) newest->keep_();
}

}  // namespace platform
