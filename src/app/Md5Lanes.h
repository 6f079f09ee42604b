#pragma once
// MD5 of several independent byte streams at once, one stream per lane of
// the CPU's vector registers. One stream's MD5 is a chain of dependent steps
// that keeps a core's arithmetic units mostly idle; sixteen streams side by
// side do many times the work of one in the same time, on one thread.
// What drives it (which stream is in which lane, reading, padding) is
// AuxFile::md5Each.
#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace Md5Lanes {

constexpr int kLanes = 16;
constexpr size_t kBlock = 64;

// The chaining values a, b, c, d of every lane.
struct State
{
    alignas(64) uint32_t v[4][kLanes];
};

// What runs the lanes: AVX-512, or AVX2 eight lanes at a time. With None
// only finish() may be called (md5Each then hashes one file after another).
enum class Kernel { None, Avx2, Avx512 };
// The best kernel this CPU has.
Kernel bestKernel();
// The kernel in use: the best one unless a test or a benchmark picked a
// lesser one (useKernel, at most the best; while no digest runs).
Kernel kernel();
void useKernel(Kernel k);
inline bool available() { return kernel() != Kernel::None; }

// Lane starts a new stream.
void start(State &state, int lane);
// Lanes by bit (bit k: lane k).
constexpr unsigned kAllLanes = (1u << kLanes) - 1;
constexpr unsigned kLowerHalf = 0x00ffu;
// Adds blocks 64-byte blocks of each lane's data (data[lane], blocks * 64
// bytes each) to every lane of inUse. A lane outside it may be left as it
// was or hash its data all the same (its state is then of no use): the
// AVX2 kernel skips a half of eight lanes none of which is in use.
void addBlocks(State &state, const unsigned char *const data[kLanes], size_t blocks, unsigned inUse = kAllLanes);
// The kernel's passes over the registers addBlocks makes for the lanes of
// inUse: 1 with AVX-512, one per half in use with AVX2. A pass costs about
// twice one stream hashed alone (addBlocksToLane), whatever number of its
// lanes is in use.
int passes(unsigned inUse);
// Adds blocks 64-byte blocks of data to one lane only, one block after
// another (a lane left alone at the end of a run).
void addBlocksToLane(State &state, int lane, const unsigned char *data, size_t blocks);
// The digest of the lane's stream: the state after its whole blocks, then
// its last tail bytes (fewer than 64), of total bytes in all.
QByteArray finish(const State &state, int lane, const unsigned char *tail, size_t tailBytes, uint64_t total);

} // namespace Md5Lanes
