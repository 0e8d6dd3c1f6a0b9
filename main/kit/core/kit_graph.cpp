// Pictures, screens and the CPU rasteriser shared by both back ends.
//
// Every picture is a window into a shared 0x00RRGGBB pixel buffer, so a derived
// picture costs one table row and no pixel copy. Drawing clips first, then runs one
// templated row routine per (blend mode, colour key, brightness) combination, so the
// inner loops hold no function calls and no per-pixel mode tests.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kit_core.h"

namespace {

KitHandleTable<KitPictureRecord> g_pictures;
KitPixelsRecord g_back;

int g_draw_screen = DX_SCREEN_BACK;
int g_clip_x1 = 0, g_clip_y1 = 0, g_clip_x2 = KIT_SCREEN_W, g_clip_y2 = KIT_SCREEN_H;
int g_blend_mode = DX_BLENDMODE_NOBLEND;
int g_blend_param = 255;
int g_bright_r = 255, g_bright_g = 255, g_bright_b = 255;
uint32_t g_trans_key = 0;

void ensure_back() {
    if (g_back.px.empty()) {
        g_back.width = KIT_SCREEN_W;
        g_back.height = KIT_SCREEN_H;
        g_back.px.assign(static_cast<size_t>(KIT_SCREEN_W) * KIT_SCREEN_H, 0);
    }
}

// The row loops are built twice on x86-64: for AVX2, picked at load time where the
// processor has it (eight pixels a step, real 32-bit multiplies), and for the baseline.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define KIT_ROW_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define KIT_ROW_LOOP
#endif

// round(v / 255) for v in 0..65535
inline uint32_t div255(uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; }

inline int clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// The current draw target and its clip rectangle (already inside the target).
struct Target {
    KitSurfaceView v;
    int x1, y1, x2, y2;
};

bool current_target(Target& t) {
    ensure_back();
    if (g_draw_screen == DX_SCREEN_BACK) {
        t.v = {g_back.px.data(), KIT_SCREEN_W, KIT_SCREEN_W, KIT_SCREEN_H};
    } else {
        t.v = kit_view_of(g_draw_screen);
        if (!t.v.px) return false;
    }
    t.x1 = std::max(0, g_clip_x1);
    t.y1 = std::max(0, g_clip_y1);
    t.x2 = std::min(t.v.w, g_clip_x2);
    t.y2 = std::min(t.v.h, g_clip_y2);
    return t.x1 < t.x2 && t.y1 < t.y2;
}

// ---------------------------------------------------------------- pixel operations
enum { OP_NONE, OP_ALPHA, OP_ADD, OP_SUB, OP_MUL, OP_SKIP };

template <int OP>
inline uint32_t blend_px(uint32_t d, uint32_t s, uint32_t p) {
    if constexpr (OP == OP_NONE) {
        return s;
    } else if constexpr (OP == OP_ALPHA) {
        // Red and blue ride together in one word, green alone: each lane stays below 65536.
        uint32_t q = 255 - p;
        uint32_t rb = (s & 0xFF00FF) * p + (d & 0xFF00FF) * q + 0x800080;
        rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
        uint32_t g = ((s >> 8) & 0xFF) * p + ((d >> 8) & 0xFF) * q + 128;
        g = ((g + (g >> 8)) >> 8) & 0xFF;
        return rb | (g << 8);
    } else if constexpr (OP == OP_ADD) {
        uint32_t r = ((d >> 16) & 0xFF) + div255(((s >> 16) & 0xFF) * p);
        uint32_t g = ((d >> 8) & 0xFF) + div255(((s >> 8) & 0xFF) * p);
        uint32_t b = (d & 0xFF) + div255((s & 0xFF) * p);
        r = r > 255 ? 255 : r;
        g = g > 255 ? 255 : g;
        b = b > 255 ? 255 : b;
        return (r << 16) | (g << 8) | b;
    } else if constexpr (OP == OP_SUB) {
        int r = static_cast<int>((d >> 16) & 0xFF) - static_cast<int>(div255(((s >> 16) & 0xFF) * p));
        int g = static_cast<int>((d >> 8) & 0xFF) - static_cast<int>(div255(((s >> 8) & 0xFF) * p));
        int b = static_cast<int>(d & 0xFF) - static_cast<int>(div255((s & 0xFF) * p));
        r = r < 0 ? 0 : r;
        g = g < 0 ? 0 : g;
        b = b < 0 ? 0 : b;
        return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
    } else {  // OP_MUL: multiply, mixed in by the parameter
        uint32_t q = 255 - p;
        uint32_t dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF;
        uint32_t r = div255(div255(dr * ((s >> 16) & 0xFF)) * p + dr * q);
        uint32_t g = div255(div255(dg * ((s >> 8) & 0xFF)) * p + dg * q);
        uint32_t b = div255(div255(db * (s & 0xFF)) * p + db * q);
        return (r << 16) | (g << 8) | b;
    }
}

struct RowParams {
    uint32_t p;
    uint32_t key;
    uint32_t br, bg, bb;
};

inline uint32_t apply_bright(uint32_t s, const RowParams& rp) {
    return (div255(((s >> 16) & 0xFF) * rp.br) << 16) | (div255(((s >> 8) & 0xFF) * rp.bg) << 8) |
           div255((s & 0xFF) * rp.bb);
}

template <int OP, bool KEY, bool BRIGHT>
KIT_ROW_LOOP void blend_row(uint32_t* __restrict d, const uint32_t* __restrict s, int n,
                            const RowParams& rp) {
    if constexpr (OP == OP_NONE && !KEY && !BRIGHT) {
        std::memcpy(d, s, static_cast<size_t>(n) * 4);
    } else {
        // The colour key is a select, not a skip, so the compiler can vectorise the loop.
        const RowParams p = rp;
        for (int i = 0; i < n; ++i) {
            uint32_t c = s[i];
            uint32_t b = c;
            if constexpr (BRIGHT) b = apply_bright(b, p);
            uint32_t out = blend_px<OP>(d[i], b, p.p);
            if constexpr (KEY) out = c == p.key ? d[i] : out;
            d[i] = out;
        }
    }
}

using RowFn = void (*)(uint32_t*, const uint32_t*, int, const RowParams&);

template <int OP>
RowFn pick_row3(bool key, bool bright) {
    if (key) return bright ? blend_row<OP, true, true> : blend_row<OP, true, false>;
    return bright ? blend_row<OP, false, true> : blend_row<OP, false, false>;
}

// The effective operation of the current blend state (OP_SKIP when it draws nothing).
int effective_op() {
    int p = g_blend_param;
    switch (g_blend_mode) {
        case DX_BLENDMODE_ALPHA:
            if (p <= 0) return OP_SKIP;
            return p >= 255 ? OP_NONE : OP_ALPHA;
        case DX_BLENDMODE_ADD: return p <= 0 ? OP_SKIP : OP_ADD;
        case DX_BLENDMODE_SUB: return p <= 0 ? OP_SKIP : OP_SUB;
        case DX_BLENDMODE_MUL: return p <= 0 ? OP_SKIP : OP_MUL;
        default: return OP_NONE;
    }
}

// Picks the row routine for a picture draw; nullptr when nothing would be drawn.
RowFn picture_row_fn(bool trans, RowParams& rp) {
    int op = effective_op();
    if (op == OP_SKIP) return nullptr;
    rp.p = static_cast<uint32_t>(clamp255(g_blend_param));
    rp.key = g_trans_key;
    rp.br = static_cast<uint32_t>(g_bright_r);
    rp.bg = static_cast<uint32_t>(g_bright_g);
    rp.bb = static_cast<uint32_t>(g_bright_b);
    bool bright = !(rp.br == 255 && rp.bg == 255 && rp.bb == 255);
    switch (op) {
        case OP_NONE: return pick_row3<OP_NONE>(trans, bright);
        case OP_ALPHA: return pick_row3<OP_ALPHA>(trans, bright);
        case OP_ADD: return pick_row3<OP_ADD>(trans, bright);
        case OP_SUB: return pick_row3<OP_SUB>(trans, bright);
        default: return pick_row3<OP_MUL>(trans, bright);
    }
}

// Scratch row for gathered (mirrored, scaled, rotated) source pixels.
uint32_t* scratch_row(int n) {
    static std::vector<uint32_t> row;
    if (static_cast<int>(row.size()) < n) row.resize(static_cast<size_t>(n));
    return row.data();
}

// Unscaled rectangle (src_x, src_y, w, h) of a picture at (x, y); turn mirrors it.
void blit_rect(const KitPictureRecord& pic, int x, int y, int src_x, int src_y, int w, int h, bool trans,
               bool turn) {
    Target t;
    if (!current_target(t)) return;
    // Clip the source rectangle to the picture (in 64 bits: callers' numbers are not trusted).
    int64_t X = x, Y = y, SX = src_x, SY = src_y, W = w, H = h;
    if (W <= 0 || H <= 0 || SX >= pic.w || SY >= pic.h) return;
    if (SX < 0) {
        if (!turn) X -= SX;
        W += SX;
        SX = 0;
    }
    if (SY < 0) {
        Y -= SY;
        H += SY;
        SY = 0;
    }
    if (SX + W > pic.w) {
        int64_t over = SX + W - pic.w;
        W -= over;
        if (turn) X += over;
    }
    if (SY + H > pic.h) H = pic.h - SY;
    if (W <= 0 || H <= 0 || X >= t.x2 || Y >= t.y2 || X + W <= t.x1 || Y + H <= t.y1) return;
    x = static_cast<int>(X);
    y = static_cast<int>(Y);
    src_x = static_cast<int>(SX);
    src_y = static_cast<int>(SY);
    w = static_cast<int>(W);
    h = static_cast<int>(H);
    // Clip the destination rectangle.
    int dx1 = std::max(x, t.x1), dy1 = std::max(y, t.y1);
    int dx2 = static_cast<int>(std::min<int64_t>(int64_t{x} + w, t.x2));
    int dy2 = static_cast<int>(std::min<int64_t>(int64_t{y} + h, t.y2));
    if (dx1 >= dx2 || dy1 >= dy2) return;
    RowParams rp;
    RowFn fn = picture_row_fn(trans, rp);
    if (!fn) return;
    const KitPixelsRecord& buf = *pic.pixels;
    int n = dx2 - dx1;
    for (int dy = dy1; dy < dy2; ++dy) {
        const uint32_t* srow =
            &buf.px[static_cast<size_t>(pic.y + src_y + (dy - y)) * buf.width + pic.x + src_x];
        uint32_t* drow = t.v.px + static_cast<size_t>(dy) * t.v.stride + dx1;
        if (!turn) {
            fn(drow, srow + (dx1 - x), n, rp);
        } else {
            uint32_t* tmp = scratch_row(n);
            // Destination column c shows source column w-1-(c-x).
            for (int i = 0; i < n; ++i) tmp[i] = srow[w - 1 - (dx1 + i - x)];
            fn(drow, tmp, n, rp);
        }
    }
}

// Stretched rectangle of a picture onto [left, right) x [top, bottom), mirrored as asked.
void blit_scaled(const KitPictureRecord& pic, int src_x, int src_y, int sw, int sh, int x1, int y1, int x2,
                 int y2, bool trans) {
    bool mirror_x = x1 > x2, mirror_y = y1 > y2;
    int left = std::min(x1, x2), right = std::max(x1, x2);
    int top = std::min(y1, y2), bottom = std::max(y1, y2);
    int64_t dw = int64_t{right} - left, dh = int64_t{bottom} - top;
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    if (dw == sw && dh == sh && !mirror_y) {
        blit_rect(pic, left, top, src_x, src_y, sw, sh, trans, mirror_x);
        return;
    }
    Target t;
    if (!current_target(t)) return;
    int dx1 = std::max(left, t.x1), dy1 = std::max(top, t.y1);
    int dx2 = std::min(right, t.x2), dy2 = std::min(bottom, t.y2);
    if (dx1 >= dx2 || dy1 >= dy2) return;
    RowParams rp;
    RowFn fn = picture_row_fn(trans, rp);
    if (!fn) return;
    const KitPixelsRecord& buf = *pic.pixels;
    int n = dx2 - dx1;
    // Column map: destination pixel centre to source column, 16.16 fixed point.
    static std::vector<int> cols;
    cols.resize(static_cast<size_t>(n));
    // Column of the destination pixel centre, (2 * (dx - left) + 1) * sw / (2 * dw):
    // exact integer arithmetic, so even a huge stretch picks the right source column,
    // stepped by quotient and remainder instead of a division per pixel.
    const int64_t den = 2 * dw, step = 2 * int64_t{sw};
    const int64_t num0 = (2 * (int64_t{dx1} - left) + 1) * sw;
    int64_t q = num0 / den, rem = num0 % den;
    const int64_t step_q = step / den, step_rem = step % den;
    for (int i = 0; i < n; ++i) {
        int c = static_cast<int>(std::min<int64_t>(q, sw - 1));
        if (mirror_x) c = sw - 1 - c;
        cols[static_cast<size_t>(i)] = c;
        q += step_q;
        rem += step_rem;
        if (rem >= den) {
            rem -= den;
            ++q;
        }
    }
    uint32_t* tmp = scratch_row(n);
    int last_r = -1;
    for (int dy = dy1; dy < dy2; ++dy) {
        int r = static_cast<int>((2 * (int64_t{dy} - top) + 1) * sh / (2 * dh));
        r = std::min(r, sh - 1);
        if (mirror_y) r = sh - 1 - r;
        if (r != last_r) {
            const uint32_t* srow =
                &buf.px[static_cast<size_t>(pic.y + src_y + r) * buf.width + pic.x + src_x];
            for (int i = 0; i < n; ++i) tmp[i] = srow[cols[static_cast<size_t>(i)]];
            last_r = r;
        }
        fn(t.v.px + static_cast<size_t>(dy) * t.v.stride + dx1, tmp, n, rp);
    }
}

int64_t floor_div(int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
int64_t ceil_div(int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? (a + b - 1) / b : -((-a) / b);
}

// Narrows [lo, hi] to the i with 0 <= start + i * step < limit; false when none is left.
bool run_inside(int64_t start, int64_t step, int64_t limit, int64_t& lo, int64_t& hi) {
    if (step == 0) return start >= 0 && start < limit && lo <= hi;
    if (step > 0) {
        lo = std::max(lo, ceil_div(-start, step));
        hi = std::min(hi, floor_div(limit - 1 - start, step));
    } else {
        lo = std::max(lo, ceil_div(start - (limit - 1), -step));
        hi = std::min(hi, floor_div(start, -step));
    }
    return lo <= hi;
}

void blit_rotated(const KitPictureRecord& pic, int x, int y, int cx, int cy, double xs, double ys,
                  double angle, bool trans, bool turn) {
    if (xs == 0.0 || ys == 0.0 || !std::isfinite(xs) || !std::isfinite(ys) || !std::isfinite(angle)) return;
    int w = pic.w, h = pic.h;
    double ca = std::cos(angle), sa = std::sin(angle);
    if (std::fabs(angle) < 1e-12) {
        ca = 1.0;
        sa = 0.0;
    }
    // Forward map of picture point (u, v): screen = (x, y) + R * S * ((u, v) - (cx, cy)).
    double minx = 1e18, miny = 1e18, maxx = -1e18, maxy = -1e18;
    const double corners[4][2] = {{0, 0}, {double(w), 0}, {0, double(h)}, {double(w), double(h)}};
    for (auto& c : corners) {
        double px = (c[0] - cx) * xs, py = (c[1] - cy) * ys;
        double sx = x + px * ca - py * sa, sy = y + px * sa + py * ca;
        minx = std::min(minx, sx);
        maxx = std::max(maxx, sx);
        miny = std::min(miny, sy);
        maxy = std::max(maxy, sy);
    }
    Target t;
    if (!current_target(t)) return;
    if (maxx < t.x1 || maxy < t.y1 || minx > t.x2 || miny > t.y2) return;
    // Clamp in floating point before converting, so huge scales cannot overflow an int.
    auto to_int = [](double v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : static_cast<int>(v)); };
    int bx1 = to_int(std::floor(minx), t.x1, t.x2);
    int by1 = to_int(std::floor(miny), t.y1, t.y2);
    int bx2 = to_int(std::ceil(maxx) + 1, t.x1, t.x2);
    int by2 = to_int(std::ceil(maxy) + 1, t.y1, t.y2);
    if (bx1 >= bx2 || by1 >= by2) return;
    RowParams rp;
    RowFn fn = picture_row_fn(trans, rp);
    if (!fn) return;
    // Inverse map of the screen pixel centre (X + 0.5, Y + 0.5) into picture coordinates.
    const double k = 65536.0;
    double du_dx = ca / xs, dv_dx = -sa / ys;
    double du_dy = sa / xs, dv_dy = ca / ys;
    int64_t fu_dx = std::llround(du_dx * k), fv_dx = std::llround(dv_dx * k);
    int64_t wlim = static_cast<int64_t>(w) << 16, hlim = static_cast<int64_t>(h) << 16;
    const KitPixelsRecord& buf = *pic.pixels;
    uint32_t* tmp = scratch_row(bx2 - bx1);
    for (int Y = by1; Y < by2; ++Y) {
        double ry = Y + 0.5 - y, rx = bx1 + 0.5 - x;
        double u = cx + rx * du_dx + ry * du_dy;
        double v = cy + rx * dv_dx + ry * dv_dy;
        int64_t fu = std::llround(u * k), fv = std::llround(v * k);
        // The pixels of a row that fall inside the picture form one run [a, b]: solve
        // 0 <= fu + i * fu_dx < wlim and the same for v, exactly, in integers.
        int64_t a = 0, b = bx2 - bx1 - 1;
        if (!run_inside(fu, fu_dx, wlim, a, b) || !run_inside(fv, fv_dx, hlim, a, b)) continue;
        int64_t uu = fu + a * fu_dx, vv = fv + a * fv_dx;
        const uint32_t* base = &buf.px[static_cast<size_t>(pic.y) * buf.width + pic.x];
        for (int64_t i = a; i <= b; ++i, uu += fu_dx, vv += fv_dx) {
            int col = static_cast<int>(uu >> 16);
            if (turn) col = w - 1 - col;
            tmp[i - a] = base[static_cast<size_t>(vv >> 16) * buf.width + col];
        }
        fn(t.v.px + static_cast<size_t>(Y) * t.v.stride + bx1 + a, tmp, static_cast<int>(b - a + 1), rp);
    }
}

template <int OP>
KIT_ROW_LOOP void fill_span_op(uint32_t* d, int n, uint32_t colour, uint32_t p) {
    if constexpr (OP == OP_NONE) {
        std::fill(d, d + n, colour);
    } else {
        for (int i = 0; i < n; ++i) d[i] = blend_px<OP>(d[i], colour, p);
    }
}

void fill_span(uint32_t* d, int n, uint32_t colour) {
    uint32_t p = static_cast<uint32_t>(clamp255(g_blend_param));
    switch (effective_op()) {
        case OP_NONE: fill_span_op<OP_NONE>(d, n, colour, p); break;
        case OP_ALPHA: fill_span_op<OP_ALPHA>(d, n, colour, p); break;
        case OP_ADD: fill_span_op<OP_ADD>(d, n, colour, p); break;
        case OP_SUB: fill_span_op<OP_SUB>(d, n, colour, p); break;
        case OP_MUL: fill_span_op<OP_MUL>(d, n, colour, p); break;
        default: break;
    }
}

void fill_rect_clipped(const Target& t, int x1, int y1, int x2, int y2, uint32_t colour) {
    x1 = std::max(x1, t.x1);
    y1 = std::max(y1, t.y1);
    x2 = std::min(x2, t.x2);
    y2 = std::min(y2, t.y2);
    if (x1 >= x2 || y1 >= y2) return;
    for (int y = y1; y < y2; ++y)
        fill_span(t.v.px + static_cast<size_t>(y) * t.v.stride + x1, x2 - x1, colour);
}

// Pixel buffers of deleted pictures, kept for the next picture of the same size. The game
// makes a view-sized screen or two every frame; a fresh buffer each time costs the memory
// system new pages. A few buffers are kept, the oldest dropped first. Never destroyed, as
// pictures may be freed while the program's statics are torn down.
struct PixelPool {
    std::vector<std::vector<uint32_t>> buffers;
    size_t bytes = 0;
};
constexpr size_t PIXEL_POOL_BUFFERS = 8;
constexpr size_t PIXEL_POOL_BYTES = size_t{48} << 20;

PixelPool& pixel_pool() {
    static PixelPool* pool = new PixelPool;
    return *pool;
}

void recycle_pixels(KitPixelsRecord* rec) {
    PixelPool& pool = pixel_pool();
    const size_t size = rec->px.capacity() * sizeof(uint32_t);
    if (size > 0 && size <= PIXEL_POOL_BYTES) {
        while (!pool.buffers.empty() &&
               (pool.buffers.size() >= PIXEL_POOL_BUFFERS || pool.bytes + size > PIXEL_POOL_BYTES)) {
            pool.bytes -= pool.buffers.front().capacity() * sizeof(uint32_t);
            pool.buffers.erase(pool.buffers.begin());
        }
        pool.bytes += size;
        pool.buffers.push_back(std::move(rec->px));
    }
    delete rec;
}

// A zeroed buffer of n pixels, in a kept buffer that holds n and is at most twice as large
// (the smallest such) when there is one; the zoomed battle view copies a slightly different
// size every frame.
std::vector<uint32_t> zeroed_pixels(size_t n) {
    PixelPool& pool = pixel_pool();
    size_t best = pool.buffers.size();
    for (size_t i = 0; i < pool.buffers.size(); ++i) {
        const size_t cap = pool.buffers[i].capacity();
        if (cap < n || cap > 2 * n) continue;
        if (best == pool.buffers.size() || cap < pool.buffers[best].capacity()) best = i;
    }
    if (best == pool.buffers.size()) return std::vector<uint32_t>(n, 0u);
    std::vector<uint32_t> px = std::move(pool.buffers[best]);
    pool.buffers.erase(pool.buffers.begin() + static_cast<std::ptrdiff_t>(best));
    pool.bytes -= px.capacity() * sizeof(uint32_t);
    px.assign(n, 0u);
    return px;
}

}  // namespace

