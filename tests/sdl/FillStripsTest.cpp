/*
 * Checks that cutting a tall rectangle into strips changes no pixel, and that other shapes are
 * refused. The helpers build two-triangle rectangles and draw vertex lists with SDL's software
 * renderer. The first test draws each rectangle cut and uncut and compares the pictures; the
 * second expects false and an empty output.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "sdl/FillStrips.h"

namespace tk {
namespace {

// The default colour is partly transparent on purpose: a pixel drawn twice where two strips meet
// would come out darker or lighter than one drawn once, while an opaque colour would hide it.
SDL_Vertex corner(float x, float y, SDL_Color colour = SDL_Color{200, 40, 90, 100}) {
    return SDL_Vertex{SDL_FPoint{x, y}, colour, SDL_FPoint{0.f, 0.f}};
}

// Two triangles of a rectangle, split along the diagonal from its top-left corner, which SDL
// fills as a rectangle itself.
std::vector<SDL_Vertex> rectangle(float left, float top, float right, float bottom) {
    return {corner(left, top),     corner(right, top),    corner(right, bottom),
            corner(left, top),     corner(right, bottom), corner(left, bottom)};
}

// The same split along the other diagonal, its vertices in one of the 72 orders (`order` < 72).
std::vector<SDL_Vertex> otherDiagonal(float left, float top, float right, float bottom, int order) {
    // Both triangles contain the top-right and bottom-left corners, the ends of the shared edge.
    const SDL_Vertex upper[3] = {corner(left, top), corner(right, top), corner(left, bottom)};
    const SDL_Vertex lower[3] = {corner(right, top), corner(right, bottom), corner(left, bottom)};
    static const int kPermutations[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    // `order` packs three choices: 6 orders of the first triangle, 6 of the second, and which
    // triangle comes first, 6 * 6 * 2 = 72. Order 45 gives 45 % 6 = 3, so {1, 2, 0}; 45 / 6 = 7
    // and 7 % 6 = 1, so {0, 2, 1}; and as 45 >= 36 the lower triangle leads.
    const int* a = kPermutations[order % 6];
    const int* b = kPermutations[(order / 6) % 6];
    const bool lowerFirst = order >= 36;
    std::vector<SDL_Vertex> out;
    for (int i = 0; i < 3; ++i) out.push_back(lowerFirst ? lower[a[i]] : upper[a[i]]);
    for (int i = 0; i < 3; ++i) out.push_back(lowerFirst ? upper[b[i]] : lower[b[i]]);
    return out;
}

// Pixels of a software renderer that drew `vertices` over a grey picture.
std::vector<uint32_t> drawn(const std::vector<SDL_Vertex>& vertices, int width, int height) {
    // Four bytes a pixel leave no padding at the end of a row, so the pixels can be copied below
    // as one block of width * height values.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawColor(renderer, 90, 120, 150, 255);
    SDL_RenderClear(renderer);
    // Geometry without a texture uses the renderer's draw blend mode. Without this line the alpha
    // of the vertices would not mix with the background.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    // SDL may queue drawing commands; the flush makes sure they have reached the surface before
    // its pixels are read.
    SDL_RenderFlush(renderer);
    const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
    std::vector<uint32_t> result(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return result;
}

TEST(FillStrips, ARectangleOfOneColourBlendsTheSamePixelsAsStrips) {
    struct Place {
        const char* name;
        float left, top, right, bottom;
    };
    // The picture is 100 x 220, so the last two places also test clipping at its edges.
    const Place places[] = {
        {"whole rows", 0, 0, 100, 210},
        {"fractions at every side", 3.5f, 2.75f, 95.f, 200.25f},
        {"partly outside the picture", -20.f, -30.5f, 60.f, 250.f},
        {"so wide that its strips are four rows high", -2000.f, 5.5f, 2000.f, 215.f},
    };
    for (const Place& place : places) {
        for (int order = 0; order < 72; ++order) {
            SCOPED_TRACE(std::string(place.name) + ", order " + std::to_string(order));
            const std::vector<SDL_Vertex> vertices =
                otherDiagonal(place.left, place.top, place.right, place.bottom, order);
            std::vector<SDL_Vertex> strips;
            ASSERT_TRUE(FillStrips::cut(vertices.data(), 6, strips));
            // 18 vertices are three rectangles of two triangles each, so the shape was really
            // divided; a remainder after division by 6 would mean an incomplete rectangle.
            EXPECT_GE(strips.size(), 18u);
            EXPECT_EQ(strips.size() % 6, 0u);
            // Exact equality, without a tolerance. It is fatal, so the first mismatch ends the
            // test instead of repeating for the remaining orders.
            ASSERT_EQ(drawn(strips, 100, 220), drawn(vertices, 100, 220));
        }
    }
}

TEST(FillStrips, LeavesWhatIsNoRectangleOfOneColourOrIsLowAsItIs) {
    std::vector<SDL_Vertex> gradient = otherDiagonal(0, 0, 100, 200, 0);
    // In order 0, vertex 2 is the bottom-left corner of the first triangle. The second triangle's
    // copy of that corner keeps its colour.
    gradient[2].color = SDL_Color{0, 0, 0, 255};
    std::vector<SDL_Vertex> slanted = otherDiagonal(0, 0, 100, 200, 0);
    // Vertex 1 is the top-right corner of the first triangle. It moves to x = 101 while its copy
    // in the second stays at 100, so the two no longer share an edge.
    slanted[1].position.x = 101.f;
    // Two triangles over one half: the same edge twice, not a diagonal.
    const std::vector<SDL_Vertex> overlapping = {corner(0, 0), corner(100, 0), corner(100, 200),
                                                 corner(0, 0), corner(100, 0), corner(0, 200)};
    std::vector<SDL_Vertex> twoRectangles = rectangle(0, 0, 100, 200);
    const std::vector<SDL_Vertex> second = rectangle(0, 300, 100, 500);
    twoRectangles.insert(twoRectangles.end(), second.begin(), second.end());
    struct Case {
        const char* name;
        std::vector<SDL_Vertex> vertices;
    };
    // The "one strip high" row takes its height from rowsFor(100), so it stays at the limit if the
    // strip height for that width changes.
    const Case cases[] = {
        {"colours differ", gradient},
        {"a corner off", slanted},
        {"overlapping halves", overlapping},
        {"twelve vertices", twoRectangles},
        {"one strip high", otherDiagonal(0, 10, 100, 10 + static_cast<float>(FillStrips::rowsFor(100)), 0)},
        {"no width", otherDiagonal(5, 0, 5, 200, 0)},
        {"split from the top-left corner, which SDL fills itself", rectangle(0, 0, 100, 200)},
    };
    for (const Case& c : cases) {
        std::vector<SDL_Vertex> out;
        EXPECT_FALSE(FillStrips::cut(c.vertices.data(), static_cast<int>(c.vertices.size()), out)) << c.name;
        // A refusal must add nothing to the output either.
        EXPECT_TRUE(out.empty()) << c.name;
    }
}

}  // namespace
}  // namespace tk
