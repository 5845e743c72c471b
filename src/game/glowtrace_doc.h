// The document: it carries only the title that the game state puts into the caption.
#pragma once

#include "platform/document.h"

class CGlowtraceDoc : public platform::Document {
 public:
  bool OnNewDocument() override { return platform::Document::OnNewDocument(); }
};
