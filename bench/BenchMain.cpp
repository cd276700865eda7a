// The benchmark programs' main: Google Benchmark's own, except that the program exits with 1 when a case
// reported an error (a set-up that failed or a self-check that did not hold: SkipWithError), so a script
// or a test that runs it sees the failure, not only the console.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

// The display the command line chose (console, JSON or CSV), counting the cases that reported an error.
class ErrorCounting : public benchmark::BenchmarkReporter {
public:
    explicit ErrorCounting(benchmark::BenchmarkReporter* display) : display_(display) {}
    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) ++errors;
        }
        display_->ReportRuns(runs);
    }
    void Finalize() override { display_->Finalize(); }
    int errors = 0;

private:
    benchmark::BenchmarkReporter* display_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ErrorCounting reporter(benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.errors > 0) {
        std::fprintf(stderr, "%d benchmark case%s reported an error\n", reporter.errors, reporter.errors == 1 ? "" : "s");
        return 1;
    }
    return 0;
}
