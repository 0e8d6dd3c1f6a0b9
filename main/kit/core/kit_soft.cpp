// Palette soft images: paletted BMPs kept as palette codes, so the sprite builder can
// read and write codes and recolour through the palette before cutting pictures.
#include <cstring>
#include <vector>

#include "kit_core.h"

namespace {

// Holds pictures as one palette code per pixel plus a 256-entry palette, and hands them out by
// integer handle. LoadSoftImage reads a BMP into such a record, after which callers may read or
// change codes and palette entries in place. CreateDivGraphFromSoftImage then looks each code up
// in the palette as it stands at that moment and passes the resulting cells on as pictures.
// Palette edits therefore have to come before the cut to show in it. Handles stay usable until
// DeleteSoftImage or kit_soft_reset.
struct SoftImageRecord {
    int w = 0, h = 0;
    std::vector<uint8_t> codes;
    uint8_t pal[256][4] = {};  // r, g, b, a
};

KitHandleTable<SoftImageRecord> g_softs;

// Builds the value byte by byte, so neither alignment nor the host's byte order matters. The top
// byte is widened to unsigned first because shifting a value of 0x80 or more by 24 would not fit
// in an int.
uint32_t le32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Reads an uncompressed 1-, 4- or 8-bit paletted BMP. False on anything else or a short file.
bool read_paletted_bmp(FILE* f, SoftImageRecord& img) {
    std::vector<uint8_t> data;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        data.insert(data.end(), buf, buf + n);
        // Stops reading once more than 64 MiB has arrived, which bounds the memory a single file
        // can take.
        if (data.size() > (64u << 20)) return false;
    }
    // 54 bytes is the 14-byte file header plus the 40-byte info header, so the fixed-offset reads
    // below stay inside the data.
    if (data.size() < 54 || data[0] != 'B' || data[1] != 'M') return false;
    uint32_t pixel_offset = le32(&data[10]);
    uint32_t header_size = le32(&data[14]);
    if (header_size < 40 || 14 + header_size > data.size()) return false;
    int32_t w = static_cast<int32_t>(le32(&data[18]));
    int32_t h = static_cast<int32_t>(le32(&data[22]));
    uint16_t bits = le16(&data[28]);
    uint32_t compression = le32(&data[30]);
    uint32_t colours = le32(&data[46]);
    if (bits != 1 && bits != 4 && bits != 8) return false;
    if (compression != 0) return false;
    if (h == INT32_MIN) return false;  // no positive counterpart
    // A negative height marks rows stored from the top down. The sign is remembered and removed
    // before the size limits are tested.
    bool top_down = h < 0;
    if (top_down) h = -h;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    // Zero means a full palette in this format, and a count too large for the depth is cut to it:
    // 4-bit images have at most 16 entries.
    if (colours == 0 || colours > (1u << bits)) colours = 1u << bits;
    size_t pal_at = 14 + header_size;
    if (pal_at + colours * 4 > data.size()) return false;
    for (uint32_t i = 0; i < colours; ++i) {
        // Entries are stored blue, green, red, and are swapped here into the record's r, g, b
        // order. Entries past the file's count stay zero, so codes that point there show as black.
        img.pal[i][2] = data[pal_at + i * 4 + 0];
        img.pal[i][1] = data[pal_at + i * 4 + 1];
        img.pal[i][0] = data[pal_at + i * 4 + 2];
        img.pal[i][3] = 0;
    }
    // Rows are padded to a multiple of 4 bytes. A 4-bit row 5 pixels wide needs 20 bits and takes
    // 4 bytes; a 1-bit row 33 wide takes 8.
    size_t stride = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
    // The offset is tested first so that the subtraction cannot wrap. Passing both tests keeps the
    // row reads below inside the data.
    if (pixel_offset > data.size() || stride * static_cast<size_t>(h) > data.size() - pixel_offset)
        return false;
    img.w = w;
    img.h = h;
    img.codes.assign(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        // Bottom-up files hold the last row first: with height 3, picture row 0 comes from stored
        // row 2.
        const uint8_t* row = &data[pixel_offset + stride * static_cast<size_t>(top_down ? y : h - 1 - y)];
        for (int x = 0; x < w; ++x) {
            uint8_t code;
            // Packed pixels run from the high bits down. In 4-bit data an even x takes the upper
            // half of the byte, and in 1-bit data x 0 is bit 7.
            if (bits == 8)
                code = row[x];
            else if (bits == 4)
                code = (x & 1) ? (row[x / 2] & 0x0F) : (row[x / 2] >> 4);
            else
                code = (row[x / 8] >> (7 - (x & 7))) & 1;
            img.codes[static_cast<size_t>(y) * w + x] = code;
        }
    }
    return true;
}

}  // namespace