// ---------------------------------------------------------------- internal interface
KitPictureRecord* kit_picture(int graph) { return g_pictures.get(graph); }

int kit_add_picture(int width, int height, bool screen) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return -1;
    KitPictureRecord pic;
    pic.pixels = std::shared_ptr<KitPixelsRecord>(new KitPixelsRecord, recycle_pixels);
    pic.pixels->width = width;
    pic.pixels->height = height;
    pic.pixels->px = zeroed_pixels(static_cast<size_t>(width) * height);
    pic.w = width;
    pic.h = height;
    pic.screen = screen;
    return g_pictures.add(std::move(pic));
}

int kit_add_picture_pixels(int width, int height, const uint32_t* pixels) {
    int h = kit_add_picture(width, height, false);
    if (h == -1) return -1;
    auto& px = g_pictures.get(h)->pixels->px;
    for (size_t i = 0; i < px.size(); ++i) px[i] = pixels[i] & 0xFFFFFF;
    return h;
}

int kit_live_picture_count() { return g_pictures.live; }

uint32_t* kit_back_pixels() {
    ensure_back();
    return g_back.px.data();
}

KitSurfaceView kit_view_of(int graph) {
    KitPictureRecord* p = g_pictures.get(graph);
    if (!p) return {};
    KitPixelsRecord& b = *p->pixels;
    return {b.px.data() + static_cast<size_t>(p->y) * b.width + p->x, b.width, p->w, p->h};
}

