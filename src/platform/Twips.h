#pragma once

// Twips: the unit in which window geometry is held in memory.
// 15 twips make one logical pixel; the settings file keeps pixels.
namespace Twips {

constexpr int kPerPixel = 15;

constexpr int fromPixels(int pixels) { return pixels * kPerPixel; }
constexpr int toPixels(int twips) { return twips / kPerPixel; }

// The primary screen's size in twips (0 when there is no screen).
int screenWidth();
int screenHeight();

} // namespace Twips