void kit_soft_reset() { g_softs.clear(); }

int LoadSoftImage(const char* path) {
    FILE* f = kit_fopen(path, "rb");
    if (!f) return -1;
    // A failed read may leave this record partly filled. It is local, so it is dropped without
    // ever getting a handle.
    SoftImageRecord img;
    bool ok = read_paletted_bmp(f, img);
    std::fclose(f);
    if (!ok) return -1;
    return g_softs.add(std::move(img));
}

// Returns the code, 0 to 255, or -1 for a bad handle or a point outside the image.
int GetPixelPalCodeSoftImage(int soft, int x, int y) {
    SoftImageRecord* s = g_softs.get(soft);
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return -1;
    return s->codes[static_cast<size_t>(y) * s->w + x];
}

int DrawPixelPalCodeSoftImage(int soft, int x, int y, int code) {
    SoftImageRecord* s = g_softs.get(soft);
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return -1;
    // Keeps only the low byte, so 256 is stored as 0 and -1 as 255.
    s->codes[static_cast<size_t>(y) * s->w + x] = static_cast<uint8_t>(code & 0xFF);
    return 0;
}

int GetPaletteSoftImage(int soft, int index, int* r, int* g, int* b, int* a) {
    SoftImageRecord* s = g_softs.get(soft);
    if (!s || index < 0 || index > 255) return -1;
    if (r) *r = s->pal[index][0];
    if (g) *g = s->pal[index][1];
    if (b) *b = s->pal[index][2];
    if (a) *a = s->pal[index][3];
    return 0;
}

int SetPaletteSoftImage(int soft, int index, int r, int g, int b, int a) {
    SoftImageRecord* s = g_softs.get(soft);
    if (!s || index < 0 || index > 255) return -1;
    // Limits a channel to what a byte holds: 300 becomes 255 and -5 becomes 0.
    auto c = [](int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    s->pal[index][0] = c(r);
    s->pal[index][1] = c(g);
    s->pal[index][2] = c(b);
    s->pal[index][3] = c(a);
    return 0;
}

// Cuts a grid of equal cells, numbered left to right and then down, and writes one handle per
// cell. out_handles must have room for all_num entries.
int CreateDivGraphFromSoftImage(int soft, int all_num, int x_num, int y_num, int width, int height,
                                int* out_handles) {
    SoftImageRecord* s = g_softs.get(soft);
    if (!out_handles || all_num <= 0) return -1;
    // Filled before the other checks, so a call refused further down leaves -1 in each slot rather
    // than stale handles.
    for (int i = 0; i < all_num; ++i) out_handles[i] = -1;
    if (!s || x_num <= 0 || y_num <= 0 || width <= 0 || height <= 0 || all_num > x_num * y_num) return -1;
    // Multiplied in 64 bits, so a large cell count and width cannot wrap round and seem to fit.
    if (static_cast<long long>(x_num) * width > s->w || static_cast<long long>(y_num) * height > s->h)
        return -1;
    uint32_t rgb[256];
    // Packs the palette as 0xRRGGBB once, before the pixel loops. The alpha entry takes no part.
    for (int i = 0; i < 256; ++i) rgb[i] = (s->pal[i][0] << 16) | (s->pal[i][1] << 8) | s->pal[i][2];
    std::vector<uint32_t> px(static_cast<size_t>(width) * height);
    for (int k = 0; k < all_num; ++k) {
        // Top-left corner of cell k: with 4 columns of 32 by 48 cells, cell 5 is column 1, row 1,
        // at (32, 48).
        int ox = (k % x_num) * width, oy = (k / x_num) * height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                px[static_cast<size_t>(y) * width + x] =
                    rgb[s->codes[static_cast<size_t>(oy + y) * s->w + ox + x]];
        out_handles[k] = kit_add_picture_pixels(width, height, px.data());
    }
    return 0;
}

int DeleteSoftImage(int soft) { return g_softs.remove(soft) ? 0 : -1; }

// Writes 0 for both sizes on a bad handle, so the outputs are set even when -1 is returned.
int GetSoftImageSize(int soft, int* width, int* height) {
    SoftImageRecord* s = g_softs.get(soft);
    if (width) *width = s ? s->w : 0;
    if (height) *height = s ? s->h : 0;
    return s ? 0 : -1;
}