void kit_graph_reset() {
    g_pictures.clear();
    ensure_back();
    std::fill(g_back.px.begin(), g_back.px.end(), 0);
    g_draw_screen = DX_SCREEN_BACK;
    g_clip_x1 = 0;
    g_clip_y1 = 0;
    g_clip_x2 = KIT_SCREEN_W;
    g_clip_y2 = KIT_SCREEN_H;
    g_blend_mode = DX_BLENDMODE_NOBLEND;
    g_blend_param = 255;
    g_bright_r = g_bright_g = g_bright_b = 255;
    g_trans_key = 0;
}

// Used by text drawing: blends a coverage mask (0..255) of one colour onto the target.
void kit_draw_coverage(int x, int y, int w, int h, const uint8_t* mask, int mask_stride, uint32_t colour) {
    Target t;
    if (!current_target(t)) return;
    int x1 = std::max(x, t.x1), y1 = std::max(y, t.y1);
    int x2 = static_cast<int>(std::min<int64_t>(int64_t{x} + w, t.x2));
    int y2 = static_cast<int>(std::min<int64_t>(int64_t{y} + h, t.y2));
    if (x1 >= x2 || y1 >= y2) return;
    int op = effective_op();
    if (op == OP_SKIP) return;
    uint32_t p = static_cast<uint32_t>(clamp255(g_blend_param));
    colour &= 0xFFFFFF;
    for (int yy = y1; yy < y2; ++yy) {
        const uint8_t* m = mask + static_cast<size_t>(yy - y) * mask_stride + (x1 - x);
        uint32_t* d = t.v.px + static_cast<size_t>(yy) * t.v.stride + x1;
        for (int i = 0; i < x2 - x1; ++i) {
            uint32_t a = m[i];
            if (!a) continue;
            switch (op) {
                case OP_NONE: d[i] = a == 255 ? colour : blend_px<OP_ALPHA>(d[i], colour, a); break;
                case OP_ALPHA: d[i] = blend_px<OP_ALPHA>(d[i], colour, div255(a * p)); break;
                case OP_ADD: d[i] = blend_px<OP_ADD>(d[i], colour, div255(a * p)); break;
                case OP_SUB: d[i] = blend_px<OP_SUB>(d[i], colour, div255(a * p)); break;
                default: d[i] = blend_px<OP_MUL>(d[i], colour, div255(a * p)); break;
            }
        }
    }
}

