// Fuzzes the picture readers: a picture of the sample's gdata (or a small PNG made here)
// mutated, its header fields most of all (sizes, bit depth, compression, offsets), then read
// with LoadGraph and LoadSoftImage and used the way the game uses pictures: drawn whole,
// stretched and rotated, cut into parts, recoloured through the palette.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "kit.h"
#include "kit_headless.h"

namespace {

namespace fs = std::filesystem;

// Collects the seed pictures under gdata, comparing extensions in lower case so that .BMP counts
// as well as .bmp.
std::vector<std::string> sample_pictures(const std::string& game) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(game) / "gdata")) {
        if (!e.is_regular_file()) continue;
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext == ".bmp" || ext == ".png") out.push_back(e.path().string());
    }
    // Directory iteration has no fixed order. Without the sort, the index main draws from the
    // random source could name another file on the next run, and a replay would mutate the wrong
    // picture.
    std::sort(out.begin(), out.end());
    return out;
}

// A small PNG (the sample has BMPs only), written by SDL_image.
fuzz::Bytes make_png(int w, int h) {
    // Four bytes per pixel, so pitch / 4 below is the row stride in pixels even when SDL pads the
    // rows.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_XRGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
                (x * 8) << 16 | (y * 8) << 8 | ((x ^ y) & 255);
    const std::string tmp = "seed.png";
    IMG_SavePNG(s, tmp.c_str());
    SDL_FreeSurface(s);
    fuzz::Bytes b = fuzz::read_file(tmp);
    fs::remove(tmp);
    return b;
}

// PNG stores its integers with the high byte first. The write stops at the end of the buffer, so a
// short file gets only the leading bytes and does not grow.
void write_be32(fuzz::Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4 && at + i < b.size(); ++i)
        b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

// Header fields of a BMP (file and info header) and of a PNG's IHDR set to extreme values.
void mutate_header(fuzz::Bytes& b, fuzz::Rng& rng, const fuzz::FileShape& shape) {
    const bool png = b.size() >= 8 && b[0] == 0x89 && b[1] == 'P';
    // One to three writes. The same field can be drawn twice, and then the later value wins.
    const int n = 1 + static_cast<int>(rng.below(3));
    for (int i = 0; i < n; ++i) {
        if (png) {
            static const size_t fields[] = {16, 20, 24, 8, 29};  // width, height, depth/colour, length, CRC
            const size_t at = fields[rng.below(5)];
            if (at == 24) {
                // Depth and colour type are single bytes at 24 and 25. A 32-bit write here would
                // also overwrite the two bytes behind them.
                if (at + 1 < b.size()) b[at + rng.below(2)] = static_cast<unsigned char>(rng.next());
            } else {
                write_be32(b, at, static_cast<uint32_t>(fuzz::interesting_int(rng, shape)));
            }
        } else {
            // size, pixel offset, info size, width, height, planes|bits, compression, image size, colours
            static const size_t fields[] = {2, 10, 14, 18, 22, 26, 28, 30, 34, 46};
            const size_t at = fields[rng.below(10)];
            if (at == 26 || at == 28) {
                static const int bits[] = {0, 1, 2, 4, 8, 15, 16, 24, 32, 33, 64, 255};
                if (at + 1 < b.size()) {
                    // Planes and bits per pixel are 16-bit fields, low byte first. Every value in
                    // the table fits a byte, so the high byte is zero: 24 becomes 18 00 in hex.
                    b[at] = static_cast<unsigned char>(bits[rng.below(12)]);
                    b[at + 1] = 0;
                }
            } else if (at == 30) {
                // Kept to 0 to 7, because the compression field holds a small code and a random
                // word would almost never hit one that a reader knows.
                fuzz::write_le32(b, at, static_cast<int32_t>(rng.below(8)));
            } else {
                fuzz::write_le32(b, at, fuzz::interesting_int(rng, shape));
            }
        }
    }
}

// Takes over the handle g and deletes it at the end, so the caller must not use it afterwards. The
// draw positions start at -256, which makes some draws cross the left or top edge.
void use_picture(int g, fuzz::Rng& rng) {
    int w = 0, h = 0;
    GetGraphSize(g, &w, &h);
    DrawGraph(static_cast<int>(rng.below(1024)) - 256, static_cast<int>(rng.below(768)) - 256, g, TRUE);
    DrawExtendGraph(0, 0, 1 + static_cast<int>(rng.below(1024)), 1 + static_cast<int>(rng.below(768)), g,
                    TRUE);
    // Scales run from 0.25 to 3.24, and the angle below from 0 to 6.27 radians, just short of a
    // full turn.
    const double scale = 0.25 + static_cast<double>(rng.below(300)) / 100.0;
    DrawRotaGraph3(512, 384, w / 2, h / 2, scale, scale, static_cast<double>(rng.below(628)) / 100.0, g, TRUE,
                   static_cast<int>(rng.below(2)));
    // The origin lies inside the picture, but the part may run past its edge: with w = 16, x = 15
    // and a part width of 9, it reaches column 24. The check keeps the random bounds positive.
    if (w > 1 && h > 1) {
        const int part =
            DerivationGraph(static_cast<int>(rng.below(static_cast<uint64_t>(w))),
                            static_cast<int>(rng.below(static_cast<uint64_t>(h))), 1 + w / 2, 1 + h / 2, g);
        if (part != -1) {
            // Asks for the whole w by h from a part about half that size, so the source rectangle
            // also goes beyond the part.
            DrawRectGraph(10, 10, 0, 0, w, h, part, TRUE, FALSE);
            DeleteGraph(part);
        }
    }
    DeleteGraph(g);
}

