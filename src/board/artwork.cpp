// Where a lamp's lit picture lies on the board, which is also where a press counts for the lamp.
#include "board/artwork.h"

platform::Rect OverlayArea(platform::Point origin, const platform::Picture& overlay) {
  return {origin.x, origin.y, origin.x + overlay.width, origin.y + overlay.height};
}