// ---------------------------------------------------------------- kit operations
int SetDrawScreen(int screen) {
    if (screen != DX_SCREEN_BACK && !g_pictures.get(screen)) return -1;
    g_draw_screen = screen;
    g_clip_x1 = 0;
    g_clip_y1 = 0;
    g_clip_x2 = 1 << 30;
    g_clip_y2 = 1 << 30;
    return 0;
}

int MakeScreen(int width, int height, int use_alpha) { return kit_add_picture(width, height, true); }

int MakeGraph(int width, int height) { return kit_add_picture(width, height, false); }

int SetDrawArea(int x1, int y1, int x2, int y2) {
    g_clip_x1 = x1;
    g_clip_y1 = y1;
    g_clip_x2 = x2;
    g_clip_y2 = y2;
    return 0;
}

int GetDrawScreenGraph(int x1, int y1, int x2, int y2, int graph) {
    KitSurfaceView dst = kit_view_of(graph);
    if (!dst.px) return -1;
    ensure_back();
    KitSurfaceView src;
    if (g_draw_screen == DX_SCREEN_BACK) {
        src = {g_back.px.data(), KIT_SCREEN_W, KIT_SCREEN_W, KIT_SCREEN_H};
    } else {
        src = kit_view_of(g_draw_screen);
        if (!src.px) return -1;
    }
    int sx1 = std::max(0, x1), sy1 = std::max(0, y1);
    int sx2 = std::min(src.w, x2), sy2 = std::min(src.h, y2);
    // Destination position of (sx1, sy1): the rectangle lands at the picture's top-left.
    int ox = sx1 - x1, oy = sy1 - y1;
    int w = std::min(sx2 - sx1, dst.w - ox), h = std::min(sy2 - sy1, dst.h - oy);
    if (w <= 0 || h <= 0) return 0;
    for (int r = 0; r < h; ++r) {
        uint32_t* d = dst.px + static_cast<size_t>(oy + r) * dst.stride + ox;
        const uint32_t* s = src.px + static_cast<size_t>(sy1 + r) * src.stride + sx1;
        std::memmove(d, s, static_cast<size_t>(w) * 4);
    }
    return 0;
}