// Takes over the soft image and deletes it at the end. Palette entries and pixels are read and
// written back changed, including positions just outside their ranges.
void use_soft_image(int soft, fuzz::Rng& rng) {
    int w = 0, h = 0;
    GetSoftImageSize(soft, &w, &h);
    for (int i = 0; i < 8; ++i) {
        int r, gg, b, a;
        // Gives -1 to 256, one step outside a 256-entry palette on either side.
        const int index = static_cast<int>(rng.below(258)) - 1;
        GetPaletteSoftImage(soft, index, &r, &gg, &b, &a);
        SetPaletteSoftImage(soft, index, r + 5, gg, b, a);
        // Gives -1 to w, so both the column before the first and the one after the last are tried.
        const int x = static_cast<int>(rng.below(static_cast<uint64_t>(w) + 2)) - 1;
        const int y = static_cast<int>(rng.below(static_cast<uint64_t>(h) + 2)) - 1;
        const int code = GetPixelPalCodeSoftImage(soft, x, y);
        DrawPixelPalCodeSoftImage(soft, x, y, code + 1);
    }
    // Cut into parts as the sprite builder does (a grid of up to 4 x 4 parts).
    const int xn = 1 + static_cast<int>(rng.below(4)), yn = 1 + static_cast<int>(rng.below(4));
    // Room for the largest grid, 4 x 4. Raising the limits of xn or yn means enlarging this array
    // too.
    int handles[16];
    // A picture 3 pixels wide cut into 4 columns would give a part width of 0, hence the lower
    // bound of 1. The handles are read only when the call returns 0.
    if (CreateDivGraphFromSoftImage(soft, xn * yn, xn, yn, std::max(1, w / xn), std::max(1, h / yn),
                                    handles) == 0)
        for (int i = 0; i < xn * yn; ++i)
            if (handles[i] != -1) DeleteGraph(handles[i]);
    DeleteSoftImage(soft);
}

}  // namespace

int main(int argc, char** argv) {
    fuzz::Options options =
        fuzz::parse_options(argc, argv, "fuzz_pictures", "mutates pictures and reads them");
    // With both lists empty, each top-level entry of the sample is linked. The constructor also
    // changes the current folder, so seed.png and fuzzpic are created in the scratch folder.
    fuzz::ScratchGame game(options, {}, {});
    std::vector<std::string> seeds = sample_pictures(game.game());
    if (seeds.empty()) {
        std::fprintf(stderr, "fuzz_pictures: no pictures under %s/gdata\n", game.game().c_str());
        return 2;
    }
    headless::reset();
    std::vector<fuzz::Bytes> pngs = {make_png(16, 16), make_png(48, 7)};
    fs::create_directories("fuzzpic");

    fuzz::FileShape shape;
    // Lets the general mutations hit any byte offset. BMP header fields such as those at 2, 10 and
    // 14 are not on four-byte boundaries.
    shape.word_aligned = 0;
    // Used here as picture dimensions rather than table sizes: interesting_int turns 16384 into
    // 16383, 16384 or 16385 before any scaling.
    shape.table_rows = {16384, 16385, 65536, 1 << 20};

    long long decoded = 0, palette_read = 0, tried = 0;
    const int code = fuzz::run(options, "fuzz_pictures", [&](fuzz::Rng& rng, long long) {
        fuzz::Bytes bytes;
        std::string name;
        if (rng.chance(15)) {
            bytes = pngs[rng.below(pngs.size())];
            name = "png seed";
        } else {
            const std::string& path = seeds[rng.below(seeds.size())];
            bytes = fuzz::read_file(path);
            name = path.substr(game.game().size() + 1);
        }
        // The two mutations are drawn independently, so an input can get both, one or neither.
        if (rng.chance(60)) mutate_header(bytes, rng, shape);
        if (rng.chance(60)) fuzz::mutate(bytes, rng, shape);
        fuzz::note_input(name);
        // Decided after the mutations: a PNG whose first byte was changed is stored and read under
        // the .bmp name.
        const bool png = bytes.size() >= 2 && bytes[0] == 0x89;
        // The readers get the path with a backslash and write_file gets it with a slash. Both
        // spellings must name the same file.
        const char* game_path = png ? "fuzzpic\\p.png" : "fuzzpic\\p.bmp";
        fuzz::write_file(png ? "fuzzpic/p.png" : "fuzzpic/p.bmp", bytes);

        SetDrawScreen(DX_SCREEN_BACK);
        ++tried;
        const int g = LoadGraph(game_path);
        if (g != -1) {
            ++decoded;
            use_picture(g, rng);
        }
        // The same file goes through the second reader whatever LoadGraph returned, since either
        // one may accept what the other refuses.
        const int soft = LoadSoftImage(game_path);
        if (soft != -1) {
            ++palette_read;
            use_soft_image(soft, rng);
        }
    });
    std::printf("fuzz_pictures: %lld of %lld inputs decoded by LoadGraph, %lld read as palette pictures\n",
                decoded, tried, palette_read);
    return code;
}
