// The theme broadcast: UpdateTheme over 500 registered views (the shipped theme table; each view reads
// the four colours a letter cell draws, from the colours read at load), alternating between two themes so
// that every call redraws and recolours the shared materials. The counter "allocs/call" is the heap
// allocations of one call after warm-up, whatever the number of views.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "ArchiveFixture.h"
#include "Smoke.h"
#include "app/helpers/ITheme.h"
#include "meta/profile/ThemeManager.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// The global allocation functions are replaced by a counting pair on malloc and free. Not in the
// sanitized build: AddressSanitizer keeps its own operator new for the forms not replaced here (nothrow,
// aligned), whose memory would reach this free, and counts nothing there. Where g++ inlines the pair it
// reports free called on memory from operator new, though both are these replacements: a false positive
// of -Wmismatched-new-delete.
#if !defined(__SANITIZE_ADDRESS__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace lexora::bench {
namespace {

// A view that draws as a letter cell does: four colours of the applied theme.
class CellLikeView : public ITheme {
public:
    uint32_t Key() const override { return key_; }
    void SetKey(uint32_t key) override { key_ = key; }
    void UpdateTheme(const ThemeConfig* theme) override {
        if (!theme) return;
        const ThemeColors* colors = ThemeManager::Instance()->ColorsOf(theme->Id);
        if (!colors) return;
        sum += colors->Of(ThemeConfigEnum::Cell).r + colors->Of(ThemeConfigEnum::CellSelected).g +
               colors->Of(ThemeConfigEnum::CharColor).b + colors->Of(ThemeConfigEnum::SelectCellBg).a;
    }
    uint32_t key_ = 0;
    long sum = 0;
};

void BM_ThemeBroadcastTo500Views(benchmark::State& state) {
    ArchiveFixture fixture("theme-broadcast", Wiring::Features);
    DataManager::Player->CurrentLevel = 40100;
    ThemeManager* themes = ThemeManager::Instance();
    themes->Init();
    std::vector<CellLikeView> views(500);
    for (CellLikeView& view : views) themes->RegisterTheme(&view);
    for (int warm = 0; warm < 10; ++warm) themes->UpdateTheme(warm % 2 ? 2 : 3);
    long allocations = 0;
    long calls = 0;
    int theme = 2;
    for (auto _ : state) {
        theme = theme == 2 ? 3 : 2;
        const long before = gAllocations.load(std::memory_order_relaxed);
        themes->UpdateTheme(theme);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        ++calls;
    }
    state.counters["views"] = static_cast<double>(themes->RegisteredCount());
    state.counters["allocs/call"] = calls ? static_cast<double>(allocations) / static_cast<double>(calls) : 0;
    for (CellLikeView& view : views) themes->UnRegisterTheme(&view);
}
BENCHMARK(BM_ThemeBroadcastTo500Views)->Unit(benchmark::kMicrosecond)->Iterations(lexora::bench::FixedIterations(1000));

}  // namespace
}  // namespace lexora::bench