namespace {

uint32_t head_le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint32_t head_be32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
uint32_t head_le16(const unsigned char* p) { return p[0] | (p[1] << 8); }

bool picture_size_allowed(int64_t w, int64_t h) {
    return w >= 1 && h >= 1 && w <= KIT_PICTURE_SIDE_MAX && h <= KIT_PICTURE_SIDE_MAX &&
           w * h <= KIT_PICTURE_PIXELS_MAX;
}

}  // namespace

bool kit_picture_header_acceptable(const unsigned char* head, size_t head_len, uint64_t file_size) {
    if (!head || file_size > KIT_PICTURE_FILE_MAX) return false;
    static const unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (head_len >= 24 && std::memcmp(head, PNG_SIGNATURE, 8) == 0) {
        if (std::memcmp(head + 12, "IHDR", 4) != 0) return false;
        return picture_size_allowed(head_be32(head + 16), head_be32(head + 20));
    }
    if (head_len >= 26 && head[0] == 'B' && head[1] == 'M') {
        const uint32_t pixel_offset = head_le32(head + 10);
        const uint32_t info_size = head_le32(head + 14);
        int64_t w = 0, h = 0;
        uint32_t bits = 0, compression = 0;
        if (info_size == 12) {  // the old core header: 16-bit sizes
            w = head_le16(head + 18);
            h = head_le16(head + 20);
            bits = head_le16(head + 24);
        } else if (info_size >= 16 && head_len >= 30) {
            const int32_t sw = static_cast<int32_t>(head_le32(head + 18));
            const int32_t sh = static_cast<int32_t>(head_le32(head + 22));
            w = sw;
            h = sh;
            if (h < 0) h = -h;  // top-down rows; INT_MIN cannot overflow in 64 bits
            bits = head_le16(head + 28);
            if (info_size >= 20 && head_len >= 34) compression = head_le32(head + 30);
        } else {
            return false;
        }
        if (!picture_size_allowed(w, h)) return false;
        // Uncompressed rows must all be in the file (a short file is refused by the decoder
        // anyway, after it has allocated the whole picture).
        if (compression == 0 || compression == 3) {
            if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
                return false;
            const uint64_t stride = (static_cast<uint64_t>(w) * bits + 31) / 32 * 4;
            if (pixel_offset > file_size || stride * static_cast<uint64_t>(h) > file_size - pixel_offset)
                return false;
        }
        return true;
    }
    return false;  // the kit loads BMP and PNG pictures only
}

