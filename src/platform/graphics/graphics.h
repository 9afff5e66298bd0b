#pragma once

#include <cstdint>
#include <string_view>

// A BGI-style graphics library on a 640 x 480 screen of 16 palette colours, drawn in software
// into an indexed framebuffer that the active backend shows.

constexpr int ScreenWidth = 640;
constexpr int ScreenHeight = 480;

// The sixteen palette colours by their EGA names, for every colour argument below.
namespace ega {
enum Colour : int16_t {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGray,
  DarkGray,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White,
};
}  // namespace ega

// The EGA/VGA driver held in the program; registering it opens the display.
extern const uint8_t EgaVgaDriver[];

// Graphics error codes, for GraphResult and GraphErrorMsg.
constexpr int16_t GrOk = 0;
constexpr int16_t GrNotDetected = -2;  // no display could be opened
constexpr int16_t GrInvalidDriver = -4;

int16_t RegisterBGIdriver(const void* driver);  // >= 0 on success, negative on failure
void InitGraph(int16_t& driver, int16_t& mode, const char* driverPath);
int16_t GraphResult();  // 0 after success, else the error code; reading it clears it
const char* GraphErrorMsg(int16_t errorCode);
void CloseGraph();

void SetLineStyle(int16_t style, uint16_t pattern, int16_t thickness);
void SetTextStyle(int16_t font, int16_t direction, int16_t size);  // size = magnification 1..3
void SetColor(int16_t colour);
void SetFillStyle(int16_t pattern, int16_t colour);

void OutTextXY(int16_t x, int16_t y, std::string_view text);  // sets glyph pixels only
void Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);    // both end points drawn
void MoveTo(int16_t x, int16_t y);
void LineRel(int16_t dx, int16_t dy);  // from the current position, which moves along
int16_t GetX();
int16_t GetY();
void Circle(int16_t x, int16_t y, int16_t radius);
void FloodFill(int16_t x, int16_t y, int16_t border);  // 4-connected, up to the border colour
void PutPixel(int16_t x, int16_t y, int16_t colour);   // clipped like every other operation
void ClearDevice();

// Reading the framebuffer back, for tests and tools.
uint8_t GetPixel(int16_t x, int16_t y);
int16_t GetColor();
int16_t GetTextSize();
bool SaveScreenPng(const char* path);  // RGB with the standard palette; false on failure
