// A lost game's score: qualification, the name entry and the insertion into the level's block.
#include "game/glowtrace_view.h"

void CGlowtraceView::RecordHighScore() {}
void CGlowtraceView::InsertHighScore(std::size_t /*rank*/, std::uint32_t /*score*/, const std::string& /*name*/) {}
