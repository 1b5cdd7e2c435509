// The game's picture, a portrait design of fixed size, shown whole and as large as it fits in
// the drawing surface, centred, with bars on the sides that are left over. On a phone whose
// notch, rounded corners or home bar cover the edges of the surface (the safe-area insets),
// the picture fits inside what they leave and the bars run on under them.
//
// Two units of the surface: the one its input events come in (window coordinates on the
// desktop, CSS pixels in the browser) and device pixels, pixelRatio of them to the first.
#pragma once

#include <algorithm>
#include <cmath>

namespace tivlo {

// The edges of the surface that the screen's hardware covers, surface units.
struct Insets {
  double top = 0, right = 0, bottom = 0, left = 0;
};

struct Letterbox {
  double scale = 1;                 // surface units per screen unit
  double offsetX = 0, offsetY = 0;  // surface units from the surface's top left to the screen's
  double pixelRatio = 1;            // device pixels per surface unit
  double screenW = 0, screenH = 0;  // the picture's size, screen units

  // surface: the drawing surface's size, surface units; screen: the picture's size.
  // Centred on the whole surface where the insets leave room for that, pushed off an inset
  // otherwise; insets that leave nothing are ignored.
  static Letterbox fit(double surfaceW, double surfaceH, double screenW, double screenH,
                       double pixelRatio, Insets insets = {}) {
    Letterbox b;
    b.pixelRatio = pixelRatio > 0 ? pixelRatio : 1;
    b.screenW = screenW, b.screenH = screenH;
    if (surfaceW <= 0 || surfaceH <= 0 || screenW <= 0 || screenH <= 0) return b;
    const auto clampInset = [](double v) { return std::isfinite(v) && v > 0 ? v : 0.0; };
    Insets in{clampInset(insets.top), clampInset(insets.right), clampInset(insets.bottom),
              clampInset(insets.left)};
    if (in.left + in.right >= surfaceW || in.top + in.bottom >= surfaceH) in = {};
    const double safeW = surfaceW - in.left - in.right;
    const double safeH = surfaceH - in.top - in.bottom;
    b.scale = std::min(safeW / screenW, safeH / screenH);
    const auto place = [&](double surface, double picture, double low, double high) {
      const double centred = (surface - picture) / 2;
      return std::clamp(centred, low, surface - high - picture);
    };
    // Offsets on whole device pixels keep the picture's edges sharp.
    b.offsetX = std::round(place(surfaceW, screenW * b.scale, in.left, in.right) * b.pixelRatio) /
                b.pixelRatio;
    b.offsetY = std::round(place(surfaceH, screenH * b.scale, in.top, in.bottom) * b.pixelRatio) /
                b.pixelRatio;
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
