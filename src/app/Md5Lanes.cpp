/*
 * Advances the MD5 chaining values of sixteen streams together, or of one stream alone. State
 * keeps word i of every lane in row i, so one vector instruction performs the same step for all
 * the lanes in a register. KIVO_MD5_STEPS is the one table of steps, expanded into scalar, AVX2
 * and AVX-512 code. A lane goes through start, then its whole blocks in stream order by addBlocks
 * or addBlocksToLane, then finish, which pads the tail. Both block functions use the same layout,
 * so a lane may change from one to the other between blocks. g_kernel selects the vector code.
 */
#include "app/Md5Lanes.h"

#include <atomic>
#include <cstring>

// The block function of libcrypto's low-level MD5 (deprecated as an API,
// still exported): its chaining values are the ones a lane holds.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Decides at compile time whether the vector code exists. Without it bestKernel() returns None,
// and so available() is false.
#define KIVO_MD5_LANES 1
#endif

namespace Md5Lanes {

namespace {

// MD5's fixed starting values for a, b, c and d, in the order of State's rows.
constexpr uint32_t kInit[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};

// The 64 steps of one block over the message words m[0..15]: the round
// function, the word, the shift and the step's constant. STEP is the
// step of the scalar or of the vector code.
#define KIVO_MD5_STEPS(STEP)                                                                                           \
    STEP(F, a, b, c, d, 0, 7, 0xd76aa478u);                                                                            \
    STEP(F, d, a, b, c, 1, 12, 0xe8c7b756u);                                                                           \
    STEP(F, c, d, a, b, 2, 17, 0x242070dbu);                                                                           \
    STEP(F, b, c, d, a, 3, 22, 0xc1bdceeeu);                                                                           \
    STEP(F, a, b, c, d, 4, 7, 0xf57c0fafu);                                                                            \
    STEP(F, d, a, b, c, 5, 12, 0x4787c62au);                                                                           \
    STEP(F, c, d, a, b, 6, 17, 0xa8304613u);                                                                           \
    STEP(F, b, c, d, a, 7, 22, 0xfd469501u);                                                                           \
    STEP(F, a, b, c, d, 8, 7, 0x698098d8u);                                                                            \
    STEP(F, d, a, b, c, 9, 12, 0x8b44f7afu);                                                                           \
    STEP(F, c, d, a, b, 10, 17, 0xffff5bb1u);                                                                          \
    STEP(F, b, c, d, a, 11, 22, 0x895cd7beu);                                                                          \
    STEP(F, a, b, c, d, 12, 7, 0x6b901122u);                                                                           \
    STEP(F, d, a, b, c, 13, 12, 0xfd987193u);                                                                          \
    STEP(F, c, d, a, b, 14, 17, 0xa679438eu);                                                                          \
    STEP(F, b, c, d, a, 15, 22, 0x49b40821u);                                                                          \
    STEP(G, a, b, c, d, 1, 5, 0xf61e2562u);                                                                            \
    STEP(G, d, a, b, c, 6, 9, 0xc040b340u);                                                                            \
    STEP(G, c, d, a, b, 11, 14, 0x265e5a51u);                                                                          \
    STEP(G, b, c, d, a, 0, 20, 0xe9b6c7aau);                                                                           \
    STEP(G, a, b, c, d, 5, 5, 0xd62f105du);                                                                            \
    STEP(G, d, a, b, c, 10, 9, 0x02441453u);                                                                           \
    STEP(G, c, d, a, b, 15, 14, 0xd8a1e681u);                                                                          \
    STEP(G, b, c, d, a, 4, 20, 0xe7d3fbc8u);                                                                           \
    STEP(G, a, b, c, d, 9, 5, 0x21e1cde6u);                                                                            \
    STEP(G, d, a, b, c, 14, 9, 0xc33707d6u);                                                                           \
    STEP(G, c, d, a, b, 3, 14, 0xf4d50d87u);                                                                           \
    STEP(G, b, c, d, a, 8, 20, 0x455a14edu);                                                                           \
    STEP(G, a, b, c, d, 13, 5, 0xa9e3e905u);                                                                           \
    STEP(G, d, a, b, c, 2, 9, 0xfcefa3f8u);                                                                            \
    STEP(G, c, d, a, b, 7, 14, 0x676f02d9u);                                                                           \
    STEP(G, b, c, d, a, 12, 20, 0x8d2a4c8au);                                                                          \
    STEP(H, a, b, c, d, 5, 4, 0xfffa3942u);                                                                            \
    STEP(H, d, a, b, c, 8, 11, 0x8771f681u);                                                                           \
    STEP(H, c, d, a, b, 11, 16, 0x6d9d6122u);                                                                          \
    STEP(H, b, c, d, a, 14, 23, 0xfde5380cu);                                                                          \
    STEP(H, a, b, c, d, 1, 4, 0xa4beea44u);                                                                            \
    STEP(H, d, a, b, c, 4, 11, 0x4bdecfa9u);                                                                           \
    STEP(H, c, d, a, b, 7, 16, 0xf6bb4b60u);                                                                           \
    STEP(H, b, c, d, a, 10, 23, 0xbebfbc70u);                                                                          \
    STEP(H, a, b, c, d, 13, 4, 0x289b7ec6u);                                                                           \
    STEP(H, d, a, b, c, 0, 11, 0xeaa127fau);                                                                           \
    STEP(H, c, d, a, b, 3, 16, 0xd4ef3085u);                                                                           \
    STEP(H, b, c, d, a, 6, 23, 0x04881d05u);                                                                           \
    STEP(H, a, b, c, d, 9, 4, 0xd9d4d039u);                                                                            \
    STEP(H, d, a, b, c, 12, 11, 0xe6db99e5u);                                                                          \
    STEP(H, c, d, a, b, 15, 16, 0x1fa27cf8u);                                                                          \
    STEP(H, b, c, d, a, 2, 23, 0xc4ac5665u);                                                                           \
    STEP(I, a, b, c, d, 0, 6, 0xf4292244u);                                                                            \
    STEP(I, d, a, b, c, 7, 10, 0x432aff97u);                                                                           \
    STEP(I, c, d, a, b, 14, 15, 0xab9423a7u);                                                                          \
    STEP(I, b, c, d, a, 5, 21, 0xfc93a039u);                                                                           \
    STEP(I, a, b, c, d, 12, 6, 0x655b59c3u);                                                                           \
    STEP(I, d, a, b, c, 3, 10, 0x8f0ccc92u);                                                                           \
    STEP(I, c, d, a, b, 10, 15, 0xffeff47du);                                                                          \
    STEP(I, b, c, d, a, 1, 21, 0x85845dd1u);                                                                           \
    STEP(I, a, b, c, d, 8, 6, 0x6fa87e4fu);                                                                            \
    STEP(I, d, a, b, c, 15, 10, 0xfe2ce6e0u);                                                                          \
    STEP(I, c, d, a, b, 6, 15, 0xa3014314u);                                                                           \
    STEP(I, b, c, d, a, 13, 21, 0x4e0811a1u);                                                                          \
    STEP(I, a, b, c, d, 4, 6, 0xf7537e82u);                                                                            \
    STEP(I, d, a, b, c, 11, 10, 0xbd3af235u);                                                                          \
    STEP(I, c, d, a, b, 2, 15, 0x2ad7d2bbu);                                                                           \
    STEP(I, b, c, d, a, 9, 21, 0xeb86d391u)

// One lane's block on its own (the padded tail of a stream).
void scalarBlock(uint32_t h[4], const unsigned char *block)
{
    // MD5 reads a block as little-endian words. Putting them together byte by byte works for any
    // alignment of block and any byte order of the CPU: bytes 01 02 03 04 give 0x04030201.
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
        const unsigned char *p = block + 4 * i;
        m[i] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
// Bitwise choices written with one AND: where x has a 1 bit, F gives y's bit, otherwise z's. G
// does the same with z choosing between x and y.
#define KIVO_S_F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define KIVO_S_G(x, y, z) ((y) ^ ((z) & ((x) ^ (y))))
#define KIVO_S_H(x, y, z) ((x) ^ (y) ^ (z))
#define KIVO_S_I(x, y, z) ((y) ^ ((x) | ~(z)))
// One step: w becomes x plus the left rotation by s of w + f(x, y, z) + m[k] + t, modulo 2^32. The
// table's shifts run from 4 to 23, so neither shift count reaches 0 or 32, which would make the
// rotation undefined. The last statement has no semicolon because the table supplies it.
#define KIVO_S_STEP(f, w, x, y, z, k, s, t)                                                                            \
    w += KIVO_S_##f(x, y, z) + m[k] + (t);                                                                             \
    w = ((w << (s)) | (w >> (32 - (s)))) + (x)
    // The four variables change roles at each step, and 64 steps are sixteen full turns, so a, b,
    // c and d end in their own places.
    KIVO_MD5_STEPS(KIVO_S_STEP);
#undef KIVO_S_STEP
    // MD5 adds the values from before the block to the result. The unsigned sums wrap modulo 2^32
    // as the algorithm requires.
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
}

#ifdef KIVO_MD5_LANES

// Lets a single function use AVX2 while the rest of the file is built for the baseline CPU. Such a
// function may run only after the CPU has been found to support it.
#define KIVO_AVX2 __attribute__((target("avx2")))

// Rows r[0..7] (lane j's eight words) become columns (word w of every lane).
KIVO_AVX2 inline void transpose(__m256i r[8])
{
    // The unpack instructions work inside each 128-bit half. t0 holds words 0 and 1 of rows 0 and
    // 1 in its low half and words 4 and 5 in its high half. Pairing it with t2 makes u0 word 0 of
    // rows 0 to 3, then word 4 of the same rows. u4 to u7 are the same for rows 4 to 7.
    const __m256i t0 = _mm256_unpacklo_epi32(r[0], r[1]), t1 = _mm256_unpackhi_epi32(r[0], r[1]);
    const __m256i t2 = _mm256_unpacklo_epi32(r[2], r[3]), t3 = _mm256_unpackhi_epi32(r[2], r[3]);
    const __m256i t4 = _mm256_unpacklo_epi32(r[4], r[5]), t5 = _mm256_unpackhi_epi32(r[4], r[5]);
    const __m256i t6 = _mm256_unpacklo_epi32(r[6], r[7]), t7 = _mm256_unpackhi_epi32(r[6], r[7]);
    const __m256i u0 = _mm256_unpacklo_epi64(t0, t2), u1 = _mm256_unpackhi_epi64(t0, t2);
    const __m256i u2 = _mm256_unpacklo_epi64(t1, t3), u3 = _mm256_unpackhi_epi64(t1, t3);
    const __m256i u4 = _mm256_unpacklo_epi64(t4, t6), u5 = _mm256_unpackhi_epi64(t4, t6);
    const __m256i u6 = _mm256_unpacklo_epi64(t5, t7), u7 = _mm256_unpackhi_epi64(t5, t7);
    // 0x20 joins the two low halves and 0x31 the two high ones. So r[0] gets word 0 of rows 0 to 3
    // and of rows 4 to 7, and r[4] gets word 4 of all eight.
    r[0] = _mm256_permute2x128_si256(u0, u4, 0x20);
    r[1] = _mm256_permute2x128_si256(u1, u5, 0x20);
    r[2] = _mm256_permute2x128_si256(u2, u6, 0x20);
    r[3] = _mm256_permute2x128_si256(u3, u7, 0x20);
    r[4] = _mm256_permute2x128_si256(u0, u4, 0x31);
    r[5] = _mm256_permute2x128_si256(u1, u5, 0x31);
    r[6] = _mm256_permute2x128_si256(u2, u6, 0x31);
    r[7] = _mm256_permute2x128_si256(u3, u7, 0x31);
}

// The eight lanes from first on.
KIVO_AVX2 void addBlocksAvx2(State &state, int first, const unsigned char *const data[kLanes], size_t blocks)
{
    // first must be 0 or 8. State is aligned to 64 bytes and a row is 64 bytes long, so both
    // halves of a row start on the 32-byte boundary that the aligned loads and stores demand.
    __m256i *const v[4] = {reinterpret_cast<__m256i *>(state.v[0] + first),
                           reinterpret_cast<__m256i *>(state.v[1] + first),
                           reinterpret_cast<__m256i *>(state.v[2] + first),
                           reinterpret_cast<__m256i *>(state.v[3] + first)};
    // Moves only this function's own pointer, so that data[0] goes with the first lane of the
    // half.
    data += first;
    __m256i a = _mm256_load_si256(v[0]), b = _mm256_load_si256(v[1]);
    __m256i c = _mm256_load_si256(v[2]), d = _mm256_load_si256(v[3]);
    // AVX2 has no NOT instruction; XOR with all ones takes its place in KIVO_V_I.
    const __m256i ones = _mm256_set1_epi32(-1);
    for (size_t at = 0; at < blocks * kBlock; at += kBlock) {
        __m256i m[16];
        // Each lane's 64 bytes fill two registers, words 0 to 7 in m[lane] and words 8 to 15 in
        // m[8 + lane]. After the two transpositions m[w] holds word w of all eight lanes, as the
        // step table expects. The data needs no alignment, and x86 is little-endian, so no bytes
        // are swapped.
        for (int lane = 0; lane < 8; ++lane) {
            m[lane] = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(data[lane] + at));
            m[8 + lane] = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(data[lane] + at + 32));
        }
        transpose(m);
        transpose(m + 8);
        // Kept for the addition after the steps, which overwrite a to d.
        const __m256i a0 = a, b0 = b, c0 = c, d0 = d;
#define KIVO_V_F(x, y, z) _mm256_xor_si256(z, _mm256_and_si256(x, _mm256_xor_si256(y, z)))
#define KIVO_V_G(x, y, z) _mm256_xor_si256(y, _mm256_and_si256(z, _mm256_xor_si256(x, y)))
#define KIVO_V_H(x, y, z) _mm256_xor_si256(_mm256_xor_si256(x, y), z)
#define KIVO_V_I(x, y, z) _mm256_xor_si256(y, _mm256_or_si256(x, _mm256_xor_si256(z, ones)))
// The same step as KIVO_S_STEP on eight lanes. AVX2 has no 32-bit rotation, so two shifts and an
// OR make it.
#define KIVO_V_STEP(f, w, x, y, z, k, s, t)                                                                            \
    w = _mm256_add_epi32(_mm256_add_epi32(w, KIVO_V_##f(x, y, z)),                                                      \
                         _mm256_add_epi32(m[k], _mm256_set1_epi32(int(t))));                                           \
    w = _mm256_add_epi32(_mm256_or_si256(_mm256_slli_epi32(w, s), _mm256_srli_epi32(w, 32 - (s))), x)
        KIVO_MD5_STEPS(KIVO_V_STEP);
#undef KIVO_V_STEP
        a = _mm256_add_epi32(a, a0);
        b = _mm256_add_epi32(b, b0);
        c = _mm256_add_epi32(c, c0);
        d = _mm256_add_epi32(d, d0);
    }
    // The values stay in registers across all blocks and are written back once. With blocks 0 the
    // state is stored as it was loaded.
    _mm256_store_si256(v[0], a);
    _mm256_store_si256(v[1], b);
    _mm256_store_si256(v[2], c);
    _mm256_store_si256(v[3], d);
}

#define KIVO_AVX512 __attribute__((target("avx512f")))

// Rows r[0..15] (lane j's sixteen words) become columns.
KIVO_AVX512 inline void transpose(__m512i r[16])
{
    __m512i t[16], u[16];
    // As in the AVX2 version, the unpacks interleave neighbouring rows within each 128-bit part,
    // here four parts to a register.
    for (int i = 0; i < 16; i += 2) {
        t[i] = _mm512_unpacklo_epi32(r[i], r[i + 1]);
        t[i + 1] = _mm512_unpackhi_epi32(r[i], r[i + 1]);
    }
    // u[4g + k], 128-bit part q: word 4q + k of rows 4g to 4g + 3.
    for (int g = 0; g < 16; g += 4) {
        u[g] = _mm512_unpacklo_epi64(t[g], t[g + 2]);
        u[g + 1] = _mm512_unpackhi_epi64(t[g], t[g + 2]);
        u[g + 2] = _mm512_unpacklo_epi64(t[g + 1], t[g + 3]);
        u[g + 3] = _mm512_unpackhi_epi64(t[g + 1], t[g + 3]);
    }
    for (int k = 0; k < 4; ++k) {
        // 0x88 picks parts 0 and 2 of each operand, 0xdd parts 1 and 3. For k = 0, x0 holds word 0
        // and word 8 of rows 0 to 3, then the same of rows 4 to 7; y0 has them for rows 8 to 15. A
        // second 0x88 over x0 and y0 leaves word 0 of all sixteen rows, and 0xdd leaves word 8.
        const __m512i x0 = _mm512_shuffle_i32x4(u[k], u[4 + k], 0x88), x1 = _mm512_shuffle_i32x4(u[k], u[4 + k], 0xdd);
        const __m512i y0 = _mm512_shuffle_i32x4(u[8 + k], u[12 + k], 0x88);
        const __m512i y1 = _mm512_shuffle_i32x4(u[8 + k], u[12 + k], 0xdd);
        r[k] = _mm512_shuffle_i32x4(x0, y0, 0x88);
        r[4 + k] = _mm512_shuffle_i32x4(x1, y1, 0x88);
        r[8 + k] = _mm512_shuffle_i32x4(x0, y0, 0xdd);
        r[12 + k] = _mm512_shuffle_i32x4(x1, y1, 0xdd);
    }
}

KIVO_AVX512 void addBlocksAvx512(State &state, const unsigned char *const data[kLanes], size_t blocks)
{
    // These loads need 64-byte alignment, which State's alignas gives to each of its rows. A State
    // placed in memory of one's own must keep it.
    __m512i a = _mm512_load_si512(state.v[0]), b = _mm512_load_si512(state.v[1]);
    __m512i c = _mm512_load_si512(state.v[2]), d = _mm512_load_si512(state.v[3]);
    for (size_t at = 0; at < blocks * kBlock; at += kBlock) {
        __m512i m[16];
        for (int lane = 0; lane < kLanes; ++lane)
            m[lane] = _mm512_loadu_si512(data[lane] + at);
        transpose(m);
        const __m512i a0 = a, b0 = b, c0 = c, d0 = d;
        // The round functions as one ternary-logic operation each.
#define KIVO_Z_F(x, y, z) _mm512_ternarylogic_epi32(x, y, z, 0xca)
// Bit 4x + 2y + z of the constant is the result for those three input bits. For G, 0xe4 has bits
// 2, 5, 6 and 7 set: input x=0, y=1, z=0 is index 2 and gives 1, which is y, as z is 0. A
// different operand order would need a different constant.
#define KIVO_Z_G(x, y, z) _mm512_ternarylogic_epi32(x, y, z, 0xe4)
#define KIVO_Z_H(x, y, z) _mm512_ternarylogic_epi32(x, y, z, 0x96)
#define KIVO_Z_I(x, y, z) _mm512_ternarylogic_epi32(x, y, z, 0x39)
// Only the round function depends on x, the result of the step before. It is added last, so the
// sum of w, the word and the constant can be worked out ahead of it. AVX-512 has a rotation
// instruction, which takes s as a constant.
#define KIVO_Z_STEP(f, w, x, y, z, k, s, t)                                                                            \
    w = _mm512_add_epi32(_mm512_add_epi32(w, _mm512_add_epi32(m[k], _mm512_set1_epi32(int(t)))), KIVO_Z_##f(x, y, z)); \
    w = _mm512_add_epi32(_mm512_rol_epi32(w, s), x)
        KIVO_MD5_STEPS(KIVO_Z_STEP);
#undef KIVO_Z_STEP
        a = _mm512_add_epi32(a, a0);
        b = _mm512_add_epi32(b, b0);
        c = _mm512_add_epi32(c, c0);
        d = _mm512_add_epi32(d, d0);
    }
    _mm512_store_si512(state.v[0], a);
    _mm512_store_si512(state.v[1], b);
    _mm512_store_si512(state.v[2], c);
    _mm512_store_si512(state.v[3], d);
}

#endif

} // namespace

// The CPU is asked once and the answer kept in a static. AVX-512 is tried first, since a CPU that
// has it would also pass the AVX2 test.
Kernel bestKernel()
{
#ifdef KIVO_MD5_LANES
    __builtin_cpu_init(); // it may run before the CPU's features are read
    static const Kernel k = __builtin_cpu_supports("avx512f") ? Kernel::Avx512
                            : __builtin_cpu_supports("avx2")  ? Kernel::Avx2
                                                              : Kernel::None;
    return k;
#else
    return Kernel::None;
#endif
}

namespace {
// Relaxed access is enough: the value stands alone and no other data is published through it.
std::atomic<Kernel> g_kernel{bestKernel()};
}

Kernel kernel()
{
    return g_kernel.load(std::memory_order_relaxed);
}

// Depends on Kernel being declared from least to best. Asking for Avx512 on a CPU with only AVX2
// stores Avx2, so no kernel is selected that the CPU cannot run.
void useKernel(Kernel k)
{
    g_kernel.store(int(k) <= int(bestKernel()) ? k : bestKernel(), std::memory_order_relaxed);
}

// State has no initial values and finish leaves a lane unchanged, so this has to come before the
// first block of every stream, also when a lane is reused.
void start(State &state, int lane)
{
    for (int i = 0; i < 4; ++i)
        state.v[i][lane] = kInit[i];
}

void addBlocks(State &state, const unsigned char *const data[kLanes], size_t blocks, unsigned inUse)
{
#ifdef KIVO_MD5_LANES
    // AVX-512 ignores inUse. Whichever code runs reads the data of every lane it covers, so an
    // idle lane there still needs a pointer to blocks * 64 readable bytes.
    if (kernel() == Kernel::Avx512) {
        addBlocksAvx512(state, data, blocks);
    } else {
        // With inUse 0x0300 only lanes 8 and 9 are busy, so just the second call runs. None would
        // also come this way, so callers check available() first.
        if (inUse & kLowerHalf)
            addBlocksAvx2(state, 0, data, blocks);
        if (inUse & ~kLowerHalf)
            addBlocksAvx2(state, 8, data, blocks);
    }
#else
    Q_UNUSED(inUse)
    // Not reached: available() is false.
    for (int lane = 0; lane < kLanes; ++lane)
        addBlocksToLane(state, lane, data[lane], blocks);
#endif
}

int passes(unsigned inUse)
{
    if (kernel() != Kernel::Avx2)
        return 1;
    // Counts the halves with a lane in use, as addBlocks runs them: 0x00ff gives 1, 0x0101 gives 2
    // for only two lanes, and 0 gives 0. Bits above lane 15 are masked off.
    return (inUse & kLowerHalf ? 1 : 0) + (inUse & ~kLowerHalf & kAllLanes ? 1 : 0);
}

void addBlocksToLane(State &state, int lane, const unsigned char *data, size_t blocks)
{
    // libcrypto's assembly hashes one stream about an eighth faster than
    // scalarBlock: a lane left alone takes it. Whole blocks with nothing
    // buffered go straight to its block function, so the context's lengths
    // and buffer play no part.
    MD5_CTX c;
    // Must come before the four assignments, because it sets the context to the start of a new
    // stream and would overwrite the lane's values.
    MD5_Init(&c);
    c.A = state.v[0][lane];
    c.B = state.v[1][lane];
    c.C = state.v[2][lane];
    c.D = state.v[3][lane];
    MD5_Update(&c, data, blocks * kBlock);
    state.v[0][lane] = c.A;
    state.v[1][lane] = c.B;
    state.v[2][lane] = c.C;
    state.v[3][lane] = c.D;
}

QByteArray finish(const State &state, int lane, const unsigned char *tail, size_t tailBytes, uint64_t total)
{
    // Works on a copy, so the lane's state stays as it is.
    uint32_t h[4] = {state.v[0][lane], state.v[1][lane], state.v[2][lane], state.v[3][lane]};
    // The tail, the bit 1, zeros and the length in bits: one block, or two
    // when the length does not fit after the tail.
    unsigned char last[2 * kBlock] = {};
    std::memcpy(last, tail, tailBytes);
    last[tailBytes] = 0x80;
    // The 9 is the 0x80 byte plus the eight length bytes. A tail of 55 bytes fills one block
    // exactly (55 + 9 = 64), while 56 needs a second one, with the length at bytes 120 to 127.
    const size_t size = tailBytes + 9 <= kBlock ? kBlock : 2 * kBlock;
    // total counts the whole stream, the blocks already added included. MD5 stores its bit length
    // modulo 2^64, lowest byte first: 3 bytes give 24, so the first length byte is 0x18 and the
    // others are 0.
    const uint64_t bits = total * 8;
    for (int i = 0; i < 8; ++i)
        last[size - 8 + size_t(i)] = static_cast<unsigned char>(bits >> (8 * i));
    for (size_t at = 0; at < size; at += kBlock)
        scalarBlock(h, last + at);
    QByteArray out(16, Qt::Uninitialized);
    // Each word goes out lowest byte first, so byte 5 is bits 8 to 15 of h[1]. The result is 16
    // raw bytes, not hex text.
    for (int i = 0; i < 16; ++i)
        out[i] = char(h[i / 4] >> (8 * (i % 4)));
    return out;
}

} // namespace Md5Lanes