int LoadGraph(const char* path, int not_use_3d_flag) {
    if (!path) return -1;
    char native[1024];
    kit_native_path(path, native, sizeof native);
    // Read the header first: a damaged size field must not make the decoder allocate and
    // fill gigabytes before it notices that the file is short.
    {
        FILE* f = std::fopen(native, "rb");
        if (!f) return -1;
        unsigned char head[64] = {};
        const size_t got = std::fread(head, 1, sizeof head, f);
        uint64_t file_size = 0;
        if (std::fseek(f, 0, SEEK_END) == 0) {
            const long end = std::ftell(f);
            if (end > 0) file_size = static_cast<uint64_t>(end);
        }
        std::fclose(f);
        if (!kit_picture_header_acceptable(head, got, file_size)) return -1;
    }
    SDL_Surface* s = IMG_Load(native);
    if (!s) {
        SDL_ClearError();
        return -1;
    }
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_FreeSurface(s);
    if (!c) return -1;
    int h = kit_add_picture(c->w, c->h, false);
    if (h != -1) {
        KitPixelsRecord& b = *g_pictures.get(h)->pixels;
        SDL_LockSurface(c);
        for (int y = 0; y < c->h; ++y) {
            const uint32_t* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch);
            for (int x = 0; x < c->w; ++x) b.px[static_cast<size_t>(y) * b.width + x] = row[x] & 0xFFFFFF;
        }
        SDL_UnlockSurface(c);
    }
    SDL_FreeSurface(c);
    return h;
}

