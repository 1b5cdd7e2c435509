// The game's picture, a portrait design of fixed size, shown whole and as large as it fits in
// the drawing surface, centred, with bars on the sides that are left over.
//
// Two units of the surface: the one its input events come in (window coordinates on the
// desktop, CSS pixels in the browser) and device pixels, pixelRatio of them to the first.
#pragma once

#include <algorithm>
#include <cmath>

namespace tivlo {

struct Letterbox {
  double scale = 1;                 // surface units per screen unit
  double offsetX = 0, offsetY = 0;  // surface units from the surface's top left to the screen's
  double pixelRatio = 1;            // device pixels per surface unit
  double screenW = 0, screenH = 0;  // the picture's size, screen units

  // surface: the drawing surface's size, surface units; screen: the picture's size.
  static Letterbox fit(double surfaceW, double surfaceH, double screenW, double screenH,
                       double pixelRatio) {
    Letterbox b;
    b.pixelRatio = pixelRatio > 0 ? pixelRatio : 1;
    b.screenW = screenW, b.screenH = screenH;
    if (surfaceW <= 0 || surfaceH <= 0 || screenW <= 0 || screenH <= 0) return b;
    b.scale = std::min(surfaceW / screenW, surfaceH / screenH);
    // Offsets on whole device pixels keep the picture's edges sharp.
    b.offsetX = std::round((surfaceW - screenW * b.scale) / 2 * b.pixelRatio) / b.pixelRatio;
    b.offsetY = std::round((surfaceH - screenH * b.scale) / 2 * b.pixelRatio) / b.pixelRatio;
    return b;
  }

  // A point of the surface (surface units) in screen units, and back.
  double toScreenX(double surfaceX) const { return (surfaceX - offsetX) / scale; }
  double toScreenY(double surfaceY) const { return (surfaceY - offsetY) / scale; }
  double toSurfaceX(double screenX) const { return offsetX + screenX * scale; }
  double toSurfaceY(double screenY) const { return offsetY + screenY * scale; }
  // Device pixels per screen unit: the scale the art is rasterised at.
  double pixelScale() const { return scale * pixelRatio; }
  // The screen's top left corner, in device pixels.
  double pixelOffsetX() const { return offsetX * pixelRatio; }
  double pixelOffsetY() const { return offsetY * pixelRatio; }
};

}  // namespace tivlo
