/*
 * Works out the strips of a 3D edge, each one pixel thick. EdgeBandsOf takes the outer layer and
 * then the inner one; AddLayer adds a layer's strips and shrinks `inside`, so the next layer and
 * the middle fit within it.
 */
#include "platform/win32/edge_bands.h"

#include "platform/win32/system_metrics.h"

namespace qxwin {

namespace {

struct LayerColours {
    UINT bit;
    int topLeft;
    int bottomRight;
};

// Raised edges are light at the top left and dark at the bottom right; sunken ones the reverse.
constexpr LayerColours kLayers[] = {
    {BDR_RAISEDOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW}, {BDR_SUNKENOUTER, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT},
    {BDR_RAISEDINNER, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW}, {BDR_SUNKENINNER, COLOR_3DDKSHADOW, COLOR_3DLIGHT},
};

// Room for the most bands an edge has: two layers of four sides and the middle.
constexpr size_t kMostBands = 9;

int FlatColour(UINT flags, bool outer) {
    // BF_MONO is tested first and so wins over BF_FLAT when both are set.
    if (flags & BF_MONO) return outer ? COLOR_WINDOWFRAME : COLOR_WINDOW;
    return outer ? COLOR_3DSHADOW : COLOR_3DFACE;
}

void AddLayer(EdgeBands& out, UINT flags, int topLeft, int bottomRight) {
    RECT& r = out.inside;
    if (r.right - r.left <= 0 || r.bottom - r.top <= 0) return;
    if (flags & BF_LEFT) out.bands.push_back({RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft});
    if (flags & BF_TOP) out.bands.push_back({RECT{r.left, r.top, r.right, r.top + 1}, topLeft});
    if (flags & BF_RIGHT) out.bands.push_back({RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight});
    // Strips overlap at the corners; painted in list order, the bottom one covers the ends of the
    // left and right ones.
    if (flags & BF_BOTTOM) out.bands.push_back({RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight});
    // Only sides that were drawn move in: with all four, 0,0,10,10 becomes 1,1,9,9.
    r = RECT{r.left + ((flags & BF_LEFT) ? 1 : 0), r.top + ((flags & BF_TOP) ? 1 : 0),
             r.right - ((flags & BF_RIGHT) ? 1 : 0), r.bottom - ((flags & BF_BOTTOM) ? 1 : 0)};
}

}  // namespace

EdgeBands EdgeBandsOf(const RECT& rect, UINT edge, UINT flags) {
    EdgeBands out;
    out.bands.reserve(kMostBands);
    out.inside = rect;
    for (int layer = 0; layer < 2; ++layer) {
        // Layer 0 looks at entries 0 and 1, layer 1 at entries 2 and 3. The break lets one entry
        // serve each layer, so raised wins if both bits are set.
        for (int i = layer * 2; i < layer * 2 + 2; ++i) {
            if (!(edge & kLayers[i].bit)) continue;
            bool flat = (flags & (BF_FLAT | BF_MONO)) != 0;
            int topLeft = flat ? FlatColour(flags, layer == 0) : kLayers[i].topLeft;
            int bottomRight = flat ? FlatColour(flags, layer == 0) : kLayers[i].bottomRight;
            AddLayer(out, flags, topLeft, bottomRight);
            break;
        }
    }
    // Tested after the layers, which may have left no room inside.
    if ((flags & BF_MIDDLE) && out.inside.right > out.inside.left && out.inside.bottom > out.inside.top)
        out.bands.push_back({out.inside, (flags & (BF_FLAT | BF_MONO)) ? FlatColour(flags, false) : COLOR_3DFACE});
    return out;
}

}  // namespace qxwin
