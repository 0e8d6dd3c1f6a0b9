#include "shell/text_buffers.h"

#include <cstdio>
#include <cstring>

namespace {

bool valid_buffer_size(int size) { return size == 32 || size == 64 || size == 128 || size == 256; }

}  // namespace

int copy_text_bounded(char* dst, int dst_size, const char* src, int src_max) {
    if (dst_size < 1) return 0;
    int i = 0;
    if (src != nullptr) {
        while (i < src_max && src[i] != '\0') {
            int n = 1;
            if (sjis_is_lead_byte(static_cast<unsigned char>(src[i]))) {
                // A lead byte without its second byte (cut by src_max or the terminator) is
                // not copied: it would pair with whatever follows.
                if (i + 1 >= src_max || src[i + 1] == '\0') break;
                n = 2;
            }
            if (i + n > dst_size - 1) break;
            dst[i] = src[i];
            if (n == 2) dst[i + 1] = src[i + 1];
            i += n;
        }
    }
    dst[i] = '\0';
    return i;
}

void concat_string(const char* suffix, char* dst, const char* base, int size) {
    if (!valid_buffer_size(size) || dst == nullptr) return;
    // Built in a scratch buffer first, so that dst and base may be the same buffer.
    char scratch[256];
    int n = copy_text_bounded(scratch, size, base, size);
    copy_text_bounded(scratch + n, size - n, suffix, size);
    std::memcpy(dst, scratch, std::strlen(scratch) + 1);
}

void append_number(int n, char* dst, const char* base, int size) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", n);
    concat_string(digits, dst, base, size);
}

void append_padded_number(int n, char* dst, const char* base) {
    char padded[32];
    format_number_padded(n, padded);
    concat_string(padded, dst, base, 128);
}

void format_number_padded(int n, char* buf) {
    // Numbers are padded to an even length, so that in the text box their digits pair up and
    // a price fills whole full-width columns.
    bool pad = (n >= 0 && n <= 9) || (n >= 100 && n <= 999) || (n >= 10000 && n <= 99999) ||
               (n >= 1000000 && n <= 9999999) || (n >= 100000000 && n <= 999999999) ||
               (n >= -99 && n <= -10) || (n >= -9999 && n <= -1000) || (n >= -999999 && n <= -100000) ||
               (n >= -99999999 && n <= -10000000);
    std::snprintf(buf, 32, pad ? "%d " : "%d", n);
}

void truncate_to_6_bytes(char* dst, const char* src) { copy_text_bounded(dst, 7, src, 6); }