int DeleteGraph(int graph) {
    if (!g_pictures.remove(graph)) return -1;
    if (graph == g_draw_screen) SetDrawScreen(DX_SCREEN_BACK);
    return 0;
}

int GetGraphSize(int graph, int* width, int* height) {
    KitPictureRecord* p = g_pictures.get(graph);
    if (width) *width = p ? p->w : 0;
    if (height) *height = p ? p->h : 0;
    return p ? 0 : -1;
}

int DerivationGraph(int src_x, int src_y, int width, int height, int graph) {
    KitPictureRecord* p = g_pictures.get(graph);
    if (!p || width <= 0 || height <= 0 || src_x < 0 || src_y < 0 || int64_t{src_x} + width > p->w ||
        int64_t{src_y} + height > p->h)
        return -1;
    KitPictureRecord d;
    d.pixels = p->pixels;
    d.x = p->x + src_x;
    d.y = p->y + src_y;
    d.w = width;
    d.h = height;
    return g_pictures.add(std::move(d));
}

int DrawGraph(int x, int y, int graph, int trans) {
    KitPictureRecord* p = g_pictures.get(graph);
    if (!p) return -1;
    blit_rect(*p, x, y, 0, 0, p->w, p->h, trans != 0, false);
    return 0;
}

int DrawRectGraph(int x, int y, int src_x, int src_y, int width, int height, int graph, int trans, int turn) {
    KitPictureRecord* p = g_pictures.get(graph);
    if (!p) return -1;
    blit_rect(*p, x, y, src_x, src_y, width, height, trans != 0, turn != 0);
    return 0;
}

