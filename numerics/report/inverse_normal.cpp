#include "numerics/report/inverse_normal.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>

#include "numerics/report/calculation_error.h"
#include "numerics/report/normal.h"
#include "numerics/report/solvers.h"

namespace sdt::report {

namespace {

long double SearchDeviate(long double p)
{
    long double x = 0;
    SolveNewton(x, NormalCdf, NormalDensity, p, 1e-12L);
    return x;
}

// Tables of many rows repeat their rates (k/N for a few N, or rates written
// with a few decimals), and the search is deterministic, so a deviate found
// once is kept and given again bit for bit. One cache a thread, made at the
// first use, so the batch's workers share nothing.
class DeviateCache {
public:
    bool Find(long double p, long double& z) const
    {
        // An empty slot holds p = 0, which no rate searched for is.
        const Entry& entry = entries_[Slot(p)];
        if (entry.p != p) return false;
        z = entry.z;
        return true;
    }
    void Keep(long double p, long double z) { entries_[Slot(p)] = {p, z}; }

private:
    static constexpr std::size_t kSlots = 1 << 14;
    struct Entry {
        long double p;
        long double z;
    };
    static std::size_t Slot(long double p)
    {
        std::uint64_t significand;
        std::uint16_t exponent;
        std::memcpy(&significand, &p, sizeof significand);
        std::memcpy(&exponent, reinterpret_cast<const char*>(&p) + sizeof significand, sizeof exponent);
        const std::uint64_t mixed = (significand ^ (std::uint64_t{exponent} << 48)) * 0x9E3779B97F4A7C15ULL;
        return static_cast<std::size_t>(mixed >> 50);
    }
    Entry entries_[kSlots] = {};
};

// Threads beyond the cores add no speed, only caches: past this many, a
// thread searches every time, so memory does not grow with the threads.
std::atomic<unsigned> cachesInUse{0};

unsigned MaxCaches() { return std::max(4u, std::thread::hardware_concurrency()); }

// The calling thread's cache, if it has one; given back when the thread ends.
class ThreadCache {
public:
    ThreadCache()
    {
        if (cachesInUse.fetch_add(1) < MaxCaches())
            cache_ = std::make_unique<DeviateCache>();
        else
            cachesInUse.fetch_sub(1);
    }
    ~ThreadCache()
    {
        if (cache_) cachesInUse.fetch_sub(1);
    }
    ThreadCache(const ThreadCache&) = delete;
    ThreadCache& operator=(const ThreadCache&) = delete;
    DeviateCache* get() const { return cache_.get(); }

private:
    std::unique_ptr<DeviateCache> cache_;
};

}  // namespace

long double InverseNormal(long double p)
{
    if (!(p > 0 && p < 1)) throw NoDeviateError();
    thread_local ThreadCache threadCache;
    DeviateCache* const cache = threadCache.get();
    long double z;
    if (cache && cache->Find(p, z)) return z;
    z = SearchDeviate(p);
    if (cache) cache->Keep(p, z);
    return z;
}

}  // namespace sdt::report
