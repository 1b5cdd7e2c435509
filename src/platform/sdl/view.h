// The whole design picture scaled to the window, letterboxed and centred: the game's logic
// always runs at the design size and never sees the window.
#pragma once

#include "host/letterbox.h"

namespace tivlo::desktop {

struct View {
  double scale = 1;                 // output pixels per design unit
  double offsetX = 0, offsetY = 0;  // where the design's top left corner lands, pixels
  double width = 0, height = 0;     // the design picture's size on the output, pixels

  // The design fitted to an output of outW x outH pixels, as the host fits it (its corner on
  // a whole pixel).
  static View fit(double outW, double outH, double designW, double designH) {
    return pixels(Letterbox::fit(outW, outH, designW, designH, 1));
  }
  // The host's letterbox, in device pixels (the renderer's output) or in its surface units
  // (the window's coordinates, which input events and the state report use).
  static View pixels(const Letterbox& b) {
    return of(b.pixelScale(), b.pixelOffsetX(), b.pixelOffsetY(), b.screenW, b.screenH);
  }
  static View surface(const Letterbox& b) {
    return of(b.scale, b.offsetX, b.offsetY, b.screenW, b.screenH);
  }
  static View of(double scale, double offsetX, double offsetY, double designW, double designH) {
    View v;
    v.scale = scale;
    v.offsetX = offsetX, v.offsetY = offsetY;
    v.width = designW * scale, v.height = designH * scale;
    return v;
  }

  double toOutX(double x) const { return offsetX + x * scale; }
  double toOutY(double y) const { return offsetY + y * scale; }
  double toDesignX(double px) const { return (px - offsetX) / scale; }
  double toDesignY(double py) const { return (py - offsetY) / scale; }
};

}  // namespace tivlo::desktop
