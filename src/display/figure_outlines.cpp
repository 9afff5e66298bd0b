#include "display/figure_outlines.h"

#include "platform/graphics/graphics.h"

namespace {

constexpr int16_t BlackColour = ega::Black;
constexpr int16_t WhiteColour = ega::White;

// A box with a V-shaped top and a cross rising from the V.
constexpr Offset KingOutline[] = {{0, 28}, {30, 0}, {0, -28}, {-7, 9}, {-6, -8}, {0, -2},
                                  {3, 0},  {0, -4}, {-3, 0},  {0, -3}, {-4, 0},  {0, 3},
                                  {-3, 0}, {0, 4},  {3, 0},   {0, 2},  {-6, 8},  {-7, -9}};
// A crown of three points.
constexpr Offset QueenOutline[] = {{6, 31},  {18, 0},   {6, -31}, {-8, 15}, {-2, -15},
                                   {-5, 15}, {-5, -15}, {-2, 15}, {-8, -15}};
// A tower with three battlements; it ends one pixel left of its start.
constexpr Offset RookOutline[] = {{5, 0},  {0, 5},  {5, 0},   {0, -5},  {5, 0},  {0, 5},
                                  {5, 0},  {0, -5}, {5, 0},   {0, 8},   {-5, 5}, {0, 7},
                                  {2, 5},  {5, 0},  {0, 8},   {-30, 0}, {0, -8}, {5, 0},
                                  {2, -5}, {0, -7}, {-5, -5}, {0, -8}};
// A mitre on a wide foot.
constexpr Offset BishopOutline[] = {{29, 0}, {-1, -6}, {-2, -2}, {-5, -2}, {-1, -3}, {5, -3},
                                    {0, -5}, {-8, -8}, {-2, -5}, {-1, 0},  {-2, 5},  {-8, 8},
                                    {0, 5},  {5, 3},   {-1, 3},  {-5, 2},  {-2, 2},  {-1, 6}};
// A horse's head facing left; it ends one pixel left of its start.
constexpr Offset KnightOutline[] = {{23, 0},  {0, -7},  {-2, 0},  {-2, -3}, {2, -6},  {-1, -8},
                                    {-6, -7}, {-5, -1}, {-2, -4}, {-1, 3},  {-5, -2}, {1, 5},
                                    {-2, 2},  {-3, 10}, {4, 2},   {2, -3},  {4, -3},  {0, 1},
                                    {-3, 7},  {-1, 4},  {-4, 3},  {0, 7}};
// A small head on a collar and a foot.
constexpr Offset PawnOutline[] = {{24, 0},  {0, -6}, {-3, -3}, {-5, 0},  {0, -4},  {2, -1},
                                  {-3, -2}, {4, -3}, {0, -3},  {-1, -3}, {-3, -2}, {-6, 0},
                                  {-3, 2},  {-1, 3}, {0, 3},   {4, 3},   {-3, 2},  {2, 1},
                                  {0, 4},   {-5, 0}, {-3, 3},  {0, 6}};

constexpr Offset WhiteKingSeeds[] = {{28, 37}};
constexpr Offset BlackKingSeeds[] = {{28, 38}};
constexpr Offset WhiteQueenSeeds[] = {{28, 32}};
constexpr Offset BlackQueenSeeds[] = {{29, 32}};
constexpr Offset RookSeeds[] = {{30, 28}};
constexpr Offset BishopSeeds[] = {{29, 37}};
constexpr Offset WhiteKnightSeeds[] = {{32, 37}};
constexpr Offset BlackKnightSeeds[] = {{18, 41}, {18, 23}};
constexpr Offset PawnSeeds[] = {{31, 37}};

// Indexed by piece code + 6; the Black king lies one pixel lower and the Black queen one pixel
// further right than their White counterparts.
constexpr FigureDrawing Drawings[13] = {
    {WhiteColour, BlackColour, {15, 43}, PawnOutline, PawnSeeds},
    {WhiteColour, BlackColour, {16, 43}, KnightOutline, BlackKnightSeeds},
    {WhiteColour, BlackColour, {13, 43}, BishopOutline, BishopSeeds},
    {WhiteColour, BlackColour, {14, 12}, RookOutline, RookSeeds},
    {WhiteColour, BlackColour, {13, 12}, QueenOutline, BlackQueenSeeds},
    {WhiteColour, BlackColour, {12, 18}, KingOutline, BlackKingSeeds},
    {},
    {BlackColour, WhiteColour, {12, 17}, KingOutline, WhiteKingSeeds},
    {BlackColour, WhiteColour, {12, 12}, QueenOutline, WhiteQueenSeeds},
    {BlackColour, WhiteColour, {14, 12}, RookOutline, RookSeeds},
    {BlackColour, WhiteColour, {13, 43}, BishopOutline, BishopSeeds},
    {BlackColour, WhiteColour, {16, 43}, KnightOutline, WhiteKnightSeeds},
    {BlackColour, WhiteColour, {15, 43}, PawnOutline, PawnSeeds},
};

}  // namespace

const FigureDrawing& FigureDrawingOf(PieceCode piece) {
  return Drawings[piece + 6];
}
