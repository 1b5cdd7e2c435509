// The game's screen, a portrait design of fixed size, shown whole and as large as it fits in
// the drawing surface, centred, with bars on the sides that are left over.
#pragma once

#include <algorithm>
#include <cmath>

namespace tivlo::web {

struct Letterbox {
  double scale = 1;                 // CSS pixels per screen unit
  double offsetX = 0, offsetY = 0;  // CSS pixels from the surface's top left to the screen's
  double pixelRatio = 1;            // device pixels per CSS pixel

  // surface: the drawing surface's size in CSS pixels; screen: the overlay size, screen units.
  static Letterbox fit(double surfaceW, double surfaceH, double screenW, double screenH,
                       double pixelRatio) {
    Letterbox b;
    b.pixelRatio = pixelRatio > 0 ? pixelRatio : 1;
    if (surfaceW <= 0 || surfaceH <= 0 || screenW <= 0 || screenH <= 0) return b;
    b.scale = std::min(surfaceW / screenW, surfaceH / screenH);
    // Offsets on whole device pixels keep the picture's edges sharp.
    b.offsetX = std::round((surfaceW - screenW * b.scale) / 2 * b.pixelRatio) / b.pixelRatio;
    b.offsetY = std::round((surfaceH - screenH * b.scale) / 2 * b.pixelRatio) / b.pixelRatio;
    return b;
  }

  // A point of the surface (CSS pixels) in screen units, and back.
  double toScreenX(double cssX) const { return (cssX - offsetX) / scale; }
  double toScreenY(double cssY) const { return (cssY - offsetY) / scale; }
  double toSurfaceX(double screenX) const { return offsetX + screenX * scale; }
  double toSurfaceY(double screenY) const { return offsetY + screenY * scale; }
  // Device pixels per screen unit: the scale the art is rasterised at.
  double pixelScale() const { return scale * pixelRatio; }
};

}  // namespace tivlo::web