int DrawExtendGraph(int x1, int y1, int x2, int y2, int graph, int trans) {
    KitPictureRecord* p = g_pictures.get(graph);
    if (!p) return -1;
    blit_scaled(*p, 0, 0, p->w, p->h, x1, y1, x2, y2, trans != 0);
    return 0;
}

int DrawRotaGraph3(int x, int y, int cx, int cy, double x_scale, double y_scale, double angle, int graph,
                   int trans, int turn) {
    KitPictureRecord* p = g_pictures.get(graph);
    if (!p) return -1;
    blit_rotated(*p, x, y, cx, cy, x_scale, y_scale, angle, trans != 0, turn != 0);
    return 0;
}

int SetTransColor(int r, int g, int b) {
    g_trans_key = GetColor(r, g, b);
    return 0;
}

unsigned int GetColor(int r, int g, int b) {
    return (static_cast<unsigned>(clamp255(r)) << 16) | (static_cast<unsigned>(clamp255(g)) << 8) |
           static_cast<unsigned>(clamp255(b));
}

int DrawBox(int x1, int y1, int x2, int y2, unsigned int colour, int fill) {
    Target t;
    if (!current_target(t)) return 0;
    // Everything beyond this is off any screen; clamping keeps the edge arithmetic in range.
    constexpr int FAR = 1 << 24;
    x1 = std::clamp(x1, -FAR, FAR);
    x2 = std::clamp(x2, -FAR, FAR);
    y1 = std::clamp(y1, -FAR, FAR);
    y2 = std::clamp(y2, -FAR, FAR);
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    colour &= 0xFFFFFF;
    if (fill) {
        fill_rect_clipped(t, x1, y1, x2, y2, colour);
    } else {
        if (x2 - x1 <= 0 || y2 - y1 <= 0) return 0;
        fill_rect_clipped(t, x1, y1, x2, y1 + 1, colour);
        if (y2 - 1 > y1) fill_rect_clipped(t, x1, y2 - 1, x2, y2, colour);
        fill_rect_clipped(t, x1, y1 + 1, x1 + 1, y2 - 1, colour);
        if (x2 - 1 > x1) fill_rect_clipped(t, x2 - 1, y1 + 1, x2, y2 - 1, colour);
    }
    return 0;
}

int DrawPixel(int x, int y, unsigned int colour) {
    Target t;
    if (!current_target(t)) return 0;
    if (x < t.x1 || x >= t.x2 || y < t.y1 || y >= t.y2) return 0;
    fill_span(t.v.px + static_cast<size_t>(y) * t.v.stride + x, 1, colour & 0xFFFFFF);
    return 0;
}

int DrawLine(int x1, int y1, int x2, int y2, unsigned int colour) {
    Target t;
    if (!current_target(t)) return 0;
    colour &= 0xFFFFFF;
    constexpr int FAR = 1 << 24;  // no line of the game starts or ends this far off screen
    auto far = [](int v) { return v < -FAR || v > FAR; };
    if (far(x1) || far(x2) || far(y1) || far(y2)) return 0;
    if (y1 == y2) {  // horizontal: one span, end point excluded
        if (x1 > x2) {
            std::swap(x1, x2);
            ++x1;
            ++x2;
        }
        fill_rect_clipped(t, x1, y1, x2, y1 + 1, colour);
        return 0;
    }
    if (x1 == x2) {
        if (y1 > y2) {
            std::swap(y1, y2);
            ++y1;
            ++y2;
        }
        fill_rect_clipped(t, x1, y1, x1 + 1, y2, colour);
        return 0;
    }
    // Bresenham from (x1, y1) towards (x2, y2), the end point excluded. Bound the walk so a
    // huge line far off screen cannot loop for long.
    long long dx = std::llabs(static_cast<long long>(x2) - x1),
              dy = -std::llabs(static_cast<long long>(y2) - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    long long err = dx + dy;
    long long steps = std::max(dx, -dy);
    if (steps > 100000) return 0;
    int x = x1, y = y1;
    for (long long i = 0; i < steps; ++i) {
        if (x >= t.x1 && x < t.x2 && y >= t.y1 && y < t.y2)
            fill_span(t.v.px + static_cast<size_t>(y) * t.v.stride + x, 1, colour);
        long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return 0;
}

int SetDrawBlendMode(int mode, int param) {
    g_blend_mode = (mode >= DX_BLENDMODE_NOBLEND && mode <= DX_BLENDMODE_MUL) ? mode : DX_BLENDMODE_NOBLEND;
    g_blend_param = clamp255(param);
    return 0;
}

int SetDrawBright(int r, int g, int b) {
    g_bright_r = clamp255(r);
    g_bright_g = clamp255(g);
    g_bright_b = clamp255(b);
    return 0;
}
