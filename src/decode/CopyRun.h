#pragma once

#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__) && !defined(QUILLON_SCALAR_RUNS)
#include <emmintrin.h>
#define QUILLON_SSE2_RUNS 1
#endif

namespace quillon {

// The kinds of run that the decoder copies as they stand, each with the
// bytes that end it: a string ends at its quote, DATA also at a colon, a
// comment only at the end of the line (MSX-BASIC tokenizes none of them).
enum class Run { Quoted, Data, Comment };

// Copies the 16 bytes at from to to and returns how many of them, from the
// first, belong to the run; the byte after those is decoded on its own. This
// is the portable form, one byte at a time; CopyRun16 is the one used.
template <Run run>
inline std::size_t CopyRun16Portable(char* to, const unsigned char* from) {
    std::memcpy(to, from, 16);
    std::size_t n = 0;
    while (n < 16 && from[n] != 0 && (run == Run::Comment || from[n] != '"') &&
           (run != Run::Data || from[n] != ':'))
        ++n;
    return n;
}

// The same with SSE2 where the target has it: 16 comparisons at once and the
// count of the bytes before the first stop, with no branch per byte.
template <Run run>
inline std::size_t CopyRun16(char* to, const unsigned char* from) {
#if defined(QUILLON_SSE2_RUNS)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), bytes);
    __m128i stop = _mm_cmpeq_epi8(bytes, _mm_setzero_si128());
    if constexpr (run != Run::Comment)
        stop = _mm_or_si128(stop, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')));
    if constexpr (run == Run::Data)
        stop = _mm_or_si128(stop, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(':')));
    const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stop)) | 0x10000u;
    return static_cast<std::size_t>(std::countr_zero(mask));
#else
    return CopyRun16Portable<run>(to, from);
#endif
}

}  // namespace quillon
