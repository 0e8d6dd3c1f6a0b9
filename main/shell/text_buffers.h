// Fixed-size Shift-JIS string buffers: the helpers that build the game's texts. Rules code
// that composes a line includes this header alone; screens get it through shell/draw.h.
#pragma once

// ---- string buffers (Shift-JIS, zero-terminated)
// The helpers accept destination sizes 32, 64, 128 and 256 only; any other size leaves dst
// unchanged. A result longer than the destination is cut at a character boundary (a
// two-byte character is never split) so that it always fits with its terminator.
void concat_string(const char* suffix, char* dst, const char* base, int size);
void append_number(int n, char* dst, const char* base, int size);
void append_padded_number(int n, char* dst, const char* base);  // dst 128 bytes
void format_number_padded(int n, char* buf);                    // buf 32 bytes
void truncate_to_6_bytes(char* dst, const char* src);           // dst 256 bytes

// Shift-JIS helpers used by every text-composing function.
inline bool sjis_is_lead_byte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
// Copies at most dst_size - 1 bytes of src (reading no more than src_max bytes of it, or up to
// its terminator) into dst and terminates it, cutting before a two-byte character that would
// not fit; a lead byte whose second byte is missing is not copied. Returns the number of
// bytes copied. dst may be src itself.
int copy_text_bounded(char* dst, int dst_size, const char* src, int src_max = 0x7fffffff);
